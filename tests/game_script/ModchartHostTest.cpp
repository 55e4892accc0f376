// The modchart host on the real play screen: the set-up's globals and functions, the hooks the
// play screen calls, the per-frame exchange of globals, and scripts that fail, loop or reach
// for what the sandbox refuses, while the song plays on.
#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxSprite.h"
#include "engine/ui/FlxBar.h"
#include "platform/script/Lua_helper.h"
#include "source/characters/HealthIcon.h"
#include "source/menus/MainMenuState.h"
#include "tests/game_script/ScriptedPlay.h"
#include "tests/support/Failures.h"

namespace {

using scripttest::ScriptedPlay;

// Every name the script can call, in the order they are registered.
const char* const FUNCTIONS[] = {
    "makeSprite",
    "changeDadCharacter",
    "changeBoyfriendCharacter",
    "getProperty",
    "destroySprite",
    "initBackgroundVideo",
    "pauseVideo",
    "resumeVideo",
    "restartVideo",
    "getVideoSpriteX",
    "getVideoSpriteY",
    "setVideoSpritePos",
    "setVideoSpriteScale",
    "setHudAngle",
    "setHealth",
    "setHudPosition",
    "getHudX",
    "getHudY",
    "setCamPosition",
    "getCameraX",
    "getCameraY",
    "setCamZoom",
    "setHudZoom",
    "setStrumlineY",
    "getRenderedNotes",
    "getRenderedNoteX",
    "getRenderedNoteY",
    "getRenderedNoteType",
    "isSustain",
    "isParentSustain",
    "getRenderedNoteParentX",
    "getRenderedNoteParentY",
    "getRenderedNoteHit",
    "getRenderedNoteCalcX",
    "anyNotes",
    "getRenderedNoteStrumtime",
    "getRenderedNoteScaleX",
    "setRenderedNotePos",
    "setRenderedNoteAlpha",
    "setRenderedNoteScale",
    "getRenderedNoteWidth",
    "setRenderedNoteAngle",
    "setActorX",
    "setActorAccelerationX",
    "setActorDragX",
    "setActorVelocityX",
    "playActorAnimation",
    "setActorAlpha",
    "setActorY",
    "setActorAccelerationY",
    "setActorDragY",
    "setActorVelocityY",
    "setActorAngle",
    "setActorScale",
    "setActorScaleXY",
    "setActorFlipX",
    "setActorFlipY",
    "getActorWidth",
    "getActorHeight",
    "getActorAlpha",
    "getActorAngle",
    "getActorX",
    "getActorY",
    "setWindowPos",
    "getWindowX",
    "getWindowY",
    "resizeWindow",
    "getScreenWidth",
    "getScreenHeight",
    "getWindowWidth",
    "getWindowHeight",
    "tweenCameraPos",
    "tweenCameraAngle",
    "tweenCameraZoom",
    "tweenHudPos",
    "tweenHudAngle",
    "tweenHudZoom",
    "tweenPos",
    "tweenPosXAngle",
    "tweenPosYAngle",
    "tweenAngle",
    "tweenCameraPosOut",
    "tweenCameraAngleOut",
    "tweenCameraZoomOut",
    "tweenHudPosOut",
    "tweenHudAngleOut",
    "tweenHudZoomOut",
    "tweenPosOut",
    "tweenPosXAngleOut",
    "tweenPosYAngleOut",
    "tweenAngleOut",
    "tweenCameraPosIn",
    "tweenCameraAngleIn",
    "tweenCameraZoomIn",
    "tweenHudPosIn",
    "tweenHudAngleIn",
    "tweenHudZoomIn",
    "tweenPosIn",
    "tweenPosXAngleIn",
    "tweenPosYAngleIn",
    "tweenAngleIn",
    "tweenFadeIn",
    "tweenFadeOut",
};

TEST_F(ScriptedPlay, TheSetUpPublishesTheSongAndTheFunctions) {
    start("topLevel = type(makeSprite) .. ' ' .. type(bpm)\n");
    ASSERT_TRUE(play);
    ASSERT_TRUE(PlayState::luaModchart);
    EXPECT_TRUE(traces.has("opening a lua state (because we are cool :))"));
    EXPECT_TRUE(traces.has("Lua version: Lua 5.1"));
    EXPECT_TRUE(traces.hasPrefix("LuaJIT version: LuaJIT 2.1"));
    EXPECT_TRUE(traces.has("Mod chart: true - assets/data/vivuririr/modchart.lua"));

    EXPECT_EQ(evaluate("topLevel"), rt::Dynamic("nil nil")) << "the top level runs before the globals and functions exist";
    struct Case {
        const char* global;
        double value;
    };
    for (auto c : {Case{"crochet", 125}, Case{"bpm", 120}, Case{"scrollspeed", 2}, Case{"difficulty", 1}, Case{"curBeat", 0},
                   Case{"screenWidth", 1280}, Case{"windowHeight", 720}, Case{"showOnlyStrums", 0}, Case{"strumLine1Visible", 1},
                   Case{"followXOffset", 0}, Case{"distractions", 1}})
        EXPECT_EQ(evaluate(c.global).asFloat(), c.value) << c.global;
    EXPECT_EQ(evaluate("safeZoneOffset").asFloat(), Conductor::safeZoneOffset);
    EXPECT_EQ(evaluate("strumLineY").asFloat(), play->strumLine->y);

    ASSERT_EQ(PlayState::strumLineNotes->length, 8);
    for (int i = 0; i < 8; ++i) {
        auto& strum = (*PlayState::strumLineNotes->members)[size_t(i)];
        std::string index = std::to_string(i);
        EXPECT_EQ(evaluate("defaultStrum" + index + "X").asFloat(), std::floor(strum->x)) << i;
        EXPECT_EQ(evaluate("defaultStrum" + index + "Y").asFloat(), std::floor(strum->y)) << i;
        EXPECT_EQ(evaluate("defaultStrum" + index + "Angle").asFloat(), std::floor(strum->angle)) << i;
        EXPECT_TRUE(traces.has("Adding strum" + index)) << i;
    }
    for (const char* name : FUNCTIONS) EXPECT_EQ(evaluate("type(" + std::string(name) + ")"), rt::Dynamic("function")) << name;
    EXPECT_EQ(std::size(FUNCTIONS), 103u);
}

// The hooks arrive as the song goes, with their arguments; the globals the play screen writes
// are there when they do.
TEST_F(ScriptedPlay, HooksArriveAsTheSongPlays) {
    start(R"(
calls = {}
function note(text) calls[#calls + 1] = text end
function start(song) note('start ' .. song) end
function beatHit(beat) if beat <= 2 then note('beat ' .. beat .. ' ' .. curBeat) end end
function stepHit(step) if step <= 1 then note('step ' .. step .. ' ' .. curStep) end end
updates = 0
function update(elapsed) updates = updates + 1 lastElapsed = elapsed lastSongPos = songPos end
function playerOneSing(lane, position) sungByPlayer = lane end
function playerTwoSing(lane, position) sungByOpponent = lane end
function playerOneTurn() turnedToPlayer = mustHit end
function playerTwoTurn() turnedToOpponent = true end
)");
    ASSERT_TRUE(PlayState::luaModchart);
    EXPECT_EQ(evaluate("calls[1]"), rt::Dynamic("start vivuririr"));
    EXPECT_EQ(evaluate("updates"), rt::Dynamic(0)) << "no update before the song starts";
    untilSongStarts();
    frames(700);
    EXPECT_EQ(evaluate("table.concat(calls, ',', 2)"), rt::Dynamic("step 1 1,beat 1 1,beat 2 2")) << "step 0 and beat 0 fire no hook";
    EXPECT_GT(evaluate("updates").asInt(), 500);
    EXPECT_NEAR(evaluate("lastElapsed").asFloat(), 1.0 / 120, 1e-3);
    EXPECT_NEAR(evaluate("lastSongPos").asFloat(), Conductor::songPosition, 20);
    EXPECT_EQ(evaluate("sungByPlayer ~= nil and sungByOpponent ~= nil"), rt::Dynamic(true));
    EXPECT_EQ(evaluate("turnedToOpponent"), rt::Dynamic(true));
}

TEST_F(ScriptedPlay, TheScriptsGlobalsSteerTheCamerasAndTheHud) {
    start(R"(
function update(elapsed)
    cameraAngle = 5
    camHudAngle = -3
    showOnlyStrums = true
    strumLine1Visible = 0
    setHudAngle(30)
end
)");
    untilSongStarts();
    frames(2);
    EXPECT_EQ(zazovu::FlxG::camera->angle, 5);
    EXPECT_EQ(play->camHUD->angle, -3) << "the global wins over setHudAngle in update";
    EXPECT_FALSE(play->healthBar->visible);
    EXPECT_FALSE(play->iconP1->visible);
    EXPECT_FALSE(play->scoreTxt->visible);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE((*PlayState::strumLineNotes->members)[size_t(i)]->visible) << i;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE((*PlayState::playerStrums->members)[size_t(i)]->visible) << i;

    evaluate("(function() function update() showOnlyStrums = 0 strumLine1Visible = 1 end end)()");
    frames(2);
    EXPECT_TRUE(play->healthBar->visible) << "0 shows them";
    EXPECT_TRUE((*PlayState::strumLineNotes->members)[0]->visible);
}

// A value with no script form takes its place as nil, so the arguments after it keep theirs.
TEST_F(ScriptedPlay, AnArgumentWithoutAScriptFormArrivesAsNil) {
    start("function both(a, b) seen = type(a) .. ' ' .. tostring(b) end\n");
    auto args = std::make_shared<rt::Array>();
    args->push_back(rt::Dynamic(rt::make<zazovu::FlxSprite>()));
    args->push_back(5);
    PlayState::luaModchart->executeState("both", args);
    EXPECT_EQ(evaluate("seen"), rt::Dynamic("nil 5"));
}

// A failing hook is traced once per new message and the song goes on, also one refused by the
// sandbox or one that asks for more memory than a script may hold; a hook the script does not
// define is no failure.
TEST_F(ScriptedPlay, AFailingHookIsTracedAndTheSongGoesOn) {
    start(
        "function start(song) local f = io.open('/etc/passwd') end\n"
        "function update(elapsed) error('the update broke') end\nfunction beatHit(beat) os.execute('touch /tmp/x') end\n"
        "function stepHit(step) if step == 6 then hoard = string.rep('a', 2^30) end end\n");
    untilSongStarts();
    frames(300);
    int traced = 0;
    for (auto& line : traces.lines) traced += line.find("the update broke") != std::string::npos;
    EXPECT_EQ(traced, 1);
    EXPECT_TRUE(traces.hasPrefix("modchart error in update: "));
    EXPECT_TRUE(traces.contains("modchart.lua:2: the update broke"));
    EXPECT_TRUE(traces.contains("modchart error in beatHit:"));
    EXPECT_TRUE(traces.contains("field 'execute'"));
    EXPECT_TRUE(traces.contains("modchart error in start:"));
    EXPECT_TRUE(traces.contains("global 'io'"));
    EXPECT_TRUE(traces.contains("modchart error in stepHit:"));
    EXPECT_TRUE(traces.contains("the script asked for more than 256 MB of memory and was stopped"));
    EXPECT_TRUE(play->songStarted);
    EXPECT_GT(Conductor::songPosition, 1500);
    EXPECT_TRUE(PlayState::luaModchart) << "the script stays";
    EXPECT_TRUE(alerts.empty());
}

// A replacement function that calls gsub again, every frame, ends in a script error each time
// (caught here by the script itself) instead of running the program's stack out.
TEST_F(ScriptedPlay, ARecursingReplacementEndsInAnErrorAndTheSongGoesOn) {
    start(
        "function update(e) local function f(s) return (string.gsub('a', 'a', f)) end "
        "local ok, message = pcall(f, 'a') caught = message end\n");
    untilSongStarts();
    frames(120);
    EXPECT_NE(evaluate("caught").toString().find("C stack overflow"), std::string::npos) << evaluate("caught").toString();
    EXPECT_GT(Conductor::songPosition, 500) << "the song plays on";
}

// A hook that never returns is stopped after the limit and not called again, so the song plays
// on at full speed; the trace says so once for each such hook.
TEST_F(ScriptedPlay, AHookThatNeverReturnsIsStoppedAndSwitchedOff) {
    start(
        "local updates = 0\n"
        "function update(elapsed) updates = updates + 1 while true do end end\n"
        "function beatHit(beat) if beat == 2 then string.find(('a'):rep(40), ('a?'):rep(40) .. ('a'):rep(40) .. 'b') end end\n"
        "function stepHit(step) steps = step end\n"
        "function updatesSeen() return updates end\n");
    ModchartState::lua->callTimeLimitMs = 40;
    untilSongStarts();
    frames(200);
    EXPECT_EQ(evaluate("updatesSeen()").asFloat(), 1) << "update ran once";
    int told = 0;
    for (auto& line : traces.lines) told += line.find("update is not called again") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(traces.has("modchart error in update: the script ran for more than 40 ms and was stopped; update is not called again"));
    EXPECT_TRUE(traces.contains("modchart.lua:3: the script ran for more than 40 ms and was stopped; beatHit is not called again"))
        << "a pattern is stopped inside the library";
    double at = Conductor::songPosition, step = evaluate("steps").asFloat();
    frames(60);
    EXPECT_GT(Conductor::songPosition, at) << "the song plays on";
    EXPECT_GT(evaluate("steps").asFloat(), step) << "the other hooks are still called";
}

// An error handler that loops, given to xpcall in a hook or in a tween's completion, is stopped
// with its call, and that function is not called again; one at the top level is a script that
// does not load.
TEST_F(ScriptedPlay, AnErrorHandlerThatLoopsIsStoppedWithItsCall) {
    start(R"(
local function loop() while true do end end
function start(song) tweenCameraZoom(1.1, 0.05, "zoomed") end
function zoomed() xpcall(loop, loop) end
function update(elapsed) xpcall(loop, loop) end
function stepHit(step) steps = step end
)");
    ModchartState::lua->callTimeLimitMs = 40;
    untilSongStarts();
    frames(120);
    for (const char* function : {"update", "zoomed"}) {
        int told = 0;
        for (auto& line : traces.lines)
            told += line.find(std::string("ran for more than 40 ms and was stopped; ") + function + " is not called again") !=
                    std::string::npos;
        EXPECT_EQ(told, 1) << function;
    }
    double step = evaluate("steps").asFloat();
    frames(60);
    EXPECT_GT(evaluate("steps").asFloat(), step) << "the song and the other hooks go on";

    start("xpcall(function() while true do end end, function() while true do end end)\n");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("LUA COMPILE ERROR:\nthe script ran for more than 500 ms and was stopped"), std::string::npos) << alerts[0];
}

// The globals the play screen reads back every frame that hold what it cannot use (a deep
// table, a long text, NaN, an infinity) read as nil, which is said once for each.
TEST_F(ScriptedPlay, GlobalsTheGameCannotUseAreSaidOnce) {
    start(R"(
local deep = {}
for i = 1, 300 do deep = {deep} end
local long = string.rep("1", 2^20)
function update(elapsed)
    cameraAngle = deep
    camHudAngle = 0/0
    showOnlyStrums = long
    strumLine1Visible = print
    followXOffset = 1/0
end
)");
    untilSongStarts();
    frames(600);
    const char* expected[] = {
        "the modchart's cameraAngle is a table, which the game cannot use: it is read as nil",
        "the modchart's camHudAngle is NaN, which the game cannot use: it is read as nil",
        "the modchart's showOnlyStrums is a text of 1048576 bytes, which the game cannot use: it is read as nil",
        "the modchart's strumLine1Visible is a function, which the game cannot use: it is read as nil",
        "the modchart's followXOffset is Infinity, which the game cannot use: it is read as nil",
    };
    for (const char* line : expected) {
        int told = 0;
        for (auto& traced : traces.lines) told += traced == line;
        EXPECT_EQ(told, 1) << line;
    }
    EXPECT_TRUE(std::isfinite(zazovu::FlxG::camera->angle));
    EXPECT_TRUE(play->healthBar->visible) << "nil shows the HUD";
    EXPECT_TRUE(std::isfinite(play->camFollow->x));
}

// A number the game cannot use is refused where the script hands it over, and read back as nil
// from the globals the play screen reads: a NaN zoom never reaches the camera, and a later zoom
// tween plays.
TEST_F(ScriptedPlay, NumbersTheGameCannotUseNeverReachIt) {
    start(R"(
refused = {}
local function try(f) local ok, message = pcall(f) refused[#refused + 1] = ok and 'accepted' or message end
function start(song)
    try(function() tweenCameraZoomIn(0/0, 0.1, "") end)
    try(function() setCamZoom(1/0) end)
    try(function() setActorAlpha(-1/0, "boyfriend") end)
    try(function() tweenPosXAngle("boyfriend", 10, 1e308, 0.1, "") end)
    try(function() tweenCameraZoom(1.1, 0 / 0, "") end)
    try(function() setCamPosition(0/0, 1/0) end)
    try(function() setHudPosition(10, -1/0) end)
    try(function() tweenPos("boyfriend", 0/0, 5, 0.1, "") end)
    try(function() setHudZoom(1.05) end)
    cameraY, hudY = getCameraY(), getHudY()
end
function update(elapsed)
    cameraAngle = 0/0
    camHudAngle = -1/0
    followXOffset = 0/0
    if songPos > 500 and not tweened then tweened = true tweenCameraZoom(1.2, 0.1, "") end
end
)");
    const char* expected[] = {
        "tweenCameraZoomIn: argument 1 is NaN, not a number the game can use",
        "setCamZoom: argument 1 is Infinity, not a number the game can use",
        "setActorAlpha: argument 1 is -Infinity, not a number the game can use",
        "tweenPosXAngle: argument 3 is 1e+308, not a number the game can use",
        "tweenCameraZoom: argument 2 is NaN, not a number the game can use",
        "setCamPosition: argument 1 is NaN, not a number the game can use",
        "setHudPosition: argument 2 is -Infinity, not a number the game can use",
        "tweenPos: argument 2 is NaN, not a number the game can use",
        "accepted",
    };
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(evaluate("refused[" + std::to_string(i + 1) + "]"), rt::Dynamic(expected[i])) << i;
    untilSongStarts();
    frames(240);
    EXPECT_TRUE(evaluate("tweened").asBool());
    EXPECT_TRUE(std::isfinite(zazovu::FlxG::camera->zoom));
    EXPECT_GT(zazovu::FlxG::camera->zoom, 0);
    EXPECT_TRUE(std::isfinite(zazovu::FlxG::camera->angle));
    EXPECT_TRUE(std::isfinite(play->camHUD->angle));
    EXPECT_TRUE(std::isfinite(play->camFollow->x));
    EXPECT_GT(evaluate("cameraY").asFloat(), -1e6) << "a refused whole number never reaches the camera";
    EXPECT_GT(evaluate("hudY").asFloat(), -1e6);
    EXPECT_FALSE(traces.contains("modchart error in update")) << "the script's own globals are its business";
    EXPECT_GT(Conductor::songPosition, 1500) << "the song plays on";
}

// A script may guard its globals with a metatable at its top level, one that fails or one that
// never returns: the game's globals and functions are set past it.
TEST_F(ScriptedPlay, AScriptThatGuardsItsGlobalsStillGetsTheGamesFunctions) {
    for (const char* guard : {"error('no')", "while true do end"}) {
        start(std::string("function start(song) rawset(_G, 'seen', type(makeSprite) .. ' ' .. bpm) end\n"
                          "setmetatable(_G, {__newindex = function() ") +
              guard + " end})\n");
        ASSERT_TRUE(ModchartState::lua) << guard;
        EXPECT_EQ(evaluate("seen"), rt::Dynamic("function 120")) << guard;
        EXPECT_TRUE(alerts.empty()) << guard;
    }
}

// A script that prints its set-up at the start has every line written; one that prints far
// more than a line every frame writes capped lines within the byte budget, and says how many
// it left out.
TEST_F(ScriptedPlay, AScriptsPrintingIsCapped) {
    start(
        "function start(song) for i = 1, 40 do print('set-up line ' .. i) end end\n"
        "local big = string.rep('z', 2^20)\nfunction update(elapsed) for i = 1, 100 do print(big) end end\n");
    for (int i = 1; i <= 40; ++i) EXPECT_TRUE(traces.has("set-up line " + std::to_string(i))) << i;
    untilSongStarts();
    frames(60);
    size_t printed = 0, bytes = 0;
    for (auto& line : traces.lines)
        if (line.rfind("zzz", 0) == 0) {
            ++printed;
            bytes += line.size();
            EXPECT_LT(line.size(), platform::script::LuaState::SCRIPT_LINE_LIMIT + 64);
        }
    EXPECT_GT(printed, 100u) << "the script's lines are written";
    EXPECT_LE(double(bytes), platform::script::LuaState::SCRIPT_BURST_BYTES + platform::script::LuaState::SCRIPT_BYTES_PER_SECOND);
    EXPECT_TRUE(traces.has("the script writes more than 16 KB a second: the lines are left out for a while"));
    ModchartState::lua->close();
    EXPECT_TRUE(traces.contains(" lines the script wrote were left out")) << "said when the script closes";
}

TEST_F(ScriptedPlay, AScriptThatDoesNotLoadSendsThePlayerToTheMenu) {
    start("function update(\n");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind("Vesk Engine Modcharts: LUA COMPILE ERROR:\n", 0), 0u) << alerts[0];
    EXPECT_NE(alerts[0].find("modchart.lua"), std::string::npos) << alerts[0];
    EXPECT_FALSE(ModchartState::lua);
    frames(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenuState>(zazovu::FlxG::get_state())) << "the switch happens at the next frame";
}

// A script made of compiled bytecode is refused like a broken one.
TEST_F(ScriptedPlay, ABytecodeScriptIsRefused) {
    start(std::string("\x1bLJ\x02\x0a", 5) + "anything");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("a compiled chunk is not loaded"), std::string::npos) << alerts[0];
}

