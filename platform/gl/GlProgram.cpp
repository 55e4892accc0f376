/*
 * Turns a vertex and a fragment source into a linked GL program, or returns 0 with the driver's
 * log in the caller's error string and no GL object left behind.
 */
#include "platform/gl/GlProgram.h"

namespace platform::gl {

namespace {

// A null error pointer drops the message; an empty `what` leaves out the prefix, while "blur"
// gives "blur: shader program did not link: " and the log.
void setError(std::string* error, const std::string& what, const std::string& reason, const char* log) {
    if (error) *error = (what.empty() ? "" : what + ": ") + reason + log;
}

GLuint compile(GLenum kind, const char* source, const std::string& what, std::string* error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 2047 characters and its terminator.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        setError(error, what, kind == GL_VERTEX_SHADER ? "vertex shader did not compile: " : "fragment shader did not compile: ", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const std::string& what, std::string* error,
                    const std::vector<const char*>& attributes) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, what, error);
    if (!vertex) return 0;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, what, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // An attribute's place in the list becomes its location; bindings take effect only at a link,
    // so this has to precede glLinkProgram.
    for (size_t i = 0; i < attributes.size(); ++i) glBindAttribLocation(program, static_cast<GLuint>(i), attributes[i]);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program, so deleting
    // it later frees all three.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        setError(error, what, "shader program did not link: ", log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace platform::gl
