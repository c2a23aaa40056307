#pragma once
// A linked shader pair. Sources are written once for GLSL ES 3.00; the
// version line is chosen for the context (ES 3.0 or desktop GL 3.3 core).
#include <string>

namespace platform {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // False with the compiler's message in `error`.
  bool Build(const char* vertexBody, const char* fragmentBody, std::string* error);
  void Use() const;
  int Uniform(const char* name) const;
  unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
};

}  // namespace platform
