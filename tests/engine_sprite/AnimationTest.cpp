/*
 * Plays animations on small sprites and checks which frames they show and what they report. Each
 * test builds a sprite from a list of frame names, adds animations through the sprite's
 * controller, then plays them and passes elapsed seconds to update(). A frame's index is its place
 * in the list of names, so the expected lists can be read straight off the names. Callbacks run
 * inside play(), update(), finish() and reset(), which is why their counts are checked right after
 * those calls. The last test exercises the callback holder without a sprite.
 */
#include <vector>

#include "SpriteTestSupport.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxRandom.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::animation::FlxAnimation;
using zazovu::graphics::frames::FlxAtlasFrames;

namespace {

// A sprite over packer frames with the given names, one 2x2 cell each, in that order.
class Animation : public spritetest::CacheTest {
protected:
    // Writes one packer line per name, two pixels further right each time: {"a", "b"} gives "a = 0
    // 0 2 2" and "b = 2 0 2 2" over a 4x2 bitmap. The frames must keep this order, since the tests
    // use the position of a name as its frame index.
    rt::Ref<FlxSprite> sprite(std::vector<std::string> names) {
        std::string text;
        for (size_t i = 0; i < names.size(); ++i) text += names[i] + " = " + std::to_string(2 * i) + " 0 2 2\n";
        auto s = rt::make<FlxSprite>();
        s->set_frames(FlxAtlasFrames::fromSpriteSheetPacker(bitmap(static_cast<rt::Int>(2 * names.size()), 2), text));
        return s;
    }
    void SetUp() override {
        spritetest::CacheTest::SetUp();
        // A generator that already exists is kept; one is made only when there is none.
        if (!FlxG::random) FlxG::random = rt::make<zazovu::math::FlxRandom>();
    }
    // The animation must exist, because the result of getByName() is dereferenced unchecked. Tests
    // for a missing animation therefore compare getByName() with nullptr instead.
    static std::vector<rt::Int> indices(const rt::Ref<FlxSprite>& s, const std::string& name) {
        return s->animation->getByName(name)->frames;
    }
};

}  // namespace

// Five frames allow the indices 0 to 4, so 9 is dropped and {0, 9, 2} plays as {0, 2}. When
// nothing is left, as with {7, 8}, no animation is added at all.
TEST_F(Animation, IndicesPastTheFramesAreDroppedFromACopy) {
    auto s = sprite({"a", "b", "c", "d", "e"});
    std::vector<rt::Int> given{0, 9, 2};
    s->animation->add("x", given);
    EXPECT_EQ(indices(s, "x"), (std::vector<rt::Int>{0, 2}));
    EXPECT_EQ(given.size(), 3u);
    s->animation->add("none", {7, 8});
    EXPECT_EQ(s->animation->getByName("none"), nullptr);
}

// "idle dance0000" begins with "idle" too, so it is taken in and stands behind idle0000, as it
// does in the frame list. For the run frames the ".png" after the number does not disturb the
// order: run0000.png at index 5 comes before run0001.png at index 4.
TEST_F(Animation, PrefixesSortByTheNumberInTheName) {
    auto s = sprite({"idle0002", "idle0000", "idle dance0000", "idle0001", "run0001.png", "run0000.png", "walk"});
    s->animation->addByPrefix("idle", "idle");
    EXPECT_EQ(indices(s, "idle"), (std::vector<rt::Int>{1, 2, 3, 0}));
    s->animation->addByPrefix("run", "run");
    EXPECT_EQ(indices(s, "run"), (std::vector<rt::Int>{5, 4}));
    s->animation->addByPrefix("none", "jump");
    EXPECT_EQ(s->animation->getByName("none"), nullptr);
}

