/*
 * Drives a tween manager by hand, one update per simulated frame, and checks when tweens report,
 * finish and leave its list. The fixture makes that manager the global one, so tweens made through
 * the static factories advance with the same update calls. Callbacks write to the shared journal,
 * and its order is what the timing tests compare. Elapsed times are chosen against the durations,
 * so a test decides exactly which frame ends a tween.
 */
#include <gtest/gtest.h>

#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/tweens/misc/VarTween.h"
#include "tests/engine_tweens/TweenFixture.h"
#include "tests/support/Failures.h"

using namespace tweentest;
using Strings = std::vector<std::string>;
using testsupport::failureOf;

using TweenManager = TweenTest;

namespace {
// A number tween whose function notes every update it gets.
rt::Ref<NumTween> noted(FlxTweenManager& manager, std::vector<std::string>& journal, const std::string& name, rt::Float duration,
                        TweenOptions options = {}) {
    // Overwrites an onComplete passed in the options; other callbacks are kept. The journal is
    // captured by reference and must outlive the tween, while the name is copied.
    options.onComplete = [&journal, name](rt::Ref<FlxTween>) { journal.push_back(name + " complete"); };
    return manager.num(0, 1, duration, options, [&journal, name](rt::Float) { journal.push_back(name); });
}
}  // namespace

// Both tweens reach their end in the same frame, yet neither completion comes between the two
// updates. The manager finishes tweens after its walk over the list, so a completion callback sees
// the other tweens already advanced.
TEST_F(TweenManager, EveryTweenIsUpdatedBeforeAnyFinishes) {
    noted(*manager, journal, "a", 0.5);
    noted(*manager, journal, "b", 0.5);
    manager->update(0.5);
    EXPECT_EQ(journal, (Strings{"a", "b", "a complete", "b complete"}));
    EXPECT_TRUE(manager->_tweens->empty());
}

TEST_F(TweenManager, TweensMadeByCallbacksRunAccordingToWhenTheyWereMade) {
    // Made in onUpdate: appended and updated in the same pass.
    bool madeOne = false;
    // The flag lets the callback add a single tween, however many updates the outer one gets.
    run(1, {.onUpdate = [&](rt::Ref<FlxTween>) {
            if (!madeOne) noted(*manager, journal, "from update", 1);
            madeOne = true;
        }});
    manager->update(0.25);
    EXPECT_EQ(journal, (Strings{"from update"}));

    // Made in onComplete: appended, first updated in the next frame.
    manager->clear();
    journal.clear();
    // The tween ends exactly at 0.25, after the walk is over, so the one its callback adds misses
    // that frame. The list then holds one entry: the finished tween has left and the new one
    // waits.
    run(0.25, {.onComplete = [&](rt::Ref<FlxTween>) { noted(*manager, journal, "from complete", 1); }});
    manager->update(0.25);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->_tweens->size(), 1u);
    manager->update(0.25);
    EXPECT_EQ(journal, (Strings{"from complete"}));
}

// Removal fills the hole with the last entry instead of shifting the rest. From [a, b, c], a
// cancels itself at index 0 and the list becomes [c, b]; the walk goes on at index 1 with b, so c
// gets no update in this pass.
TEST_F(TweenManager, RemovalMovesTheLastTweenIntoTheGap) {
    // Declared before it is assigned because the callback captures it by reference to cancel its
    // own tween.
    rt::Ref<NumTween> a;
    a = run(1, {.onUpdate = [&](rt::Ref<FlxTween>) {
                journal.push_back("a");
                a->cancel();
            }});
    auto b = noted(*manager, journal, "b", 1);
    auto c = noted(*manager, journal, "c", 1);
    manager->update(0.25);
    // c took a's place, behind the walk: it waits for the next frame.
    EXPECT_EQ(journal, (Strings{"a", "b"}));
    EXPECT_EQ(*manager->_tweens, (std::vector<rt::Ref<FlxTween>>{c, b}));
}

