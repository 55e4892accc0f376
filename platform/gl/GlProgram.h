#pragma once
// Compiling and linking GL programs from their sources: the renderer's own and those of the
// shaders drawn with.
#include <string>
#include <vector>

#include <GLES2/gl2.h>

namespace platform::gl {

// A linked program, or 0 with `error` set to why: "vertex shader did not compile: <log>",
// "fragment shader did not compile: <log>" or "shader program did not link: <log>", after
// "<what>: " when `what` is given. `attributes` are bound to locations 0, 1, 2… in that order,
// so programs can share one layout.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const std::string& what, std::string* error,
                    const std::vector<const char*>& attributes = {});

}  // namespace platform::gl
