// The modchart's functions on the real play screen: actor ids, the script's sprites and the
// character swaps, the actor, HUD, note, window and tween functions, and their script errors.
#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "platform/display/BitmapData.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/characters/HealthIcon.h"
#include "source/play/Note.h"
#include "tests/game_script/ScriptedPlay.h"

namespace {

// These tests call the modchart's functions from Lua on a started play screen, then read the C++
// objects to see what changed. SetUp starts the play with a small script and keeps its host; the
// tests send statements through run when the error text matters and expressions through evaluate
// when the value does. The characters, strums and script sprites are statics of PlayState and
// ModchartState, so effects are read there directly. Effects that need time, such as tweens or the
// health cap, show after frame or frames has advanced the game. The test at the end uses no play
// and looks up the class tables alone.
struct ScriptFunctions : scripttest::ScriptedPlay {
    void SetUp() override {
        ScriptedPlay::SetUp();
        // A skip inside the base SetUp returns from that function alone, so without this check the
        // play would still be started here.
        if (IsSkipped()) return;
        // The table and the function are globals so that tween callbacks can find finished by name
        // and evaluate can read done. Appending at #done + 1 keeps the order in which the tweens
        // ended.
        start(R"(
done = {}
function finished(what) done[#done + 1] = what end
)");
        // A fatal failure in SetUp keeps the test body from running, so the tests may use play and
        // host without checking them for null.
        ASSERT_TRUE(play && PlayState::luaModchart);
        host = PlayState::luaModchart;
    }
    rt::Ref<ModchartState> host;

    // Runs the statement; its error message, or "" when it ran.
    std::string run(const std::string& statement) {
        // On success pcall returns just true, so select(2, ...) yields nothing and the result is
        // nil; on failure it returns false and the message, and select passes the message on. The
        // wrapping function allows several statements in one string and drops what they return. A
        // syntax error is not caught here, because the whole chunk then fails to compile before
        // pcall runs.
        rt::Dynamic result = evaluate("select(2, pcall(function() " + statement + " end))");
        return result.isNull() ? "" : result.toString();
    }
    void picture(const std::string& name, rt::Int width, rt::Int height) {
        // One opaque colour over the whole picture means the centre pixel can be compared exactly
        // even after the picture has been shrunk.
        auto bitmap = rt::make<platform::display::BitmapData>(width, height, true, 0xFF336699u);
        auto bytes = bitmap->encode(bitmap->get_rect());
        // The file must exist before makeSprite is called with the same name, which the script
        // gives without the .png ending.
        writeFile(scripttest::fs::path("assets/data/vivuririr") / (name + ".png"), std::string(bytes->begin(), bytes->end()));
    }
    // The index is not checked. The first four strums are the opponent's lanes and 4 to 7 the
    // player's.
    zazovu::FlxSprite& strum(int i) { return *(*PlayState::strumLineNotes->members)[size_t(i)]; }
};

TEST_F(ScriptFunctions, ActorIdsResolveInTheirOrder) {
    EXPECT_EQ(host->getActorByName("boyfriend").object(), PlayState::boyfriend);
    EXPECT_EQ(host->getActorByName("girlfriend").object(), PlayState::gf);
    // Receptor ids are read as numbers: "0x2" is hexadecimal and "2abc" stops at the first
    // character that is no digit, so both give 2. "8" is one past the last receptor and finds
    // nothing.
    EXPECT_EQ(host->getActorByName("0x2").object().get(), &strum(2));
    EXPECT_EQ(host->getActorByName("2abc").object().get(), &strum(2));
    EXPECT_TRUE(host->getActorByName("8").isNull());
    EXPECT_TRUE(host->getActorByName("nobody").isNull());
    // This id names a number on the play screen instead of an object, so the lookup succeeds but
    // the result cannot serve as an actor.
    EXPECT_EQ(host->getActorByName("health").asFloat(), play->health);

    auto named3 = rt::make<zazovu::FlxSprite>();
    auto namedBoyfriend = rt::make<zazovu::FlxSprite>();
    // The sprites go straight into the map, bypassing makeSprite, under names that collide with a
    // receptor and with a character, to show which of the two wins.
    ModchartState::luaSprites["3"] = named3;
    ModchartState::luaSprites["boyfriend"] = namedBoyfriend;
    EXPECT_EQ(host->getActorByName("3").object(), named3) << "a script sprite named 3 hides receptor 3";
    EXPECT_EQ(host->getActorByName("boyfriend").object(), PlayState::boyfriend) << "the character is found first";
    EXPECT_EQ(run("setActorX(77, 3)"), "");
    EXPECT_EQ(named3->x, 77) << "a number as the id reads as its text";
    // The text '0x3' is not the key "3", so it misses the script sprite, and still parses to 3.
    // That leaves a way to reach a receptor whose plain number is hidden.
    EXPECT_EQ(run("setActorX(78, '0x3')"), "");
    EXPECT_EQ(strum(3).x, 78);
}

TEST_F(ScriptFunctions, ActorFunctionsWriteThroughTheSetters) {
    struct Case {
        const char* statement;
        // A function rather than a value, because the member has to be read after the statement
        // has run, not while the table is being built.
        std::function<double()> read;
        double expected;
    };
    auto& dad = *PlayState::dad;
    // The cases run in order on the same actors, so dad ends with x -10 and alpha 0.25, which the
    // getters below read back; reordering them changes those results. Positions, angles and speeds
    // lose their fraction towards zero (-10.9 gives -10, not -11), while alpha keeps its fraction
    // and is capped at 1.
    for (const auto& c : std::vector<Case>{
             {"setActorX(10.9, 'dad')", [&] { return dad.x; }, 10},
             {"setActorX(-10.9, 'dad')", [&] { return dad.x; }, -10},
             {"setActorY(20.5, 'dad')", [&] { return dad.y; }, 20},
             {"setActorAngle(45.5, 'boyfriend')", [&] { return PlayState::boyfriend->angle; }, 45},
             {"setActorAlpha(1.5, 'dad')", [&] { return dad.alpha; }, 1},
             {"setActorAlpha(0.25, 'dad')", [&] { return dad.alpha; }, 0.25},
             {"setActorVelocityX(50.7, 4)", [&] { return strum(4).velocity->x; }, 50},
             {"setActorAccelerationY(-3.5, 5)", [&] { return strum(5).acceleration->y; }, -3},
             {"setActorDragX(9, 'girlfriend')", [&] { return PlayState::gf->drag->x; }, 9},
             {"setActorFlipX(1, 'dad')", [&] { return dad.flipX ? 1 : 0; }, 1},
             {"setActorFlipY(0, 'dad')", [&] { return dad.flipY ? 1 : 0; }, 0},
         }) {
        EXPECT_EQ(run(c.statement), "") << c.statement;
        EXPECT_EQ(c.read(), c.expected) << c.statement;
    }
    EXPECT_EQ(evaluate("getActorX('dad')"), rt::Dynamic(-10));
    EXPECT_EQ(evaluate("getActorAlpha('dad')"), rt::Dynamic(0.25));
    EXPECT_EQ(evaluate("getActorWidth('dad')").asFloat(), dad.width);
    // A getter answers nil for an unknown actor, whereas the setters below raise an error.
    EXPECT_TRUE(evaluate("getActorX('nobody')").isNull());

    EXPECT_EQ(run("setActorScale(2, 'dad')"), "");
    double once = dad.scale->x;
    // A scale worked out from the already scaled size would grow again at this second call.
    EXPECT_EQ(run("setActorScale(2, 'dad')"), "");
    EXPECT_EQ(dad.scale->x, once) << "the hitbox keeps its size, so twice is once";
    EXPECT_EQ(run("setActorScaleXY(1, 3, 'girlfriend')"), "");
    EXPECT_NEAR(PlayState::gf->scale->y, 3, 0.01);

    EXPECT_EQ(run("playActorAnimation('dad', 'singLEFT')"), "");
    EXPECT_EQ(*dad.animation->get_curAnim()->name, "singLEFT");
    // The character is a valid actor but not one of the script's sprites, so it is left alone and
    // the answer is false.
    EXPECT_EQ(evaluate("destroySprite('boyfriend')"), rt::Dynamic(false));

    // Ids and members that name nothing are script errors at the call.
    EXPECT_EQ(run("setActorX(1, 'nobody')"), "setActorX: no actor \"nobody\"");
    // The id resolves to a number, and that is reported just like an id that resolves to nothing.
    EXPECT_EQ(run("setActorFlipX(1, 'health')"), "setActorFlipX: no actor \"health\"");
    // Here the actor exists, being receptor 4, but lacks the member, so the message names the
    // member instead.
    EXPECT_EQ(run("playActorAnimation(4, 'x')"), "playActorAnimation: the actor \"4\" has no playAnim");
    EXPECT_EQ(run("setActorVelocityX(1, 'camHUD')"), "setActorVelocityX: the actor \"camHUD\" has no velocity");
}

// Pictures fit the game area; behind the characters or on top; never outside the song's folder.
TEST_F(ScriptFunctions, ScriptSpritesComeFromTheSongsFolder) {
    picture("large", 1920, 1080);
    picture("wide", 640, 360);
    picture("tall", 100, 400);
    struct Case {
        const char* name;
        rt::Int width, height;
    };
    // The large picture shrinks by 2/3 on both sides, 1920 to 1280 and 1080 to 720. The other two
    // already fit in 1280 by 720 and keep their size instead of being enlarged.
    for (auto c : {Case{"large", 1280, 720}, Case{"wide", 640, 360}, Case{"tall", 100, 400}}) {
        EXPECT_EQ(evaluate(std::string("makeSprite('") + c.name + "', '" + c.name + "', false)"), rt::Dynamic(c.name));
        auto sprite = ModchartState::luaSprites.at(c.name);
        EXPECT_EQ(sprite->get_pixels()->get_width(), c.width) << c.name;
        EXPECT_EQ(sprite->get_pixels()->get_height(), c.height) << c.name;
        EXPECT_EQ(sprite->get_pixels()->getPixel32(c.width / 2, c.height / 2), 0xFF336699u) << c.name;
    }

    EXPECT_EQ(run("makeSprite('wide', 'behind', true)"), "");
    auto& members = *play->members;
    // Gives the object's place in the draw order, where a lower place lies further back, or the
    // size of the list when the object is not in it.
    auto slot = [&](const void* object) {
        return std::find_if(members.begin(), members.end(), [&](auto& m) { return m.get() == object; }) - members.begin();
    };
    // This reference keeps the sprite alive, so its address can still be searched for after
    // destroySprite.
    auto behind = ModchartState::luaSprites.at("behind");
    EXPECT_LT(slot(behind.get()), slot(PlayState::gf.get()));
    EXPECT_LT(slot(PlayState::gf.get()), slot(PlayState::boyfriend.get()));
    EXPECT_LT(slot(PlayState::boyfriend.get()), slot(PlayState::dad.get()));
    EXPECT_EQ(evaluate("destroySprite('behind')"), rt::Dynamic(true));
    EXPECT_EQ(slot(behind.get()), std::ptrdiff_t(members.size()));
    EXPECT_EQ(evaluate("destroySprite('behind')"), rt::Dynamic(true)) << "the name stays";

    std::string missing = run("makeSprite('absent', 'x', false)");
    // Searching backwards from position 0 can match at the start alone, so this tests for a
    // prefix.
    EXPECT_EQ(missing.rfind("makeSprite: ", 0), 0u) << missing;
    EXPECT_NE(missing.find("assets/data/vivuririr/absent.png"), std::string::npos) << missing;
    EXPECT_EQ(run("makeSprite('../../../etc/x', 'x', false)"), "makeSprite: the picture name \"../../../etc/x\" is not a plain file name");
    // A separator is enough for refusal, even without a step up to a parent folder.
    EXPECT_EQ(run("makeSprite('a/b', 'x', false)"), "makeSprite: the picture name \"a/b\" is not a plain file name");
    EXPECT_EQ(run("playActorAnimation('wide', 'idle')"), "playActorAnimation: the actor \"wide\" has no playAnim");
}

TEST_F(ScriptFunctions, CharacterSwapsKeepThePlaceAndChangeTheIcon) {
    double x = PlayState::boyfriend->x, y = PlayState::boyfriend->y;
    // Holding the old character keeps its memory in use, so the replacement cannot turn up at the
    // same address and look unchanged.
    auto old = PlayState::boyfriend;
    std::string opponentIcon = *play->iconP2->animation->get_curAnim()->name;
    EXPECT_EQ(run("changeBoyfriendCharacter('bf-pendo')"), "");
    // Fatal, because with the old character still in place the position checks below would pass
    // without proving anything.
    ASSERT_NE(PlayState::boyfriend, old);
    EXPECT_EQ(PlayState::boyfriend->curCharacter, "bf-pendo");
    EXPECT_EQ(PlayState::boyfriend->x, x);
    EXPECT_EQ(PlayState::boyfriend->y, y);
    EXPECT_EQ(*play->iconP1->animation->get_curAnim()->name, "bf-pendo");
    EXPECT_EQ(*play->iconP2->animation->get_curAnim()->name, opponentIcon);
    EXPECT_EQ(evaluate("getProperty('health')").asFloat(), play->health);
    EXPECT_TRUE(evaluate("getProperty('boyfriend')").isNull()) << "objects have no script form";
}

TEST_F(ScriptFunctions, HudAndCameraFunctions) {
    // Both values lose their fraction towards zero: -3.2 becomes -3, where rounding down would
    // give -4.
    EXPECT_EQ(run("setHudPosition(10.7, -3.2)"), "");
    EXPECT_EQ(evaluate("getHudX()"), rt::Dynamic(10));
    EXPECT_EQ(evaluate("getHudY()"), rt::Dynamic(-3));
    EXPECT_EQ(run("setCamPosition(4.5, 6)"), "");
    EXPECT_EQ(evaluate("getCameraX()"), rt::Dynamic(4));
    // Zero stands for the camera's default zoom and is not applied as a zoom.
    EXPECT_EQ(run("setCamZoom(0)"), "");
    EXPECT_EQ(zazovu::FlxG::camera->zoom, zazovu::FlxCamera::defaultZoom);
    EXPECT_EQ(run("setHudZoom(1.25)"), "");
    EXPECT_EQ(play->camHUD->zoom, 1.25);
    // Unlike the HUD position, this keeps its fraction.
    EXPECT_EQ(run("setStrumlineY(33.5)"), "");
    EXPECT_EQ(play->strumLine->y, 33.5);
    // The function stores 5 as given; the limit of 2 is applied by the play screen in its next
    // frame.
    EXPECT_EQ(run("setHealth(5)"), "");
    EXPECT_EQ(play->health, 5);
    frame();
    EXPECT_EQ(play->health, 2) << "the play screen caps it";
}

TEST_F(ScriptFunctions, RenderedNoteFunctions) {
    untilSongStarts();
    // Notes join the list as the song runs. The limit of 200 frames makes a song with too few
    // notes fail at the next line instead of looping forever.
    for (int i = 0; i < 200 && play->notes->length < 3; ++i) frame();
    ASSERT_GE(play->notes->length, 3);
    EXPECT_EQ(evaluate("getRenderedNotes()"), rt::Dynamic(play->notes->length));
    EXPECT_EQ(evaluate("anyNotes()"), rt::Dynamic(true));
    auto& note = *(*play->notes->members)[0];
    EXPECT_EQ(evaluate("getRenderedNoteType(0)"), rt::Dynamic(note.noteData));
    EXPECT_EQ(evaluate("getRenderedNoteHit(0)"), rt::Dynamic(note.mustPress));
    EXPECT_EQ(evaluate("getRenderedNoteStrumtime(0)").asFloat(), note.strumTime);
    // noteData is a lane within one side, so the side has to be chosen first: the player's strums
    // for a note to press, otherwise the first four of the shared list.
    auto& lane = note.mustPress ? *(*PlayState::playerStrums->members)[size_t(note.noteData)] : strum(note.noteData);
    EXPECT_EQ(evaluate("getRenderedNoteCalcX(0)").asFloat(), lane.x);

    EXPECT_EQ(run("setRenderedNotePos(100.5, 200.25, 0)"), "");
    EXPECT_TRUE(note.modifiedByLua);
    frame();
    EXPECT_EQ(note.x, 100.5) << "the play screen no longer places it";
    EXPECT_EQ(note.y, 200.25);
    // Read again after the frame, which may have added or removed notes; the count is then the
    // first id past the end.
    rt::Int count = play->notes->length;
    EXPECT_EQ(run("setRenderedNotePos(1, 1, " + std::to_string(count) + ")"),
              "error! you cannot set a rendered notes position when it doesnt exist! ID: " + std::to_string(count));
    EXPECT_EQ(run("getRenderedNoteX(99)"), "getRenderedNoteX: there is no rendered note 99");
    EXPECT_EQ(run("setRenderedNoteAngle(30, 1) setRenderedNoteAlpha(2, 1)"), "");
    EXPECT_EQ((*play->notes->members)[1]->alpha, 1);
    // A width of 0 leaves the scale to the height: 80 divided by the frame's height, on both axes.
    // A frame 160 pixels high would get 0.5.
    EXPECT_EQ(run("setRenderedNoteScale(0, 80, 1)"), "");
    auto& resized = *(*play->notes->members)[1];
    EXPECT_NEAR(resized.scale->y * resized.frameHeight, 80, 1e-6);
    EXPECT_EQ(resized.scale->x, resized.scale->y) << "the size in pixels keeps the proportion";
}

TEST_F(ScriptFunctions, WindowFunctionsWithoutAWindow) {
    EXPECT_EQ(run("setWindowPos(100.9, 50.2) resizeWindow(960, 540)"), "");
    // One sum covers three getters: without a window they answer 0, and a nil from one of them
    // would make the addition fail.
    EXPECT_EQ(evaluate("getWindowX() + getWindowWidth() + getScreenWidth()"), rt::Dynamic(0));
}

// Tweens reach their end values along their ease and call the script back by name once; a
// zero time changes nothing; a target or property that does not exist fails at the call.
TEST_F(ScriptFunctions, TweensEndAndCallBack) {
    auto& dad = *PlayState::dad;
    // This tween starts first but lasts twice as long as the others, so its callback must come
    // last.
    EXPECT_EQ(run("tweenPosIn('dad', 100, 200, 0.5, 'finished')"), "");
    EXPECT_EQ(run("tweenAngle(4, 45.7, 0.25, 'finished')"), "");
    EXPECT_EQ(run("tweenPosXAngle('girlfriend', 12.9, 45.7, 0.25, '')"), "");
    EXPECT_EQ(run("tweenFadeIn('boyfriend', 0.3, 0.25, 'finished')"), "");
    EXPECT_EQ(run("tweenHudAngleOut(10, 0.25, 'finished')"), "");
    EXPECT_EQ(run("tweenAngleOut(5, 90, 0, 'finished')"), "");
    // At about 1/120 s a frame, 10 frames are 0.08 s, well inside the half second. The 60 after
    // them bring the total to 0.58 s, past the end of every tween here.
    frames(10);
    EXPECT_NE(dad.y, 200) << "under way";
    frames(60);
    EXPECT_EQ(dad.x, 100);
    EXPECT_EQ(dad.y, 200);
    EXPECT_EQ(strum(4).angle, 45) << "an integer angle";
    // tweenPosXAngle keeps the fraction of the same 45.7 that tweenAngle cuts to 45, though it
    // cuts its own x from 12.9 to 12.
    EXPECT_EQ(PlayState::gf->angle, 45.7) << "a number angle";
    EXPECT_EQ(PlayState::gf->x, 12);
    EXPECT_NEAR(PlayState::boyfriend->alpha, 0.3, 1e-9);
    EXPECT_EQ(strum(5).angle, 0) << "a zero time changes nothing";
    // The quarter-second tweens report first, in the order they were started, then dad after half
    // a second. The HUD tween reports itself as camera. Receptor 5 is absent, since a zero time
    // skips the callback too.
    EXPECT_EQ(evaluate("table.concat(done, ',')"), rt::Dynamic("4,boyfriend,camera,dad"));

    EXPECT_EQ(run("tweenPos('nobody', 1, 2, 1, '')"), "tweenPos: no actor \"nobody\"");
    EXPECT_EQ(run("tweenAngle('health', 1, 1, '')"), "tweenAngle: no actor \"health\"");
    // The id finds an object, but one whose alpha is not a number, so the call fails at once and
    // no tween is started.
    EXPECT_EQ(run("tweenFadeOut('notes', 0, 1, '')"), "tweenFadeOut: the actor \"notes\" has no number alpha");
}

// Scripts reach the engine's objects only through their by-name tables: every member the
// functions use is registered on the classes they use it with.
TEST(ScriptFunctionsByName, EveryMemberTheFunctionsUseIsRegistered) {
    struct Case {
        const char* className;
        // These lists must follow the functions: a member missing from a class's table otherwise
        // shows up when a script makes the call, as a "has no" error.
        std::vector<const char*> fields, methods;
    };
    for (const auto& c : std::vector<Case>{
             {"zazovu.FlxSprite",
              {"x", "y", "angle", "alpha", "flipX", "flipY", "width", "height", "velocity", "acceleration", "drag", "scale"},
              {"setGraphicSize", "setPosition"}},
             {"zazovu.FlxCamera", {"x", "y", "angle", "zoom"}, {}},
             {"zazovu.math.FlxPoint", {"x", "y"}, {}},
             {"Note", {"x", "y", "noteData", "isSustainNote", "prevNote", "mustPress", "strumTime", "modifiedByLua", "width", "scale"}, {}},
             {"Character", {}, {"playAnim"}},
         }) {
        const rt::ClassInfo* cls = rt::ClassInfo::byName(c.className);
        // Fatal, because the loops below use the class pointer.
        ASSERT_TRUE(cls) << c.className;
        for (const char* field : c.fields) EXPECT_TRUE(cls->findField(field)) << c.className << "." << field;
        for (const char* method : c.methods) EXPECT_TRUE(cls->findMethod(method)) << c.className << "." << method << "()";
    }
    const rt::ClassInfo* flxG = rt::ClassInfo::byName("zazovu.FlxG");
    ASSERT_TRUE(flxG);
    // The camera belongs to the class and not to an instance, so it is looked up among the
    // statics.
    EXPECT_TRUE(flxG->findStatic("camera"));
}

}  // namespace
