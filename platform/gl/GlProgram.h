#pragma once
// Compiling and linking the renderer's own GL programs from their sources.
#include <string>
#include <vector>

#include <GLES2/gl2.h>

namespace platform::gl {

// A linked program, or 0 with `error` set ("<what> compile failed: ...", "<what> link failed: ...").
// `attributes` are bound to locations 0, 1, 2… in that order, so programs can share one layout.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const std::string& what, std::string* error,
                    const std::vector<const char*>& attributes = {});

}  // namespace platform::gl