TEST_F(TweenManager, AddAndRemoveRules) {
    EXPECT_EQ(manager->add(rt::Ref<FlxTween>()), nullptr);
    EXPECT_EQ(manager->remove(rt::Ref<FlxTween>()), nullptr);
    auto tween = rt::make<FlxTween>(TweenOptions{}, manager);
    tween->duration = 1;
    // The second argument starts the tween as it is added, which is why it is active right after.
    EXPECT_EQ(manager->add(tween, true), tween);
    EXPECT_TRUE(tween->active);
    manager->add(tween);  // listed twice: nothing checks
    EXPECT_EQ(manager->_tweens->size(), 2u);
    // Takes out one of the two entries and, with false, leaves the tween undestroyed: it is
    // inactive but still knows its manager.
    manager->remove(tween, false);
    EXPECT_EQ(manager->_tweens->size(), 1u);
    EXPECT_FALSE(tween->active);
    EXPECT_EQ(tween->manager.lock(), manager);  // not destroyed

    // A tween that is not listed is still deactivated and destroyed.
    auto stray = run(1);
    // Empties the list behind the manager's back, so the tween is still active while remove can no
    // longer find it.
    manager->_tweens->clear();
    manager->remove(stray);
    EXPECT_FALSE(stray->active);
    EXPECT_FALSE(stray->manager.lock());
}

// Completing jumps a one-shot tween to its end value and marks it finished, but leaves it listed.
// The next update, even by 0 seconds, reports its value once more and then calls onComplete. A
// looping tween has no last frame to jump to, so it stays at 0.
TEST_F(TweenManager, CompleteAllEndsOnlyTweensThatStop) {
    auto once = noted(*manager, journal, "once", 10);
    auto looping = noted(*manager, journal, "loop", 10, {.type = FlxTween::LOOPING});
    manager->completeAll();
    EXPECT_EQ(once->value, 1);
    EXPECT_TRUE(once->finished);
    EXPECT_FALSE(looping->finished);
    EXPECT_EQ(looping->value, 0);
    EXPECT_EQ(journal, (Strings{"once"}));  // onComplete waits for the manager
    manager->update(0);
    EXPECT_EQ(journal, (Strings{"once", "once", "loop", "once complete"}));
}

TEST_F(TweenManager, CancelTweensOfAnObjectOrOfNamedFields) {
    auto sprite = rt::make<zazovu::FlxSprite>();
    auto other = rt::make<zazovu::FlxSprite>();
    auto moving = manager->tween(sprite, rt::Dynamic::record({{"x", 10}}), 1);
    // A dotted path tweens a field of the sprite's scale point, and cancelling by the same path
    // from the sprite has to find it.
    auto scaling = manager->tween(sprite, rt::Dynamic::record({{"scale.x", 2}}), 1);
    auto elsewhere = manager->tween(other, rt::Dynamic::record({{"x", 10}}), 1);

    manager->cancelTweensOf(sprite, {"angle.x", "nothing.x"});  // a number and a missing member: no targets
    EXPECT_EQ(manager->_tweens->size(), 3u);

    manager->cancelTweensOf(sprite, {"scale.x"});
    EXPECT_FALSE(listed(scaling));
    EXPECT_TRUE(listed(moving));

    // Without field names the sprite's own tweens go, whatever they change; the other sprite's
    // tween on the same field stays.
    manager->cancelTweensOf(sprite);
    EXPECT_FALSE(listed(moving));
    EXPECT_TRUE(listed(elsewhere));

    EXPECT_EQ(failureOf([&] { manager->cancelTweensOf(nullptr); }), "Cannot cancel tween variables of an object that is null.");
    EXPECT_EQ(failureOf([&] { manager->completeTweensOf(nullptr); }), "Cannot cancel tween variables of an object that is null.");
}

TEST_F(TweenManager, CompleteTweensOfAnObject) {
    auto sprite = rt::make<zazovu::FlxSprite>(20, 0);
    manager->tween(sprite, rt::Dynamic::record({{"x", 100}}), 1, {.onComplete = [&](rt::Ref<FlxTween>) { journal.push_back("done"); }});
    // Moves x from 20 to 100 at once; the callback still waits for the manager's next update.
    manager->completeTweensOf(sprite, {"x"});
    EXPECT_EQ(sprite->x, 100);
    EXPECT_TRUE(journal.empty());
    manager->update(0);
    EXPECT_EQ(journal, (Strings{"done"}));
}

