#pragma once
// One linked GLSL program with its uniform locations looked up once. Sources are
// written for GLSL 3.30 core using only what GLSL ES 3.00 also has; the version line
// (shaders/version.glsl) is put before each here, so a mobile build swaps one file.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Math.h"

namespace kl {

class ShaderProgram {
 public:
  // Null, with the compiler's log, when a stage fails to compile or link.
  static std::unique_ptr<ShaderProgram> Build(std::string_view name, std::string_view vertex,
                                              std::string_view fragment);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  // Setters take effect on the program in use; unknown names are ignored, as GL does.
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, Vec2 value);
  void Set(const char* name, Vec3 value);
  void Set(const char* name, Vec4 value);
  void Set(const char* name, const Mat4& value);
  // A vec4 array uniform from its first element.
  void Set(const char* name, std::span<const Vec4> values);

 private:
  explicit ShaderProgram(unsigned program) : program_(program) {}
  int Location(const char* name);

  unsigned program_;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace kl
