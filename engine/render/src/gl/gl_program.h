// GlProgram: compiles and links one shader pair with the version line the context needs.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "eng/core/result.h"

namespace eng::detail {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Builds from bodies written in the subset shared by GLSL 3.30 core and GLSL ES 3.00; `defines` are
  /// inserted after the version line (e.g. "#define SHADOWS\n").
  Status Build(bool gles, std::string_view vertex, std::string_view fragment, std::string_view defines = {});
  GLuint Id() const { return program_; }
  void Use() const { glUseProgram(program_); }
  /// Location of a uniform (cached; -1 when the linker removed it).
  GLint Uniform(const char* name);

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace eng::detail