TEST_F(Animation, IndicesFindNumberedFramesWhateverTheirPadding) {
    auto s = sprite({"walk0001", "walk0000", "walk04.png", "walk3"});
    // The order asked for is kept and repeats stay: 0 and 0 both find walk0000 at index 1, 1 finds
    // walk0001 at index 0, and 9 matches no frame and is skipped.
    s->animation->addByIndices("w", "walk", {0, 0, 1, 4, 9}, "");
    EXPECT_EQ(indices(s, "w"), (std::vector<rt::Int>{1, 1, 0, 2}));  // "04.png" reads as 4: the number stops at the dot
    s->animation->addByIndices("p", "walk", {4}, ".png");
    EXPECT_EQ(indices(s, "p"), (std::vector<rt::Int>{2}));
    // String indices are spelled as in the frame name, so "3" finds walk3 and "0000" finds
    // walk0000.
    s->animation->addByStringIndices("s", "walk", {"3", "0000"}, "");
    EXPECT_EQ(indices(s, "s"), (std::vector<rt::Int>{3, 1}));
}

TEST_F(Animation, UpdatesStepFramesAndEndOnceWithoutLooping) {
    struct Case {
        bool looped, reversed;
        rt::Int endFrame;
        int finishReports;
        bool finished;
    };
    // At 10 frames per second a step takes 0.1 s, so 0.35 s holds three steps. Without looping the
    // third one ends the animation on frame 2; with looping it wraps round to frame 0 and nothing
    // is reported.
    for (auto c : {Case{false, false, 2, 1, true}, Case{true, false, 0, 0, false}, Case{false, true, 0, 1, true}}) {
        auto s = sprite({"f0", "f1", "f2"});
        s->animation->add("a", {0, 1, 2}, 10, c.looped);
        int reports = 0;
        s->animation->finishCallback = [&](std::optional<std::string> name) {
            EXPECT_EQ(name, "a");
            ++reports;
        };
        s->animation->play("a", false, c.reversed);
        s->update(c.reversed ? 0.25 : 0.35);  // reversed starts on the last frame: two steps reach the first
        // The first update left 0.05 s on the timer. Adding 0.1001 s makes 0.1501 s, enough for
        // one more step, which finds no frame before 0 and so ends the animation there.
        if (c.reversed) s->update(0.1001);
        auto anim = s->animation->get_curAnim();
        EXPECT_EQ(anim->curFrame, c.endFrame) << c.looped << c.reversed;
        EXPECT_EQ(reports, c.finishReports) << c.looped << c.reversed;
        EXPECT_EQ(anim->finished, c.finished) << c.looped << c.reversed;
        if (c.looped) {
            // Time that did not fill a step is carried over: 0.35 less three times 0.1 leaves
            // 0.05. The tolerance absorbs binary rounding.
            EXPECT_NEAR(anim->_frameTimer, 0.05, 1e-9);
        }
    }
}

// Four frames per second give a delay of 0.25 s, which a double holds exactly, so the timer really
// equals the delay here. A step needs strictly more, which is why other tests pass 0.1001 for a
// delay of 0.1.
TEST_F(Animation, ATimerEqualToTheDelayDoesNotStep) {
    auto s = sprite({"f0", "f1"});
    s->animation->add("a", {0, 1}, 4);
    s->animation->play("a");
    s->update(0.25);
    EXPECT_EQ(s->animation->get_curAnim()->curFrame, 0);
}

TEST_F(Animation, FrameCallbackSeesEveryStepOfALoop) {
    auto s = sprite({"f0", "f1", "f2"});
    s->animation->add("loop", {2, 1, 0}, 10);
    std::vector<std::pair<rt::Int, rt::Int>> seen;
    // frameNumber is the position in the animation's list and frameIndex the sprite frame found
    // there, so the list {2, 1, 0} starts with the pair {0, 2}.
    s->animation->callback = [&](std::optional<std::string> name, rt::Int frameNumber, rt::Int frameIndex) {
        EXPECT_EQ(name, "loop");
        seen.emplace_back(frameNumber, frameIndex);
    };
    s->animation->play("loop");
    for (int i = 0; i < 4; ++i) s->update(0.1001);
    // Five pairs for four updates: the first comes from play() itself. The fourth shows the wrap
    // from the end of the list to its start.
    EXPECT_EQ(seen, (std::vector<std::pair<rt::Int, rt::Int>>{{0, 2}, {1, 1}, {2, 0}, {0, 2}, {1, 1}}));
    EXPECT_EQ(s->frame->name, "f1");
}

