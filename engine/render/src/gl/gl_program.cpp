// GlProgram: shader compilation with the right version header, link checks and uniform lookup.
#include "gl_program.h"

#include <fmt/format.h>

#include <algorithm>

#include <vector>

namespace eng::detail {
namespace {

// Turns a pair of shader bodies into a linked program. Build puts the version header and the
// defines in front of both bodies, compiles them, links them and passes on the driver's log if a
// step fails. Uniform then looks up locations by name and remembers them, so it belongs after a
// successful Build.
std::string Header(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                "precision highp sampler2DArray;\nprecision highp sampler2DShadow;\n"
              : "#version 330 core\n";
}

// The info log of a shader or program (`getiv` / `getLog` are the matching GL queries).
template <typename GetIv, typename GetLog>
std::string InfoLog(GLuint object, GetIv getiv, GetLog getLog) {
  GLint length = 0;
  getiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so an empty log still reads as a terminated string.
  std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
  getLog(object, length, nullptr, log.data());
  return log.data();
}

Result<GLuint> Compile(GLenum type, const std::string& source) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return Error{fmt::format("GlProgram::Build: {} shader does not compile ({})",
                             type == GL_VERTEX_SHADER ? "vertex" : "fragment", log)};
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

Status GlProgram::Build(bool gles, std::string_view vertex, std::string_view fragment,
                        std::string_view defines) {
  // GLSL wants the version line before anything else, so the defines follow it.
  const std::string head = Header(gles) + std::string(defines);
  auto vs = Compile(GL_VERTEX_SHADER, head + std::string(vertex));
  if (!vs) return Error{vs.ErrorText()};
  auto fs = Compile(GL_FRAGMENT_SHADER, head + std::string(fragment));
  if (!fs) {
    glDeleteShader(vs.Value());
    return Error{fs.ErrorText()};
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs.Value());
  glAttachShader(program_, fs.Value());
  glLinkProgram(program_);
  // The program keeps attached shaders alive, so these are freed along with it.
  glDeleteShader(vs.Value());
  glDeleteShader(fs.Value());
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  // program_ stays set here and the destructor deletes it.
  if (!ok) {
    return Error{fmt::format("GlProgram::Build: shaders do not link ({})",
                             InfoLog(program_, glGetProgramiv, glGetProgramInfoLog))};
  }
  return {};
}

// A location of -1 is cached as well; glUniform calls ignore it silently.
GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint at = glGetUniformLocation(program_, name);
  uniforms_.emplace(name, at);
  return at;
}

}  // namespace eng::detail
