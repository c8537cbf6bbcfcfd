/*
 * Compiles a vertex and a fragment shader, links them and remembers uniform locations by name.
 * Build releases the old program first, so a failed build leaves the object empty, and the cached
 * locations go with it because they belong to one linked program.
 */
#include "engine/platform/GlProgram.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

namespace engine {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint len = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
  // The reported length counts the closing NUL and is 0 without a log, so at least one byte is
  // kept; the loop below strips NULs and newlines.
  std::string log(static_cast<size_t>(len > 1 ? len : 1), '\0');
  glGetShaderInfoLog(shader, len, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint Compile(GLenum stage, const char* source, std::string_view name, std::string& error) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = fmt::format("GL shader '{}' ({} stage) failed to compile: {}", name,
                        stage == GL_VERTEX_SHADER ? "vertex" : "fragment", ShaderLog(s));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  Release();
}

void GlProgram::Release() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  uniforms_.clear();
}

bool GlProgram::Build(std::string_view name, const char* vertex, const char* fragment,
                      std::string& error) {
  Release();
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL only marks an attached shader for deletion and frees it with the program, so no one has to
  // track the two.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetProgramInfoLog(p, len, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    error = fmt::format("GL program '{}' failed to link: {}", name, log);
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

int GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // A result of -1 is cached as well, so a missing name is looked up once.
  int loc = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine
