// Sprites of one sheet taking one set of animation definitions: each plays as if it had added
// the animations itself, and an edit of one sprite's animation stays that sprite's.
#include <functional>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/animation/FlxAnimationSet.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxRandom.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::animation::FlxAnimationSet;
using zazovu::graphics::frames::FlxAtlasFrames;

namespace {

// Each test starts with a packed sheet of six 2 x 2 frames. adding() gives the sprite to compare
// with, taking() a sprite that uses a shared set, and shown() turns either into a list of frame
// indices.
class SharedAnimations : public spritetest::CacheTest {
protected:
    rt::Ref<zazovu::graphics::frames::FlxFramesCollection> sheet;

    void SetUp() override {
        spritetest::CacheTest::SetUp();
        if (!FlxG::random) FlxG::random = rt::make<zazovu::math::FlxRandom>();
        // The order matters, since the indices in the tests are places in this list: walk0002 is
        // 0, walk0000 is 1, walk0001 is 2, jump0000 is 3, jump0001 is 4 and still is 5.
        // addByPrefix orders the walk frames by their number, so walk plays {1, 2, 0}.
        const char* names[] = {"walk0002", "walk0000", "walk0001", "jump0000", "jump0001", "still"};
        std::string text;
        for (size_t i = 0; i < std::size(names); ++i) text += std::string(names[i]) + " = " + std::to_string(2 * i) + " 0 2 2\n";
        sheet = FlxAtlasFrames::fromSpriteSheetPacker(bitmap(2 * static_cast<rt::Int>(std::size(names)), 2), text);
    }
    // A sprite of the sheet that adds its animations itself, as every sprite did before sets.
    rt::Ref<FlxSprite> adding() const {
        auto s = rt::make<FlxSprite>();
        s->set_frames(sheet);
        // At 10 frames a second a walk frame lasts 0.1 s, so an update of 0.11 s moves it on by
        // one. jump runs at 5 a second, does not loop and is flipped in x; its frames last 0.2 s,
        // so the first such update leaves it where it is.
        s->animation->addByPrefix("walk", "walk", 10);
        s->animation->addByPrefix("jump", "jump", 5, false, true);
        s->animation->add("still", {5});
        return s;
    }
    rt::Ref<FlxSprite> taking(const std::shared_ptr<const FlxAnimationSet>& set) const {
        auto s = rt::make<FlxSprite>();
        s->set_frames(sheet);
        // A set holds frame indices, so the sprite's frames have to be the ones it was made of,
        // and they have to be in place before this check.
        EXPECT_TRUE(set->isFor(s->frames));
        s->animation->useShared(set);
        return s;
    }
    // The frame indices shown while `name` plays for `steps` updates of `elapsed`.
    static std::vector<rt::Int> shown(FlxSprite& s, const std::string& name, int steps, double elapsed) {
        // Forced, so that a run starts over even when this animation is already the current one.
        s.animation->play(name, true);
        // The frame shown right after the play counts too, so the list has steps + 1 entries.
        std::vector<rt::Int> seen{s.animation->frameIndex};
        for (int i = 0; i < steps; ++i) {
            s.update(elapsed);
            seen.push_back(s.animation->frameIndex);
        }
        return seen;
    }
};

}  // namespace

TEST_F(SharedAnimations, ASpriteTakingTheSetPlaysWhatAddingWouldHave) {
    auto own = adding();
    auto set = own->animation->share();
    ASSERT_TRUE(set);
    auto shared = taking(set);
    // At 0.11 s an update, walk goes round its 3 frames more than twice in 7 updates, and jump
    // gets 0.44 s, more than its two frames of 0.2 s last, so both looping and ending are
    // compared.
    for (auto [name, steps] : {std::pair<const char*, int>{"walk", 7}, {"jump", 4}, {"still", 2}}) {
        EXPECT_EQ(shown(*shared, name, steps, 0.11), shown(*own, name, steps, 0.11)) << name;
        EXPECT_EQ(shared->animation->get_finished(), own->animation->get_finished()) << name;
        EXPECT_EQ(shared->checkFlipX(), own->checkFlipX()) << name;
    }
    // Fixed numbers besides the comparison, so that two sprites wrong in the same way do not pass:
    // walk starts at 1, goes on to 2 and 0, and comes round to 1.
    EXPECT_EQ(shown(*shared, "walk", 3, 0.11), (std::vector<rt::Int>{1, 2, 0, 1}));
    EXPECT_EQ(shared->animation->getByName("none"), nullptr);
}

