/*
 * Gives each object a fresh id and a life flag that its destructor clears, and shortens mangled
 * type names by scanning them once.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : life_(std::make_shared<LifeBlock>()), id_(g_nextId++) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
  life_->alive = false;
  detail::g_objectDeaths.fetch_add(1, std::memory_order_relaxed);
}

std::string DemangleTypeName(const char* mangled) {
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string full = (status == 0 && d) ? d : mangled;
  // `full` already holds a copy, and freeing null after a failed demangle does nothing.
  std::free(d);
  // Strip namespaces but keep template arguments readable: "engine::Foo<game::Bar>" -> "Foo<Bar>".
  std::string out;
  std::string token;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      // Drops the qualifier gathered so far: "engine" goes here, while "Foo" survives because '<'
      // flushes it first.
      token.clear();
      ++i;
      continue;
    }
    if (c == '<' || c == '>' || c == ',' || c == ' ' || c == '*' || c == '&') {
      out += token;
      out += c;
      token.clear();
      continue;
    }
    token += c;
  }
  // A name with no closing delimiter, such as "GameManager", is still in the token.
  out += token;
  return out;
}

}  // namespace engine
