/*
 * Passes small GLSL sources to buildProgram and checks either a usable program or a zero result
 * with an error naming the failed stage. The calls need a current GL context, which the GlScene at
 * the top holds for the whole test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gl/GlProgram.h"
#include "tests/platform_gl/GlScene.h"

using platform::gl::buildProgram;

TEST(GlProgram, BuildsOrSaysWhichStageFailed) {
    GlScene scene;  // a current context
    const char* vertex = "#version 100\nattribute vec2 p; varying vec2 v; void main() { v = p; gl_Position = vec4(p, 0.0, 1.0); }";
    const char* fragment = "#version 100\nprecision mediump float; varying vec2 v; void main() { gl_FragColor = vec4(v, 0.0, 1.0); }";
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
        std::string what;
        std::string errorStart;  // empty: builds
    };
    // Each failing row breaks one stage. With an empty label the message starts directly with the
    // stage, without a leading colon.
    const Case cases[] = {
        {"both sources sound", vertex, fragment, "quad shader", ""},
        {"vertex source broken", "#version 100\nvoid main() { gl_Position = missing; }", fragment, "quad shader",
         "quad shader: vertex shader did not compile: "},
        {"fragment source broken", vertex, "#version 100\nvoid main() { gl_FragColor = missing; }", "",
         "fragment shader did not compile: "},
        {"a varying the vertex stage never writes", "#version 100\nvoid main() { gl_Position = vec4(0.0); }", fragment, "",
         "shader program did not link: "},
    };
    for (const auto& c : cases) {
        std::string error;
        // The final list names attributes in location order, so p must end up at location 0.
        GLuint program = buildProgram(c.vertex, c.fragment, c.what, &error, {"p"});
        if (c.errorStart.empty()) {
            EXPECT_NE(program, 0u) << c.name << ": " << error;
            EXPECT_EQ(glGetAttribLocation(program, "p"), 0) << c.name << ": attributes take the locations asked for";
        } else {
            EXPECT_EQ(program, 0u) << c.name;
            // Only the start is compared, because the rest is the compiler's own wording and
            // differs between drivers.
            EXPECT_EQ(error.substr(0, c.errorStart.size()), c.errorStart) << c.name << ": " << error;
        }
        // Zero means there is no program, so only the successful case has something to delete.
        if (program) glDeleteProgram(program);
    }
}