TEST_F(SharedAnimations, AnEditStaysWithTheSpriteThatMadeIt) {
    // The sprite made by adding() is let go at the end of this statement; the set is held by its
    // own shared_ptr and has to stand without it.
    auto set = adding()->animation->share();
    auto first = taking(set), second = taking(set);
    first->animation->play("walk");
    auto edited = first->animation->getByName("walk");
    // The edits go through a setter, a plain field, the controller's append and, further down,
    // writes by name. getByName must therefore hand out an object that belongs to this sprite
    // alone.
    edited->set_frameRate(2);
    edited->flipY = true;
    first->animation->append("walk", {5});
    first->animation->getByName("jump")->setFieldByName("looped", rt::Dynamic(true));
    first->animation->getByName("still")->setFieldByName("frames", rt::toDynamic(std::vector<rt::Int>{4, 3}));
    // Looked up again after the edits, so the sprite must have kept the objects it handed out and
    // not made new ones from the set.
    EXPECT_EQ(first->animation->getByName("walk")->frames, (std::vector<rt::Int>{1, 2, 0, 5}));
    EXPECT_EQ(first->animation->getByName("still")->frames, (std::vector<rt::Int>{4, 3}));

    auto other = second->animation->getByName("walk");
    ASSERT_TRUE(other);
    EXPECT_NE(other, edited);
    EXPECT_EQ(other->frames, (std::vector<rt::Int>{1, 2, 0}));
    EXPECT_EQ(other->frameRate, 10);
    EXPECT_FALSE(other->flipY);
    EXPECT_FALSE(second->animation->getByName("jump")->looped);
    EXPECT_EQ(second->animation->getByName("still")->frames, (std::vector<rt::Int>{5}));
    // Nor does the set change, for the sprites that take it later.
    EXPECT_EQ(set->find("walk")->frames, (std::vector<rt::Int>{1, 2, 0}));
    EXPECT_EQ(shown(*taking(set), "walk", 3, 0.11), (std::vector<rt::Int>{1, 2, 0, 1}));
    // Playing state is each sprite's: the first is paused mid-walk, the second never began.
    first->animation->pause();
    EXPECT_TRUE(first->animation->get_paused());
    EXPECT_FALSE(second->animation->get_curAnim());
}

TEST_F(SharedAnimations, OperationsOnEveryAnimationSeeTheSharedOnes) {
    auto set = adding()->animation->share();

    auto removed = taking(set);
    // The set is const and shared, so the removed name has to stay hidden on this sprite alone,
    // while walk still comes out of the set.
    removed->animation->remove("jump");
    EXPECT_EQ(removed->animation->getByName("jump"), nullptr);
    EXPECT_TRUE(removed->animation->getByName("walk"));

    auto replaced = taking(set);
    replaced->animation->add("walk", {3, 4}, 6);
    EXPECT_EQ(replaced->animation->getByName("walk")->frames, (std::vector<rt::Int>{3, 4}));
    // Sharing from a sprite that itself took a set joins both sources: its own walk, {3, 4}, wins
    // over the set's, and jump comes from the first set. That jump reads {3, 4} as well is a
    // coincidence: those are the places of its frames in the sheet.
    auto again = replaced->animation->share();
    EXPECT_EQ(again->find("walk")->frames, (std::vector<rt::Int>{3, 4}));
    EXPECT_EQ(again->find("jump")->frames, (std::vector<rt::Int>{3, 4}));

    auto byName = taking(set);
    // Nothing has been played or looked up on this sprite, yet the map read by name has to show
    // all three animations. The objects in it have to be the ones getByName gives, so that a
    // change through either route reaches the same animation.
    auto listed = byName->animation->getFieldByName("_animations").stringMap();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->entries().size(), 3u);
    EXPECT_EQ(listed->get("still").object(), byName->animation->getByName("still"));

    auto copy = rt::make<FlxSprite>();
    copy->loadGraphicFromSprite(taking(set));
    EXPECT_EQ(copy->animation->getByName("jump")->frames, (std::vector<rt::Int>{3, 4}));
    EXPECT_TRUE(copy->animation->getByName("jump")->flipX);

    // New frames keeping the animations keep the shared ones too; new frames alone drop them.
    auto kept = taking(set);
    // The new sheet has six frames too, so the indices 0 to 5 still exist, and the second
    // argument, true, keeps the animations. set_frames below drops them, even though it puts back
    // the very sheet the set was made for.
    kept->setFrames(FlxAtlasFrames::fromSpriteSheetPacker(
                        bitmap(12, 2), "a = 0 0 2 2\nb = 2 0 2 2\nc = 4 0 2 2\nd = 6 0 2 2\ne = 8 0 2 2\nf = 10 0 2 2\n"),
                    true);
    EXPECT_EQ(kept->animation->getByName("walk")->frames, (std::vector<rt::Int>{1, 2, 0}));
    kept->set_frames(sheet);
    EXPECT_EQ(kept->animation->getByName("walk"), nullptr);
    auto cleared = taking(set);
    cleared->animation->clearAnimations();
    EXPECT_EQ(cleared->animation->getByName("still"), nullptr);
}