TEST_F(Animation, PlayingAgainResumesUnlessForcedOrTurned) {
    auto s = sprite({"f0", "f1", "f2"});
    s->animation->add("a", {0, 1, 2}, 10);
    s->animation->play("a");
    s->update(0.15);
    auto anim = s->animation->get_curAnim();
    s->animation->pause();
    // Same name, same direction and no force: play() only lifts the pause. Frame 1 and the 0.05 s
    // left from the 0.15 s update both survive.
    s->animation->play("a");
    EXPECT_FALSE(anim->paused);
    EXPECT_EQ(anim->curFrame, 1);
    EXPECT_NEAR(anim->_frameTimer, 0.05, 1e-9);
    // Forcing restarts the animation at the requested frame, and 7 is held to the last position,
    // 2.
    s->animation->play("a", true, false, 7);
    EXPECT_EQ(anim->curFrame, 2);
    s->animation->play("a", false, true, 7);  // the other direction restarts; frame 7 is the list's first
    EXPECT_EQ(anim->curFrame, 0);
    EXPECT_TRUE(anim->reversed);
    // Playing no name leaves the controller without a current animation, a state that counts as
    // finished.
    s->animation->play(std::nullopt);
    EXPECT_TRUE(s->animation->get_finished());
    EXPECT_EQ(s->animation->get_name(), std::nullopt);
}

TEST_F(Animation, FinishResetAndZeroRateReportTheEnd) {
    auto s = sprite({"f0", "f1", "f2"});
    int reports = 0;
    s->animation->finishCallback = [&](std::optional<std::string>) { ++reports; };
    s->animation->add("a", {0, 1, 2}, 10);
    s->animation->play("a");
    s->animation->finish();
    EXPECT_EQ(s->animation->get_curAnim()->curFrame, 2);
    EXPECT_EQ(reports, 1);
    s->animation->reset();
    EXPECT_EQ(s->animation->get_curAnim()->curFrame, 0);
    EXPECT_EQ(reports, 2);
    // Switching to an animation with a rate of zero raises the count from 2 to 4, so a finish
    // callback must bear more than one call around a single play(). Even a full second of update()
    // then leaves it on its first frame.
    s->animation->add("still", {1, 2}, 0);
    s->animation->play("still");
    EXPECT_EQ(reports, 4);
    s->update(1);
    EXPECT_EQ(s->animation->get_curAnim()->curFrame, 0);
}

TEST_F(Animation, RemovingOrRandomisingClearsTheCurrentAnimation) {
    auto s = sprite({"f0", "f1", "f2"});
    s->animation->add("a", {0, 1, 2}, 10);
    s->animation->play("a");
    s->animation->remove("a");
    EXPECT_EQ(s->animation->get_curAnim(), nullptr);
    // With no current animation left, an update must still run without touching one.
    s->update(1);
    s->animation->add("b", {0, 1}, 10);
    s->animation->play("b");
    s->animation->randomFrame();
    EXPECT_EQ(s->animation->get_curAnim(), nullptr);
    s->animation->set_frameName("f2");
    EXPECT_EQ(s->animation->frameIndex, 2);
}

// Game code plays another animation from the finish callback; the loop must stop stepping the old one.
TEST_F(Animation, CallbacksMayPlayAnotherAnimation) {
    auto s = sprite({"f0", "f1", "f2"});
    s->animation->add("once", {0, 1}, 10, false);
    s->animation->add("after", {2}, 10);
    s->animation->finishCallback = [&](std::optional<std::string> name) {
        // The name check matters: without it, an end reported for "after" would start "after"
        // again.
        if (name == "once") s->animation->play("after");
    };
    s->animation->play("once");
    // One second is worth ten steps, but "once" ends after two, and the callback then swaps the
    // current animation while update() is still running.
    s->update(1.0);
    EXPECT_EQ(s->animation->get_name(), "after");
    EXPECT_EQ(s->frame->name, "f2");
}

