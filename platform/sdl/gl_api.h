#pragma once
// OpenGL ES 3.0 entry points, loaded at run time through SDL so the same code
// drives an ES 3.0 context or a desktop GL 3.3 core context. Only sources in
// platform/sdl include this header.
#include <cstdint>

// OpenGL ES 3.0 entry points, loaded at run time through SDL so the same code
// drives an ES 3.0 context or a desktop GL 3.3 core context. Only sources in
// platform/sdl include this header.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace platform::gl {

#define PLATFORM_GL_FUNCTIONS(X)                                                              \
  X(PFNGLGETSTRINGPROC, glGetString) X(PFNGLGETERRORPROC, glGetError)                          \
  X(PFNGLVIEWPORTPROC, glViewport) X(PFNGLSCISSORPROC, glScissor)                              \
  X(PFNGLCLEARCOLORPROC, glClearColor) X(PFNGLCLEARPROC, glClear)                              \
  X(PFNGLENABLEPROC, glEnable) X(PFNGLDISABLEPROC, glDisable)                                  \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate) X(PFNGLDEPTHMASKPROC, glDepthMask)        \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc) X(PFNGLCULLFACEPROC, glCullFace)                          \
  X(PFNGLFRONTFACEPROC, glFrontFace) X(PFNGLCOLORMASKPROC, glColorMask)                        \
  X(PFNGLCREATESHADERPROC, glCreateShader) X(PFNGLSHADERSOURCEPROC, glShaderSource)            \
  X(PFNGLCOMPILESHADERPROC, glCompileShader) X(PFNGLGETSHADERIVPROC, glGetShaderiv)            \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog) X(PFNGLCREATEPROGRAMPROC, glCreateProgram)  \
  X(PFNGLATTACHSHADERPROC, glAttachShader) X(PFNGLLINKPROGRAMPROC, glLinkProgram)              \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv) X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)  \
  X(PFNGLDELETESHADERPROC, glDeleteShader) X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)          \
  X(PFNGLUSEPROGRAMPROC, glUseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)    \
  X(PFNGLUNIFORM1IPROC, glUniform1i) X(PFNGLUNIFORM1FPROC, glUniform1f)                        \
  X(PFNGLUNIFORM2FPROC, glUniform2f) X(PFNGLUNIFORM3FPROC, glUniform3f)                        \
  X(PFNGLUNIFORM4FPROC, glUniform4f) X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)          \
  X(PFNGLGENBUFFERSPROC, glGenBuffers) X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)              \
  X(PFNGLBINDBUFFERPROC, glBindBuffer) X(PFNGLBUFFERDATAPROC, glBufferData)                    \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData) X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)    \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                         \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                               \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                               \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                       \
  X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                                       \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                                   \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays) X(PFNGLDRAWELEMENTSPROC, glDrawElements)                \
  X(PFNGLGENTEXTURESPROC, glGenTextures) X(PFNGLDELETETEXTURESPROC, glDeleteTextures)          \
  X(PFNGLBINDTEXTUREPROC, glBindTexture) X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                  \
  X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D) X(PFNGLTEXPARAMETERIPROC, glTexParameteri)        \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture) X(PFNGLPIXELSTOREIPROC, glPixelStorei)            \
  X(PFNGLREADPIXELSPROC, glReadPixels) X(PFNGLFINISHPROC, glFinish) X(PFNGLFLUSHPROC, glFlush)   \
  X(PFNGLREADBUFFERPROC, glReadBuffer) X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)          \
  X(PFNGLFENCESYNCPROC, glFenceSync) X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync)              \
  X(PFNGLDELETESYNCPROC, glDeleteSync)

#define PLATFORM_GL_DECLARE(type, name) extern type name;
PLATFORM_GL_FUNCTIONS(PLATFORM_GL_DECLARE)
#undef PLATFORM_GL_DECLARE

// Loads every entry point from the current context; false names the first
// missing one in `missing`.
bool Load(const char** missing);
// True when the current context is desktop GL (shaders need "#version 330 core").
bool IsDesktop();
// A square single-channel texture of `size` texels a side, linearly filtered,
// repeating or clamped at its edges, filled from `texels`: its id.
unsigned GreyTexture(int size, const std::uint8_t* texels, bool repeat);

}  // namespace platform::gl