TEST_F(SharedAnimations, ASetIsOnlyForTheFramesItWasMadeOf) {
    auto maker = adding();
    auto set = maker->animation->share();
    EXPECT_TRUE(set->isFor(sheet));
    // The names match two of the walk frames, but these are other frames, so the set must refuse
    // them.
    EXPECT_FALSE(set->isFor(FlxAtlasFrames::fromSpriteSheetPacker(bitmap(4, 2), "walk0000 = 0 0 2 2\nwalk0001 = 2 0 2 2\n")));
    EXPECT_FALSE(set->isFor(nullptr));
    EXPECT_FALSE(rt::make<FlxSprite>()->animation->share()) << "no frames, no set";
}

// A sprite of the set that plays one animation after another keeps one animation object when
// nothing has touched the one it leaves (a note's trail piece: scroll, end, piece), and reads
// by name, animation by animation, as a sprite that added and kept each one does.
TEST_F(SharedAnimations, StepsThroughTheSetReadAsThoughEachAnimationWereKept) {
    auto set = adding()->animation->share();
    struct Step {
        const char* play;
        double update;  // seconds of update after it; negative: hold the animation from then on
        bool reversed = false;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        size_t kept;  // the animations the sharing sprite holds at the end
    };
    // An animation that was only played can give its object to the next one, so plain steps end
    // with 1. An update, a reversed play or an outside reference makes it one to keep. In the
    // third case walk stays because of its 0.11 s, while jump and still take turns with one more
    // object, which makes 2.
    const std::vector<Case> cases = {
        {"plain steps", {{"walk", 0}, {"jump", 0}, {"still", 0}}, 1},
        {"back to one left", {{"walk", 0}, {"still", 0}, {"walk", 0}, {"jump", 0}}, 1},
        {"an updated one is kept", {{"walk", 0.11}, {"jump", 0}, {"still", 0}}, 2},
        {"a reversed one is kept", {{"jump", 0, true}, {"walk", 0}}, 2},
        {"a held one is kept", {{"walk", -1}, {"jump", 0}, {"still", 0}}, 2},
    };
    const char* names[] = {"walk", "jump", "still"};
    for (const auto& c : cases) {
        auto own = adding(), shared = taking(set);
        std::vector<rt::Ref<zazovu::animation::FlxAnimation>> held;
        for (const auto& step : c.steps)
            for (FlxSprite* s : {own.get(), shared.get()}) {
                s->animation->play(std::string(step.play), false, step.reversed);
                if (step.update > 0) s->update(step.update);
                // The reference is taken on the sharing sprite only, since its object is the one
                // that could be reused for the next animation.
                if (step.update < 0 && s == shared.get()) held.push_back(s->animation->get_curAnim());
            }
        // Counted before the lookups below, because getByName gives the sprite an object for the
        // name it is asked for and would raise the number.
        EXPECT_EQ(shared->animation->_animations.size(), c.kept) << c.what;
        EXPECT_EQ(shared->animation->frameIndex, own->animation->frameIndex) << c.what;
        EXPECT_EQ(shared->animation->get_name(), own->animation->get_name()) << c.what;
        for (const char* name : names) {
            auto a = shared->animation->getByName(name), b = own->animation->getByName(name);
            ASSERT_TRUE(a && b) << c.what << ": " << name;
            // Timer, delay and flags are compared too: an animation whose object went on to the
            // next one has to read like one that was played and then left, not just show the same
            // frames.
            EXPECT_EQ(
                std::tuple(a->curFrame, a->curIndex, a->finished, a->paused, a->reversed, a->_frameTimer, a->delay, a->frames, a->name),
                std::tuple(b->curFrame, b->curIndex, b->finished, b->paused, b->reversed, b->_frameTimer, b->delay, b->frames, b->name))
                << c.what << ": " << name;
        }
        for (const auto& a : held) EXPECT_EQ(shared->animation->getByName(*a->name), a) << c.what << ": the held one is the sprite's";
        // Played again from where they stand, both show the same frames.
        for (const char* name : names) EXPECT_EQ(shown(*shared, name, 3, 0.11), shown(*own, name, 3, 0.11)) << c.what << ": " << name;
    }
}

