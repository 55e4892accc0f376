/*
 * Holds the tree to the order of its layers and checks the rules that judge it. One test runs the
 * rules over the real source folder and expects no breach. The others feed them made-up paths and
 * single include lines, which need not exist on disk because the existence check is replaced by a
 * simple function. The tables pair refused includes with close neighbours that are allowed, so a
 * rule that grows too wide fails as surely as one that grows too narrow.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/seam/LayerRules.h"

TEST(Layers, NoIncludeOfTheTreeBreaksTheOrder) {
    // Reads the files on disk, so a new include anywhere in the layers can fail this test without
    // a change to the tables below.
    auto breaches = seam::layerBreachesUnder(TUNEVALE_SOURCE_DIR);
    // Lists all the breaches in one message, so a single run shows everything there is to fix.
    EXPECT_TRUE(breaches.empty()) << "includes against the order of the layers:" << seam::describeAll(breaches);
}

// Puts each include in a text of its own and compares the breach, if there is one, with the start
// of the expected message. When a rule in LayerRules.cpp changes or its wording does, the rows
// here have to change with it.
TEST(Layers, WhichIncludesBreakTheOrder) {
    struct Case {
        // Path of the including file from the repository root. It decides which rules apply, and
        // it is also the first part of the message.
        const char* file;
        const char* line;
        const char* reasonStart;  // empty: no breach
    };
    // Refused includes come first, then the allowed ones with an empty reason. Several refused
    // rows spell the path with "..": "source/song/../play/PlaySession.h" must be judged as a
    // header of source/play/, yet be quoted as written. Some allowed rows guard the edges of a
    // prefix: "source/playlist/" is not the play screen and "source/songs/" is not the model. The
    // FlxTimerManager row shows that a timer in engine/util/ may include the rest of the engine,
    // and the row from tests/ that an unresolved header is no breach outside the layers.
    const Case cases[] = {
        {"runtime/Json.cpp", "#include \"platform/log/Trace.h\"", "includes \"platform/log/Trace.h\" of platform/, a layer above runtime/"},
        {"platform/app/Window.h", "#include \"engine/FlxG.h\"", "includes \"engine/FlxG.h\" of engine/, a layer above platform/"},
        {"platform/app/Window.h", "#include \"platform/../engine/FlxG.h\"",
         "includes \"platform/../engine/FlxG.h\" of engine/, a layer above platform/"},
        {"engine/FlxG.cpp", "#include \"modloader/ModFolder.h\"",
         "includes \"modloader/ModFolder.h\" of modloader/, a layer above engine/"},
        {"modloader/ModFolder.cpp", "#include \"source/play/PlayState.h\"",
         "includes \"source/play/PlayState.h\" of source/, a layer above modloader/"},
        {"source/startup/Main.cpp", "#include \"tools/common/OggVorbisEncoder.h\"",
         "includes \"tools/common/OggVorbisEncoder.h\", outside the layers"},
        {"engine/FlxSprite.cpp", "#include \"FlxSprite.h\"", "includes \"FlxSprite.h\", which does not resolve from the repository root"},
        {"engine/FlxSprite.cpp", "#include \"../engine/FlxSprite.h\"", "includes \"../engine/FlxSprite.h\", which does not resolve"},
        {"engine/math/FlxMath.cpp", "#include \"engine/FlxG.h\"",
         "includes \"engine/FlxG.h\": engine/math/ includes only the engine's values"},
        {"engine/math/FlxVelocity.h", "#include \"engine/input/mouse/FlxMouse.h\"",
         "includes \"engine/input/mouse/FlxMouse.h\": engine/math/ includes only"},
        {"engine/math/FlxRandom.cpp", "#include \"engine/util/FlxTimer.h\"",
         "includes \"engine/util/FlxTimer.h\": engine/math/ includes only"},
        {"engine/math/FlxMath.cpp", "#include \"platform/display/BitmapData.h\"",
         "includes \"platform/display/BitmapData.h\": engine/math/ includes only"},
        {"engine/util/FlxGradient.h", "#include \"engine/FlxSprite.h\"",
         "includes \"engine/FlxSprite.h\": the values of engine/util/ include only"},
        {"engine/util/FlxSort.cpp", "#include \"engine/FlxObject.h\"",
         "includes \"engine/FlxObject.h\": the values of engine/util/ include only"},
        {"source/song/Ratings.cpp", "#include \"source/play/PlayState.h\"",
         "includes \"source/play/PlayState.h\" of source/play/, one of the game's screens, which sit above its model"},
        {"source/song/Replay.h", "#include \"source/song/../play/PlaySession.h\"",
         "includes \"source/song/../play/PlaySession.h\" of source/play/"},
        {"source/song/Highscore.cpp", "#include \"source/menus/FreeplayState.h\"",
         "includes \"source/menus/FreeplayState.h\" of source/menus/"},
        {"source/session/PlaySession.h", "#include \"source/results/ResultsScreen.h\"",
         "includes \"source/results/ResultsScreen.h\" of source/results/"},
        {"source/session/PlayStateChangeables.cpp", "#include \"source/editor/ChartingState.h\"",
         "includes \"source/editor/ChartingState.h\" of source/editor/"},
        {"source/results/ResultsScreen.cpp", "#include \"source/play/PlayState.h\"",
         "includes \"source/play/PlayState.h\" of source/play/: the results screen and the chart editor reach the play screen only"},
        {"source/results/HitGraph.h", "#include \"source/results/../play/PlayStateCommon.h\"",
         "includes \"source/results/../play/PlayStateCommon.h\" of source/play/: the results screen and the chart editor"},
        {"source/editor/ChartingStateFiles.cpp", "#include \"source/play/PlayState.h\"",
         "includes \"source/play/PlayState.h\" of source/play/:"},
        {"source/editor/ChartingState.cpp", "#include \"source/play/PauseSubState.h\"",
         "includes \"source/play/PauseSubState.h\" of source/play/:"},
        {"source/app/MusicBeatState.cpp", "#include \"source/startup/Main.h\"",
         "includes \"source/startup/Main.h\" of source/startup/, the start-up, which sits above every screen"},
        {"source/options/VeskEngineData.cpp", "#include \"source/startup/Main.h\"",
         "includes \"source/startup/Main.h\" of source/startup/"},
        {"source/menus/TitleState.cpp", "#include \"source/app/../startup/Caching.h\"",
         "includes \"source/app/../startup/Caching.h\" of source/startup/"},
        {"source/play/PlayState.cpp", "#include \"source/startup/ApplicationMain.h\"",
         "includes \"source/startup/ApplicationMain.h\" of source/startup/"},
        {"source/song/Song.cpp", "#include \"source/startup/ManifestResources.h\"",
         "includes \"source/startup/ManifestResources.h\" of source/startup/"},
        {"source/results/ResultsScreen.cpp", "#include \"source/play/PlayScreen.h\"", ""},
        {"source/editor/ChartingStateGrid.cpp", "#include \"source/play/Note.h\"", ""},
        {"source/editor/ChartingState.cpp", "#include \"source/session/PlaySession.h\"", ""},
        {"source/menus/FreeplayState.cpp", "#include \"source/play/PlayState.h\"", ""},
        {"source/main.cpp", "#include \"source/startup/ApplicationMain.h\"", ""},
        {"source/startup/Main.cpp", "#include \"source/menus/TitleState.h\"", ""},
        {"source/startup/ApplicationMain.cpp", "#include \"source/startup/Main.h\"", ""},
        {"tests/game_startup/StartupTest.cpp", "#include \"source/startup/Main.h\"", ""},
        {"source/song/Ratings.cpp", "#include \"source/session/PlaySession.h\"", ""},
        {"source/song/Song.cpp", "#include \"source/app/Paths.h\"", ""},
        {"source/song/Song.cpp", "#include \"source/playlist/Playlist.h\"", ""},
        {"source/songs/Extra.cpp", "#include \"source/play/PlayState.h\"", ""},
        {"source/menus/FreeplayState.cpp", "#include \"source/play/PlayScreen.h\"", ""},
        {"source/play/PlayState.cpp", "#include \"source/song/Ratings.h\"", ""},
        {"source/play/PlayState.cpp", "#include \"engine/FlxG.h\"", ""},
        {"platform/app/Application.h", "#include \"runtime/Reflect.h\"", ""},
        {"engine/math/FlxPoint.h", "#include \"engine/util/FlxPool.h\"", ""},
        {"engine/math/FlxMath.cpp", "#include \"platform/geom/Rectangle.h\"", ""},
        {"engine/math/FlxMath.h", "#include <cmath>", ""},
        {"engine/util/FlxColor.cpp", "#include \"engine/math/FlxMath.h\"", ""},
        {"engine/util/FlxGradient.cpp", "#include \"platform/display/Shape.h\"", ""},
        {"engine/util/FlxTimerManager.cpp", "#include \"engine/FlxG.h\"", ""},
        {"engine/MathByName.cpp", "#include \"engine/FlxSprite.h\"", ""},
        {"tests/engine_values/FlxMathTest.cpp", "#include \"source/play/PlayState.h\"", ""},
        {"tests/engine_drawutil/GradientTest.cpp", "#include \"DrawUtilSupport.h\"", ""},
    };
    // Every path resolves but those that name no file from the root.
    auto exists = [](const std::string& header) { return header.find('/') != std::string::npos; };
    for (const auto& c : cases) {
        std::string text = std::string("// first line\n") + c.line + "\n";
        auto breaches = seam::layerBreachesIn(c.file, text, exists);
        // An empty reason marks an allowed include. The row ends here, since there should be no
        // breach for the lines below to index.
        if (!*c.reasonStart) {
            EXPECT_TRUE(breaches.empty()) << c.file << ": " << c.line << ": " << (breaches.empty() ? "" : seam::describe(breaches[0]));
            continue;
        }
        // Exactly one breach is expected, as the rules stop at the first that fits. A wrong count
        // ends the whole test, so later rows are not tried; the expectations in the other lines
        // let the loop go on.
        ASSERT_EQ(breaches.size(), 1u) << c.file << ": " << c.line;
        // Searching backwards from position 0 can match at the very start or not at all, so a
        // result of 0 means the message begins with the expected text. The table can therefore
        // leave off the end of a long reason. For the first row the full prefix is
        // "runtime/Json.cpp:2: " followed by the reason.
        EXPECT_EQ(seam::describe(breaches[0]).rfind(std::string(c.file) + ":2: " + c.reasonStart, 0), 0u)
            << c.file << ": " << c.line << " gave " << seam::describe(breaches[0]);
    }
}

// Tests the two classifying functions directly, so a wrong folder or prefix shows up here by path
// and not just as an odd breach above.
TEST(Layers, WhichLayerAFileIsInAndWhichFilesAreTheEngineValues) {
    struct Case {
        const char* path;
        // Empty for a path outside the order, which is what layerOf returns for an unknown top
        // folder or a path with no folder.
        const char* layer;
        bool value;
    };
    // The rows sit on the borders of the rules. MathByName.cpp lies in engine/ itself, so it is no
    // value despite its name. "engine/utility/" shares its first letters with "engine/util/" but
    // is a different folder. The two timer files are in util/ and still not values, while
    // FlxColor.h beside them is one. CMakeLists.txt has no slash at all.
    for (auto c : {Case{"runtime/Json.cpp", "runtime", false}, Case{"platform/app/Window.h", "platform", false},
                   Case{"engine/FlxG.h", "engine", false}, Case{"engine/MathByName.cpp", "engine", false},
                   Case{"engine/math/FlxMath.h", "engine", true}, Case{"engine/util/FlxColor.h", "engine", true},
                   Case{"engine/util/FlxTimer.h", "engine", false}, Case{"engine/util/FlxTimerManager.cpp", "engine", false},
                   Case{"engine/utility/Other.h", "engine", false}, Case{"modloader/ModFolder.h", "modloader", false},
                   Case{"source/play/PlayState.h", "source", false}, Case{"tests/seam/LayerTest.cpp", "", false},
                   Case{"tools/embed/Canvas.cpp", "", false}, Case{"bench/camera.cpp", "", false}, Case{"CMakeLists.txt", "", false}}) {
        EXPECT_EQ(seam::layerOf(c.path), c.layer) << c.path;
        // A value is still in the engine layer: FlxMath.h gives "engine" above and true here. The
        // value rules narrow the order within that layer and do not add a layer of their own.
        EXPECT_EQ(seam::isEngineValue(c.path), c.value) << c.path;
    }
}
