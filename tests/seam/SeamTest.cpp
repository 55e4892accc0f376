/*
 * Tests the seam rules on the real source tree and on small made-up inputs. The first test scans
 * the repository and fails with the list of breaches found. The others pin down the parts that
 * scan relies on: which lines count as breaches, which paths the rule covers, and which platform
 * headers are reached through includes. These use tables and an in-memory tree, so they need no
 * files on disk.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/seam/SeamRules.h"

TEST(Seam, NoFileAboveThePlatformLayerReachesItsLibrariesOrItsGlBackEnd) {
    auto breaches = seam::breachesUnder(TUNEVALE_SOURCE_DIR);
    EXPECT_TRUE(breaches.empty()) << "the platform layer's libraries and GL back end are reached from outside platform/:"
                                  << seam::describeAll(breaches);
}

// Each row is put through breachesIn as the second line of a probe file. Rows with a reason must
// give exactly one breach, rows without one must give none, including near misses such as
// platform::render or the back end's name inside a comment or string.
TEST(Seam, WhichLinesBreakTheSeam) {
    struct Case {
        const char* line;
        const char* reasonStart;  // empty: no breach
    };
    const Case cases[] = {
        {"#include <SDL2/SDL.h>", "includes <SDL2/SDL.h>, a header of SDL"},
        {"  #  include <GLES2/gl2.h>", "includes <GLES2/gl2.h>, a header of OpenGL / EGL"},
        {"#include <EGL/egl.h>", "includes <EGL/egl.h>, a header of OpenGL / EGL"},
        {"#include <AL/al.h>", "includes <AL/al.h>, a header of OpenAL"},
        {"#include <cairo.h>", "includes <cairo.h>, a header of Cairo"},
        {"#include <ft2build.h>", "includes <ft2build.h>, a header of FreeType"},
        {"#include <hb-ft.h>", "includes <hb-ft.h>, a header of HarfBuzz"},
        {"#include <png.h>", "includes <png.h>, a header of libpng"},
        {"#include <vorbis/vorbisfile.h>", "includes <vorbis/vorbisfile.h>, a header of Vorbis / Ogg"},
        {"#include <mbedtls/ssl.h>", "includes <mbedtls/ssl.h>, a header of mbed TLS"},
        {"#include <zlib.h>", "includes <zlib.h>, a header of zlib"},
        {"#include <lua.h>", "includes <lua.h>, a header of LuaJIT"},
        {"#include <sys/socket.h>", "includes <sys/socket.h>, a header of sockets"},
        {"#include \"platform/gl/GlStageRenderer.h\"", "includes <platform/gl/GlStageRenderer.h>, a header of the GL back end"},
        {"void f(const platform::gl::ColorAdjust& tint);", "names platform::gl"},
        {"namespace platform::gl {", "names platform::gl"},
        {"#include \"platform/render/RenderContext.h\"", ""},
        {"#include \"platform/display/BitmapData.h\"", ""},
        {"#include <pugixml.hpp>", ""},
        {"#include <vector>", ""},
        {"void f(const platform::render::ColorAdjust& tint);", ""},
        {"// unlike platform::gl, this draws nothing", ""},
        {"const char* text = \"platform::gl\";", ""},
    };
    for (const auto& c : cases) {
        // The extra first line makes the expected line number 2, which shows that lines are
        // counted from 1 and not merely reported as the first.
        std::string text = std::string("// first line\n") + c.line + "\n";
        // The path only labels the breach here: breachesIn does not ask applies whether the rule
        // covers it.
        auto breaches = seam::breachesIn("engine/Probe.cpp", text);
        if (!*c.reasonStart) {
            EXPECT_TRUE(breaches.empty()) << c.line << ": " << (breaches.empty() ? "" : seam::describe(breaches[0]));
            continue;
        }
        // ASSERT rather than EXPECT, because the next check reads breaches[0]; a wrong count
        // therefore ends the test at this row.
        ASSERT_EQ(breaches.size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this is a prefix test and a row
        // may give just the beginning of the reason, as "names platform::gl" does.
        EXPECT_EQ(seam::describe(breaches[0]).rfind(std::string("engine/Probe.cpp:2: ") + c.reasonStart, 0), 0u)
            << c.line << " gave " << seam::describe(breaches[0]);
    }
}

TEST(Seam, WhichFilesTheRuleHoldsFor) {
    struct Case {
        const char* path;
        bool applies;
    };
    // The false rows cover both grounds for exclusion: the place, as with build-sanitize/x.cpp,
    // and the extension, as with engine/README.md, which lies in a folder the rule does cover.
    for (auto c :
         {Case{"engine/FlxSprite.cpp", true}, Case{"engine/graphics/tile/FlxDrawQuadsItem.h", true}, Case{"source/main.cpp", true},
          Case{"runtime/Json.cpp", true}, Case{"modloader/Mods.cpp", true}, Case{"tests/engine_camera/CameraGoldenTest.cpp", true},
          Case{"tests/support/Failures.h", true}, Case{"tests/fuzz/AtlasFuzz.cpp", true}, Case{"platform/gl/GlStageRenderer.cpp", false},
          Case{"platform/app/Window.cpp", false}, Case{"tests/platform_gl/GlScene.h", false},
          Case{"tests/platform_app/KeyboardTest.cpp", false}, Case{"bench/gl_sprites.cpp", false}, Case{"tools/embed/Canvas.cpp", false},
          Case{"build/generated/engine/embedded/EmbeddedResourceTable.cpp", false}, Case{"build-sanitize/x.cpp", false},
          Case{"engine/README.md", false}, Case{"CMakeLists.txt", false}})
        EXPECT_EQ(seam::applies(c.path), c.applies) << c.path;
}

// The walk starts at engine/FlxG.cpp, the one file here that the rule covers, and goes through
// Application.h and Window.h to Stage.h, whose include of Window.h adds nothing new.
// NativeWindow.h stays out because only a platform source and a platform test include it, and
// neither is a starting point.
TEST(Seam, ThePlatformHeadersSeenAboveAreThoseIncludedFromAboveAndWhatTheyInclude) {
    const std::map<std::string, std::string> tree = {
        {"engine/FlxG.cpp", "#include \"platform/app/Application.h\"\n#include <vector>\n"},
        {"platform/app/Application.h", "#include \"platform/app/Window.h\"\n#include \"runtime/Reflect.h\"\n"},
        {"platform/app/Window.h", "#include \"platform/display/Stage.h\"\n"},
        {"platform/display/Stage.h", "#include \"platform/app/Window.h\"\n"},  // a loop is followed once
        {"platform/app/Application.cpp", "#include \"platform/app/NativeWindow.h\"\n"},
        {"platform/app/NativeWindow.h", "#include \"platform/gl/GlStageRenderer.h\"\n"},
        {"tests/platform_app/ApplicationTest.cpp", "#include \"platform/app/NativeWindow.h\"\n"},
    };
    std::vector<std::string> files;
    for (const auto& [file, text] : tree) files.push_back(file);
    // An unknown path reads as empty text, so a header outside the map would end its branch of the
    // walk.
    auto read = [&](const std::string& file) {
        auto found = tree.find(file);
        return found == tree.end() ? std::string() : found->second;
    };
    // The parentheses around the set are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(seam::platformHeadersSeenAbove(files, read),
              (std::set<std::string>{"platform/app/Application.h", "platform/app/Window.h", "platform/display/Stage.h"}));
}
