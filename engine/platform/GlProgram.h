#pragma once
// A linked GLSL program with its uniform locations looked up by name once.
// Needs a current GL context.
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure `error` names the program, the stage and the driver's log.
  bool Build(std::string_view name, const char* vertex, const char* fragment, std::string& error);
  void Release();

  unsigned int id() const { return id_; }
  // -1 for a uniform the driver optimised away (setting it is then a no-op).
  int Uniform(const char* name);

 private:
  unsigned int id_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