// Clearing is no completion: callbacks are dropped instead of called, and a chained tween is not
// started.
TEST_F(TweenManager, ClearDropsEveryTweenSilently) {
    auto a = noted(*manager, journal, "a", 1);
    auto b = noted(*manager, journal, "b", 1);
    auto next = run(1);
    a->then(next);
    manager->clear();
    EXPECT_TRUE(manager->_tweens->empty());
    EXPECT_FALSE(a->active);
    EXPECT_FALSE(a->onComplete);
    EXPECT_FALSE(next->active);  // the chain never started
    manager->update(1);
    EXPECT_TRUE(journal.empty());
}

// The manager empties itself on the signal. After destroy it no longer listens, so the second
// dispatch leaves the one remaining tween listed.
TEST_F(TweenManager, ThePreStateSwitchSignalClearsAndADestroyedManagerStopsListening) {
    noted(*manager, journal, "a", 1);
    zazovu::FlxG::signals->preStateSwitch->dispatch();
    EXPECT_TRUE(manager->_tweens->empty());

    noted(*manager, journal, "b", 1);
    manager->destroy();
    EXPECT_EQ(manager->_tweens->size(), 1u);  // destroying leaves the list alone
    zazovu::FlxG::signals->preStateSwitch->dispatch();
    EXPECT_EQ(manager->_tweens->size(), 1u);
}

TEST_F(TweenManager, ByNameFactoriesTakeOptionRecords) {
    const rt::ClassInfo& cls = FlxTween::staticClass();
    auto sprite = rt::make<zazovu::FlxSprite>(0, 0);
    rt::Int completions = 0;
    auto options = rt::Dynamic::record({{"onComplete", rt::Dynamic::function([&](const std::vector<rt::Dynamic>& args) {
                                             EXPECT_TRUE(FlxTween::staticClass().isInstance(args.at(0)));
                                             ++completions;
                                             return rt::Dynamic();
                                         })},
                                        {"ease", rt::ClassInfo::byName("zazovu.tweens.FlxEase")->getStaticByName("quadIn")}});
    // Arguments go by position: target, end values, duration, options. The tween lands in the
    // global manager, which the fixture set to this one.
    auto tween = cls.getStaticByName("tween")({sprite, rt::Dynamic::record({{"scale.x", 3}}), 1, options});
    ASSERT_TRUE(tween.as<FlxTween>());
    EXPECT_EQ(options.field("type").asInt(), FlxTween::ONESHOT);  // the caller's record got its type
    manager->update(0.5);
    // The scale goes from 1 to 3. Half the time gives an eased 0.5 * 0.5 = 0.25, so x is 1 + 2 *
    // 0.25 = 1.5.
    EXPECT_DOUBLE_EQ(sprite->scale->x, 1 + 2 * 0.25);  // quadIn of a half
    manager->update(0.5);
    EXPECT_EQ(sprite->scale->x, 3);
    EXPECT_EQ(completions, 1);

    // Starts outside the tween's range of 1 to 3, so a function that was not called would show.
    // Halfway the value is 2.
    rt::Float last = -1;
    auto number = cls.getStaticByName("num")({1, 3, 1, rt::Dynamic(), rt::Dynamic::function([&](const std::vector<rt::Dynamic>& args) {
                                                  last = args.at(0).asFloat();
                                                  return rt::Dynamic();
                                              })});
    manager->update(0.5);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(cls.getStaticByName("num")({1, 3}).as<FlxTween>()->duration, 1);  // the default duration
    EXPECT_EQ(cls.getStaticByName("PINGPONG").asInt(), 4);
}

// Scripts take tweens out of a loose list of their own by identity, as the manager does.
TEST_F(TweenManager, ByNameFastSpliceRemovesATweenByIdentity) {
    auto a = run(1), b = run(1), c = run(1);
    auto list = rt::Dynamic::array({a, b, c});
    // Changes the script's array in place: c takes a's slot, giving [c, b].
    rt::ClassInfo::byName("zazovu.util.FlxArrayUtil")->getStaticByName("fastSplice_zazovu_tweens_FlxTween")({list, a});
    EXPECT_EQ(*list.arr(), (rt::Array{c, b}));
    // A new tween equal in settings but not in the list removes nothing.
    rt::ClassInfo::byName("zazovu.util.FlxArrayUtil")->getStaticByName("fastSplice_zazovu_tweens_FlxTween")({list, run(1)});
    EXPECT_EQ(list.arr()->size(), 2u);
}