namespace {

// A kind that makes the animation it plays from a set only when it is first used, as a chart's
// notes do.
class MadeWhenUsed : public FlxSprite {
public:
    // The class has no other member, so this constant alone sets it apart from a plain FlxSprite
    // in the tests below.
    static constexpr PartsRoom partsRoom{.animations = 0, .animationWhenUsed = true};
};

// What a sprite shows and what is read of its animations, in C++ and by name, one line each.
// The reads that need no animation come first: while the current one waits to be made they
// must answer without making it.
std::vector<std::string> readings(FlxSprite& s, const std::vector<std::string>& calls) {
    // The state is written as text, so that two sprites can be compared line by line and a
    // mismatch names the value. The order of the reads is part of the check, because a read that
    // needs the object ends the waiting.
    std::vector<std::string> seen;
    auto line = [&](const std::string& what, const rt::Dynamic& value) { seen.push_back(what + " = " + value.toString()); };
    auto& a = *s.animation;
    line("frameIndex", rt::Dynamic(a.frameIndex));
    line("frame", s.frame && s.frame->name ? rt::Dynamic(*s.frame->name) : rt::Dynamic());
    line("dirty", rt::Dynamic(s.dirty));
    line("checkFlipX", rt::Dynamic(s.checkFlipX()));
    line("checkFlipY", rt::Dynamic(s.checkFlipY()));
    line("name", a.get_name() ? rt::Dynamic(*a.get_name()) : rt::Dynamic());
    line("finished", rt::Dynamic(a.get_finished()));
    line("paused", rt::Dynamic(a.get_paused()));
    for (const char* field : {"name", "finished", "paused", "frameIndex", "frameName"})
        line(std::string("by name ") + field, a.getFieldByName(field));
    // Copied before get_curAnim, so these are the calls made during the steps and the reads above;
    // later ones are compared at the end of the test.
    for (const auto& call : calls) seen.push_back("callback " + call);
    // This read makes an animation that is still waiting; it gives null when there is no current
    // one.
    auto current = a.get_curAnim();
    line("curAnim", rt::Dynamic(current != nullptr));
    if (current) {
        for (const char* field : {"name", "curFrame", "curIndex", "finished", "paused", "reversed", "_frameTimer", "delay", "frameRate",
                                  "looped", "flipX", "flipY", "frames"})
            line(std::string("curAnim.") + field, current->getFieldByName(field));
        EXPECT_EQ(a.getFieldByName("curAnim").object(), current);
        EXPECT_EQ(a.getFieldByName("_curAnim").object(), current);
        // Written down and not asserted: whether the current animation is listed depends on the
        // steps, and the two sprites only have to agree on it.
        line("curAnim listed", rt::Dynamic(current->name && a.getByName(*current->name) == current));
    }
    for (const char* name : {"walk", "jump", "still", "held"}) {
        auto anim = a.getByName(name);
        if (!anim) {
            seen.push_back(std::string(name) + ": none");
            continue;
        }
        for (const char* field : {"curFrame", "curIndex", "finished", "paused", "reversed", "_frameTimer", "frames"})
            line(std::string(name) + "." + field, anim->getFieldByName(field));
    }
    return seen;
}

}  // namespace

