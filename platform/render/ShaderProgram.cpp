/*
 * Compiles and links a vertex and fragment pair, then sets its uniforms by name. Build returns an
 * object only after both stages compile and the program links, so an existing object owns a linked
 * program until its destructor. Each setter finds its uniform through Location, which asks GL once
 * per name and then answers from the map. Use must come before the setters, because the glUniform
 * calls write to whichever program is current.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Shaders.h"  // generated from shaders/ at build time

namespace kl {

namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
  // The version text goes first because GLSL allows only comments and white space before #version.
  // Joining into a string also gives the terminating null that glShaderSource needs when no
  // lengths are passed.
  std::string source = std::string(shaders::kVersionGlsl) + std::string(body);
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the log is a valid C string even when the driver reports length
    // 0.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    LogError("render: shader " + std::string(name) +
             (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             " does not compile: " + log.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertex,
                                                    std::string_view fragment) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
  // Skipped when the vertex stage failed, so the only shader that can be left over below is the
  // vertex one.
  GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragment) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Only marks the shaders for deletion; GL keeps them while they are attached to the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    LogError("render: shader " + std::string(name) + " does not link: " + log);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int location = glGetUniformLocation(program_, name);
  // A missing name is cached too, as -1, which the glUniform calls silently ignore.
  locations_.emplace(name, location);
  return location;
}

void ShaderProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, Vec2 value) {
  glUniform2f(Location(name), value.x, value.y);
}
void ShaderProgram::Set(const char* name, Vec3 value) {
  glUniform3f(Location(name), value.x, value.y, value.z);
}
void ShaderProgram::Set(const char* name, Vec4 value) {
  glUniform4f(Location(name), value.x, value.y, value.z, value.w);
}
void ShaderProgram::Set(const char* name, const Mat4& value) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.m);
}
void ShaderProgram::Set(const char* name, std::span<const Vec4> values) {
  // Packed into plain floats so the upload does not depend on how Vec4 is laid out in memory.
  std::vector<float> packed;
  packed.reserve(values.size() * 4);
  for (const Vec4& v : values) packed.insert(packed.end(), {v.x, v.y, v.z, v.w});
  glUniform4fv(Location(name), static_cast<GLsizei>(values.size()), packed.data());
}

}  // namespace kl
