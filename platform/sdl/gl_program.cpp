/*
 * Compiles a vertex and a fragment body, each behind a version line picked for the current
 * context, and links them into one program. Build needs the GL entry points loaded, and Use and
 * Uniform need a successful Build.
 */
#include "platform/sdl/gl_program.h"

#include "platform/sdl/gl_api.h"

namespace platform {

using namespace gl;

namespace {

const char* VersionLine() {
  return IsDesktop() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

GLuint Compile(GLenum type, const char* body, std::string* error) {
  GLuint s = glCreateShader(type);
  // The version line is passed as a first string because #version must precede everything else in
  // the source, so the bodies must not carry one of their own.
  const char* parts[2] = {VersionLine(), body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_ && glDeleteProgram) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* vertexBody, const char* fragmentBody, std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Deleting an attached shader only marks it; GL frees it once the program that holds it is gone.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    // The failed program stays in id_ and is released by the destructor.
    return false;
  }
  return true;
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace platform