// A new play closes the previous play's script and forgets its sprites, whether or not the
// previous play closed them itself (a restart does not).
TEST_F(ScriptedPlay, ANewPlayClosesThePreviousScript) {
    start("function start() remembered = true end\n");
    rt::WeakRef<platform::script::LuaState> first = ModchartState::lua;
    ModchartState::luaSprites["old"] = rt::make<zazovu::FlxSprite>();
    ASSERT_TRUE(first.lock());
    zazovu::FlxG::switchState(rt::make<PlayState>());
    frame();
    ASSERT_TRUE(ModchartState::lua);
    EXPECT_NE(ModchartState::lua, first.lock());
    if (auto old = first.lock()) {
        EXPECT_FALSE(old->isOpen());
    }
    EXPECT_TRUE(ModchartState::luaSprites.empty());

    PlayState::luaModchart->die();
    EXPECT_FALSE(ModchartState::lua);
    EXPECT_TRUE(PlayState::luaModchart->executeState("update", std::make_shared<rt::Array>()).isNull()) << "a closed host answers nothing";
}

// The host's own conversions of globals by type.
TEST(ModchartConvert, TurnsTextIntoTheTypeAskedFor) {
    struct Case {
        rt::Dynamic value;
        const char* type;
        const char* expected;
    };
    for (const auto& c : std::vector<Case>{
             {"1,2,3", "arrayint", "[1,2,3]"},
             {"1.5,2,x", "arrayfloat", "[1.5,2,NaN]"},
             {"a,b", "array", "[a,b]"},
             {"true", "bool", "true"},
             {"True", "bool", "false"},
             {1, "bool", "1"},
             {"12abc", "int", "12"},
             {"abc", "int", "null"},
             {"0x1F", "int", "31"},
             {"2.5e1x", "float", "25"},
             {"left", "other", "left"},
         })
        EXPECT_EQ(ModchartState::convert(c.value, c.type).toString(), c.expected) << c.value.toString() << " as " << c.type;
    EXPECT_EQ(ModchartState::convert("7", std::nullopt), rt::Dynamic("7"));
}

TEST(ModchartConvert, StackReadersKnowFourKinds) {
    auto state = rt::make<platform::script::LuaState>();
    state->createTable(0, 0);
    EXPECT_EQ(testsupport::failureOf([&] { ModchartState::getType(*state, -1); }), "you don goofed up. lua type error (5)");
    state->pushString("x");
    EXPECT_EQ(ModchartState::getType(*state, -1), rt::Dynamic("x"));
    EXPECT_EQ(*ModchartState::getLuaErrorMessage(*state), "x");
    EXPECT_EQ(state->getTop(), 1);
}

}  // namespace