// A sprite of a kind that makes its current animation when first used answers, shows and calls
// back, whatever is done to it, exactly as a sprite that made it at the play; it makes nothing
// while only played and switched, or read where the definition answers.
TEST_F(SharedAnimations, AnAnimationMadeWhenUsedActsAsOneMadeAtThePlay) {
    auto adder = adding();
    adder->animation->add("held", {4}, 0);  // a rate of 0: finished as soon as played
    auto set = adder->animation->share();
    using Steps = std::function<void(FlxSprite&, std::vector<std::string>&)>;
    // The steps run once on each of the two sprites, each time with a separate list of calls, so
    // they must not carry anything over from one run to the next.
    struct Case {
        const char* what;
        Steps steps;
        bool pendingAfter;  // whether the sprite made when used has still made nothing
    };
    // Makes a callback that writes each call as one line of name, frame and index; the first frame
    // of walk would read "walk 0 1". It holds a reference to the list, so the list has to exist
    // for as long as the sprite may call back.
    auto record = [](std::vector<std::string>& calls) {
        return [&calls](std::optional<std::string> name, rt::Int frame, rt::Int index) {
            calls.push_back(name.value_or("null") + " " + std::to_string(frame) + " " + std::to_string(index));
        };
    };
    // The returned step copies its arguments, so it can be stored in the table and run long after
    // this call is over.
    auto play = [](const char* name, bool force = false, bool reversed = false, rt::Int frame = 0) {
        return [=](FlxSprite& s, std::vector<std::string>&) { s.animation->play(std::string(name), force, reversed, frame); };
    };
    auto then = [](std::vector<Steps> steps) {
        return [steps](FlxSprite& s, std::vector<std::string>& calls) {
            for (const auto& step : steps) step(s, calls);
        };
    };
    const Steps reportEnds = [](FlxSprite& s, std::vector<std::string>& calls) {
        s.animation->finishCallback = [&calls](std::optional<std::string> name) { calls.push_back("finished " + name.value_or("null")); };
    };
    auto act = [](std::function<void(FlxSprite&)> f) { return [f](FlxSprite& s, std::vector<std::string>&) { f(s); }; };
    // The last value tells whether the definition alone can still answer. Plain, switched and
    // forced plays from frame 0 leave the animation waiting, even after set_frameIndex(3). A
    // reversed play, a start at frame 1, an update, a pause or asking for the current animation
    // needs the object. So does a callback set before the play, and an end report with a rate of
    // 0, since that animation ends at the play itself. The value is also false when there is no
    // current animation to wait for, as with nothing played or after a clear.
    const std::vector<Case> cases = {
        {"nothing played", act([](FlxSprite&) {}), false},
        {"played", play("walk"), true},
        {"a flipped one played", play("jump"), true},
        {"switched through three", then({play("walk"), play("jump"), play("still")}), true},
        {"switched back", then({play("walk"), play("jump"), play("walk")}), true},
        {"played again, then forced", then({play("walk"), play("walk"), play("walk", true)}), true},
        {"flipped one played again", then({play("jump"), act([](FlxSprite& s) { s.dirty = false; }), play("jump")}), true},
        {"a rate of 0 played twice", then({play("held"), play("held")}), true},
        {"played reversed", play("walk", false, true), false},
        {"played from frame 1", play("walk", false, false, 1), false},
        {"switched to a reversed one", then({play("walk"), play("jump", false, true)}), false},
        {"updated", then({play("walk"), act([](FlxSprite& s) { for (int i = 0; i < 4; ++i) s.update(0.11); })}), false},
        {"switched, then updated", then({play("walk"), play("jump"), act([](FlxSprite& s) { s.update(0.21); })}), false},
        {"updated, then switched", then({play("walk"), act([](FlxSprite& s) { s.update(0.11); }), play("still")}), false},
        {"stopped", then({play("walk"), act([](FlxSprite& s) { s.animation->stop(); })}), false},
        {"paused, then played again", then({play("walk"), act([](FlxSprite& s) { s.animation->pause(); }), play("walk")}), false},
        {"paused by name", then({play("walk"), act([](FlxSprite& s) { s.animation->setFieldByName("paused", rt::Dynamic(true)); })}), false},
        {"finished by name", then({play("walk"), act([](FlxSprite& s) { s.animation->setFieldByName("finished", rt::Dynamic(true)); })}), false},
        {"not finished by name", then({play("walk"), act([](FlxSprite& s) { s.animation->set_finished(false); })}), true},
        {"reset", then({play("jump"), act([](FlxSprite& s) { s.animation->reset(); })}), false},
        {"finished", then({play("walk"), act([](FlxSprite& s) { s.animation->finish(); })}), false},
        {"reversed", then({play("walk"), act([](FlxSprite& s) { s.animation->reverse(); })}), false},
        {"resumed", then({play("walk"), act([](FlxSprite& s) { s.animation->resume(); })}), false},
        {"stopped by playing none", then({play("walk"), act([](FlxSprite& s) { s.animation->play(std::nullopt); })}), false},
        {"the playing one asked for", then({play("jump"), act([](FlxSprite& s) { s.animation->getByName("jump")->set_frameRate(50); }),
                                            act([](FlxSprite& s) { s.update(0.05); })}), false},
        {"another one asked for", then({play("walk"), act([](FlxSprite& s) { s.animation->getByName("jump")->flipY = true; }), play("jump")}),
         false},
        {"another one asked for, the playing one kept", then({play("walk"), act([](FlxSprite& s) { s.animation->getByName("still"); })}), true},
        {"its frame changed", then({play("walk"), act([](FlxSprite& s) { s.animation->set_frameIndex(3); })}), true},
        {"its frame changed, played again", then({play("walk"), act([](FlxSprite& s) { s.animation->set_frameIndex(3); }), play("walk")}), true},
        {"its frame changed, played again forced",
         then({play("walk"), act([](FlxSprite& s) { s.animation->set_frameIndex(3); }), play("walk", true)}), true},
        {"a frame shown by name", then({play("walk"), act([](FlxSprite& s) { s.animation->set_frameName("still"); })}), false},
        {"played by name", act([](FlxSprite& s) { s.animation->setFieldByName("name", rt::Dynamic(std::string("still"))); }), true},
        {"replaced by another made one", then({play("walk"), act([](FlxSprite& s) { s.animation->set_curAnim(s.animation->getByName("still")); })}),
         false},
        {"current cleared by name", then({play("walk"), act([](FlxSprite& s) { s.animation->setFieldByName("_curAnim", rt::Dynamic()); })}), false},
        {"the playing one added again", then({play("walk"), act([](FlxSprite& s) { s.animation->add("walk", {3, 4}, 6); }), play("walk")}),
         false},
        {"the playing one added again, then asked for", then({play("walk"), [](FlxSprite& s, std::vector<std::string>& calls) {
                                                                  // Replaces the definition of the playing animation
                                                                  // while it may still be waiting; the lookup that
                                                                  // follows has to give the new frames {3, 4}, not
                                                                  // those of the set.
                                                                  s.animation->add("walk", {3, 4}, 6);
                                                                  // The list of calls also takes values read in the
                                                                  // middle of the steps, so that they are compared
                                                                  // between the two sprites.
                                                                  calls.push_back(rt::toDynamic(s.animation->getByName("walk")->frames).toString());
                                                              }}),
         false},
        {"the playing one removed", then({play("walk"), act([](FlxSprite& s) { s.animation->remove("walk"); })}), false},
        {"another one removed", then({play("walk"), act([](FlxSprite& s) { s.animation->remove("jump"); })}), false},
        {"all owned", then({play("jump"), act([](FlxSprite& s) { s.animation->ownAll(); })}), false},
        {"the list written by name",
         then({play("walk"), act([](FlxSprite& s) { s.animation->setFieldByName("_animations", rt::Dynamic(std::make_shared<rt::StringMap>())); })}),
         false},
        {"new frames keeping the animations", then({play("jump"), act([](FlxSprite& s) {
                                                        s.setFrames(FlxAtlasFrames::fromSpriteSheetPacker(
                                                            bitmap(12, 2), "a = 0 0 2 2\nb = 2 0 2 2\nc = 4 0 2 2\nd = 6 0 2 2\ne = 8 0 2 2\nf = 10 0 2 2\n"));
                                                    })}),
         false},
        {"copied from a sprite that made its own", act([this](FlxSprite& s) {
             // The source sprite lives only for this step, so what is copied from it has to stand
             // without it when the readings are taken.
             auto source = adding();
             source->animation->play("jump");
             s.animation->copyFrom(source->animation);
         }),
         false},
        {"cleared", then({play("walk"), act([](FlxSprite& s) { s.animation->clearAnimations(); })}), false},
        {"destroyed", then({play("walk"), act([](FlxSprite& s) { s.animation->destroy(); })}), false},
        {"a callback set after the play, then updated",
         then({play("walk"), [&](FlxSprite& s, std::vector<std::string>& calls) { s.animation->callback = record(calls); },
               act([](FlxSprite& s) { s.update(0.11); })}),
         false},
        {"a callback set after the play, then a frame shown",
         then({play("jump"), [&](FlxSprite& s, std::vector<std::string>& calls) { s.animation->callback = record(calls); },
               act([](FlxSprite& s) { s.animation->set_frameIndex(2); }),
               act([](FlxSprite& s) { s.animation->fireCallback(); })}),
         true},
        {"a callback set before the play",
         then({[&](FlxSprite& s, std::vector<std::string>& calls) { s.animation->callback = record(calls); }, play("walk"), play("jump")}), false},
        {"an end report set before a rate of 0", then({reportEnds, play("held"), play("walk")}), false},
        {"an end report set before a rate over 0", then({reportEnds, play("walk"), play("jump")}), true},
        {"copied into another sprite", then({play("jump"), [](FlxSprite& s, std::vector<std::string>& calls) {
                                                 // Copying has to read the waiting animation without
                                                 // making it, as the source is still expected to be
                                                 // pending afterwards.
                                                 auto copy = rt::make<FlxSprite>();
                                                 copy->loadGraphicFromSprite(s.self<FlxSprite>());
                                                 auto current = copy->animation->get_curAnim();
                                                 // The copy is let go after the step, so its state is
                                                 // written down here; -1 stands for a copy with no
                                                 // current animation.
                                                 calls.push_back("copy " + copy->animation->get_name().value_or("null") + " " +
                                                                 std::to_string(copy->animation->frameIndex) + " " +
                                                                 std::to_string(current ? current->curFrame : -1));
                                             }}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sprites take the same set and differ only in their kind, so a difference in the
        // readings comes from when the animation is made.
        auto eager = taking(set);
        auto lazy = rt::make<MadeWhenUsed>();
        lazy->set_frames(sheet);
        lazy->animation->useShared(set);
        std::vector<std::string> eagerCalls, lazyCalls;
        // Cleared after the setup, so that the flag read later shows whether the steps themselves
        // marked the sprite dirty.
        for (auto* s : {eager.get(), static_cast<FlxSprite*>(lazy.get())}) s->dirty = false;
        c.steps(*eager, eagerCalls);
        c.steps(*lazy, lazyCalls);
        EXPECT_FALSE(eager->animation->currentPending());
        EXPECT_EQ(lazy->animation->currentPending(), c.pendingAfter);
        if (c.pendingAfter) {
            // The name is already answered from the definition, while the sprite's own map has no
            // object under it.
            EXPECT_FALSE(lazy->animation->_animations.contains(*lazy->animation->get_name())) << "not made yet";
        }
        const auto lazyRead = readings(*lazy, lazyCalls);
        EXPECT_EQ(lazyRead, readings(*eager, eagerCalls));
        EXPECT_FALSE(lazy->animation->currentPending()) << "made by the reads that need it";
        // From there both go on alike: every animation played, with updates between.
        for (const char* name : {"walk", "jump", "still", "held"}) {
            // The same two sprites go on from here, so what the steps left behind, such as an
            // edited rate or a removed name, is carried into the comparison.
            EXPECT_EQ(shown(*lazy, name, 3, 0.11), shown(*eager, name, 3, 0.11)) << name;
            EXPECT_EQ(lazy->animation->get_finished(), eager->animation->get_finished()) << name;
        }
        // Compared once more, because callbacks set in the steps can also fire during the plays
        // above.
        EXPECT_EQ(lazyCalls, eagerCalls);
    }
}

// Animations kept ahead (FlxAnimationController::keepAnimations) go round: a sprite that makes
// its animation when used takes one, and hands it back, as it was made, when it is destroyed or
// freed and nobody else holds it; one held elsewhere stays with its holder. The store keeps no
// more than it was asked to, and a sprite that makes its animations at once takes none.
TEST_F(SharedAnimations, KeptAnimationsGoRoundAndAHeldOneStaysWithItsHolder) {
    using zazovu::animation::FlxAnimationController;
    auto set = adding()->animation->share();
    // The update after the play is what makes the animation, so a sprite from here takes one from
    // the store if one is ready. 0.11 s moves walk to its second frame and leaves jump on its
    // first.
    auto used = [&](const char* name) {
        auto s = rt::make<MadeWhenUsed>();
        s->set_frames(sheet);
        s->animation->useShared(set);
        s->animation->play(std::string(name));
        s->update(0.11);
        return s;
    };
    FlxAnimationController::keepAnimations(2, 4);
    ASSERT_EQ(FlxAnimationController::animationsReady(), 2u);
    auto eager = taking(set);
    eager->animation->play(std::string("walk"));
    eager->update(0.11);
    EXPECT_EQ(FlxAnimationController::animationsReady(), 2u) << "an eager sprite takes none";

    auto user = used("walk");
    EXPECT_EQ(FlxAnimationController::animationsReady(), 1u);
    // A plain pointer, because a Ref would count as another holder and keep the animation from
    // going back. It is only compared, never followed.
    const auto* taken = user->animation->madeCurrent().get();
    // The first pass destroys the sprite and then lets it go, the second only lets it go; either
    // way the animation has to return. The second pass works on the sprite that the first one left
    // in user.
    for (bool destroyFirst : {true, false}) {
        SCOPED_TRACE(destroyFirst ? "destroyed" : "freed");
        // An edit that must not survive the return: the next user is checked for flipY being
        // false. The reference from get_curAnim ends with this statement, so it is no holder when
        // the sprite goes.
        user->animation->get_curAnim()->flipY = true;
        if (destroyFirst) user->destroy();
        user = nullptr;
        EXPECT_EQ(FlxAnimationController::animationsReady(), 2u) << "it went back";
        // Two are ready, and the one handed back last is expected to be taken first, as the
        // pointer check shows. Playing jump here shows that parent, name, frames and flips are set
        // anew for the next user.
        user = used("jump");
        // Goes out of scope at the end of the pass; held any longer, it would keep the animation
        // out of the store in the next one.
        auto current = user->animation->get_curAnim();
        EXPECT_EQ(current.get(), taken) << "and is taken again";
        EXPECT_EQ(current->parent.get(), user->animation.get());
        EXPECT_EQ(current->name, "jump");
        EXPECT_EQ(current->frames, set->find("jump")->frames);
        EXPECT_FALSE(current->flipY) << "made anew for the definition";
        EXPECT_TRUE(current->flipX);
        EXPECT_EQ(user->animation->_animations.size(), 1u);
        EXPECT_EQ(user->animation->getByName("jump"), current);
        EXPECT_EQ(current->curFrame, 0);
        // One update of 0.11 s is shorter than jump's 0.2 s a frame, so it still shows its first
        // frame, jump0000 at place 3.
        EXPECT_EQ(user->animation->frameIndex, 3);
    }

    // One held elsewhere (by a script, a trail) stays out of the store.
    rt::Ref<zazovu::animation::FlxAnimation> held = user->animation->get_curAnim();
    user->destroy();
    user = nullptr;
    EXPECT_EQ(FlxAnimationController::animationsReady(), 1u);
    std::vector<rt::Ref<MadeWhenUsed>> others;
    // Only one is ready for these three sprites: the first takes it and the others get new ones,
    // so an empty store is no failure and the count stops at 0.
    for (int i = 0; i < 3; ++i) {
        others.push_back(used("still"));
        EXPECT_NE(others.back()->animation->madeCurrent(), held);
    }
    EXPECT_EQ(FlxAnimationController::animationsReady(), 0u);
    EXPECT_TRUE(held->frames.empty() && !held->name) << "the holder's is left as its controller's destroy left it";
    // A sprite that never made its animation gives nothing back.
    auto pending = rt::make<MadeWhenUsed>();
    pending->set_frames(sheet);
    pending->animation->useShared(set);
    pending->animation->play(std::string("walk"));
    // Played but never updated, so there is no object to hand back, and the count stays at 0
    // although the store has room for two.
    pending->destroy();
    EXPECT_EQ(FlxAnimationController::animationsReady(), 0u);
    // Three animations come free here, but only two are kept.
    others.clear();
    EXPECT_EQ(FlxAnimationController::animationsReady(), 2u) << "the store keeps no more than it was asked to";
    // The store is reached through static calls and does not belong to a sprite, so it is emptied
    // here and later tests do not start with animations left from this one.
    FlxAnimationController::keepAnimations(0);
    EXPECT_EQ(FlxAnimationController::animationsReady(), 0u);
}
