#pragma once
// Compiling and linking the renderer's own GL programs from their sources.
#include <string>

#include <GLES2/gl2.h>

namespace platform::gl {

// A linked program, or 0 with `error` set ("<what> compile failed: ...", "<what> link failed: ...").
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const std::string& what, std::string* error);

}  // namespace platform::gl