TEST_F(Animation, StringIndicesAppendToAnExistingAnimationOnly) {
    auto s = sprite({"walk0001", "walk0000", "walk0002", "walk3"});
    s->animation->addByStringIndices("w", "walk", {"0000"}, "");
    // The new indices go behind the {1} already there: "0002" adds 2, "3" adds 3 and "0000" adds 1
    // again.
    s->animation->appendByStringIndices("w", "walk", {"0002", "0004", "3", "0000"}, "");
    EXPECT_EQ(indices(s, "w"), (std::vector<rt::Int>{1, 2, 3, 1}));  // missing names are skipped, repeats repeat
    s->animation->appendByStringIndices("none", "walk", {"0000"}, "");
    EXPECT_EQ(s->animation->getByName("none"), nullptr);

    // By name the helper fills the caller's own list.
    rt::Dynamic list = rt::Dynamic::array();
    // The 7 put in beforehand shows that the helper appends to the list and does not replace it.
    list.arr()->push_back(rt::Dynamic(7));
    auto helper = s->animation->getFieldByName("byStringIndicesHelper");
    ASSERT_TRUE(helper.isFunction());
    rt::Dynamic names = rt::Dynamic::array();
    for (const char* n : {"0001", "x", "0000"}) names.arr()->push_back(rt::Dynamic(std::string(n)));
    // The arguments are the list to fill, the prefix, the string indices and the postfix. "x"
    // would need a frame named walkx, so only 0 and 1 join the 7.
    helper.fn()->call({list, rt::Dynamic(std::string("walk")), names, rt::Dynamic(std::string(""))});
    ASSERT_EQ(list.arr()->size(), 3u);
    EXPECT_EQ((*list.arr())[1].asInt(), 0);
    EXPECT_EQ((*list.arr())[2].asInt(), 1);
}

// A controller's callbacks are held only once set: an empty function set is none, a copy calls
// its own copy, and by name a callback reads back as a function that calls it.
TEST(HeldCallback, SetTestedCopiedAndReachedByName) {
    using Callback = zazovu::animation::FlxAnimationController::FinishCallback;
    int calls = 0;
    Callback callback;
    EXPECT_FALSE(callback);
    callback = std::function<void(std::optional<std::string>)>();
    EXPECT_FALSE(callback) << "an empty function is no callback";
    callback = [&calls](std::optional<std::string>) { ++calls; };
    ASSERT_TRUE(callback);
    Callback copy = callback;
    // Clearing the original must not reach the copy, which still adds to the same counter.
    callback = nullptr;
    EXPECT_FALSE(callback);
    ASSERT_TRUE(copy);
    copy(std::string("idle"));
    EXPECT_EQ(calls, 1);

    auto controller = rt::make<zazovu::animation::FlxAnimationController>(nullptr);
    controller->finishCallback = copy;
    const rt::Dynamic byName = controller->getFieldByName("finishCallback");
    ASSERT_TRUE(byName.fn());
    byName.fn()->call(std::vector<rt::Dynamic>{rt::Dynamic(std::string("idle"))});
    EXPECT_EQ(calls, 2);
    controller->setFieldByName("finishCallback", rt::Dynamic());
    EXPECT_FALSE(controller->finishCallback);
    // byName was read before the field was cleared and still has to reach the callback. It must
    // hold that callback itself: looking up the field at call time would now find only byName
    // again.
    controller->setFieldByName("finishCallback", byName);
    controller->fireFinishCallback(std::string("idle"));
    EXPECT_EQ(calls, 3);
}
