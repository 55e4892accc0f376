// Sprites of one sheet taking one set of animation definitions: each plays as if it had added
// the animations itself, and an edit of one sprite's animation stays that sprite's.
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

class SharedAnimations : public spritetest::CacheTest {
protected:
    rt::Ref<zazovu::graphics::frames::FlxFramesCollection> sheet;

    void SetUp() override {
        spritetest::CacheTest::SetUp();
        if (!FlxG::random) FlxG::random = rt::make<zazovu::math::FlxRandom>();
        const char* names[] = {"walk0002", "walk0000", "walk0001", "jump0000", "jump0001", "still"};
        std::string text;
        for (size_t i = 0; i < std::size(names); ++i) text += std::string(names[i]) + " = " + std::to_string(2 * i) + " 0 2 2\n";
        sheet = FlxAtlasFrames::fromSpriteSheetPacker(bitmap(2 * static_cast<rt::Int>(std::size(names)), 2), text);
    }
    // A sprite of the sheet that adds its animations itself, as every sprite did before sets.
    rt::Ref<FlxSprite> adding() const {
        auto s = rt::make<FlxSprite>();
        s->set_frames(sheet);
        s->animation->addByPrefix("walk", "walk", 10);
        s->animation->addByPrefix("jump", "jump", 5, false, true);
        s->animation->add("still", {5});
        return s;
    }
    rt::Ref<FlxSprite> taking(const std::shared_ptr<const FlxAnimationSet>& set) const {
        auto s = rt::make<FlxSprite>();
        s->set_frames(sheet);
        EXPECT_TRUE(set->isFor(s->frames));
        s->animation->useShared(set);
        return s;
    }
    // The frame indices shown while `name` plays for `steps` updates of `elapsed`.
    static std::vector<rt::Int> shown(FlxSprite& s, const std::string& name, int steps, double elapsed) {
        s.animation->play(name, true);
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
    for (auto [name, steps] : {std::pair<const char*, int>{"walk", 7}, {"jump", 4}, {"still", 2}}) {
        EXPECT_EQ(shown(*shared, name, steps, 0.11), shown(*own, name, steps, 0.11)) << name;
        EXPECT_EQ(shared->animation->get_finished(), own->animation->get_finished()) << name;
        EXPECT_EQ(shared->checkFlipX(), own->checkFlipX()) << name;
    }
    EXPECT_EQ(shown(*shared, "walk", 3, 0.11), (std::vector<rt::Int>{1, 2, 0, 1}));
    EXPECT_EQ(shared->animation->getByName("none"), nullptr);
}

TEST_F(SharedAnimations, AnEditStaysWithTheSpriteThatMadeIt) {
    auto set = adding()->animation->share();
    auto first = taking(set), second = taking(set);
    first->animation->play("walk");
    auto edited = first->animation->getByName("walk");
    edited->set_frameRate(2);
    edited->flipY = true;
    first->animation->append("walk", {5});
    first->animation->getByName("jump")->setFieldByName("looped", rt::Dynamic(true));
    first->animation->getByName("still")->setFieldByName("frames", rt::toDynamic(std::vector<rt::Int>{4, 3}));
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
    removed->animation->remove("jump");
    EXPECT_EQ(removed->animation->getByName("jump"), nullptr);
    EXPECT_TRUE(removed->animation->getByName("walk"));

    auto replaced = taking(set);
    replaced->animation->add("walk", {3, 4}, 6);
    EXPECT_EQ(replaced->animation->getByName("walk")->frames, (std::vector<rt::Int>{3, 4}));
    auto again = replaced->animation->share();
    EXPECT_EQ(again->find("walk")->frames, (std::vector<rt::Int>{3, 4}));
    EXPECT_EQ(again->find("jump")->frames, (std::vector<rt::Int>{3, 4}));

    auto byName = taking(set);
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
    kept->setFrames(FlxAtlasFrames::fromSpriteSheetPacker(bitmap(12, 2), "a = 0 0 2 2\nb = 2 0 2 2\nc = 4 0 2 2\nd = 6 0 2 2\ne = 8 0 2 2\nf = 10 0 2 2\n"), true);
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
                if (step.update < 0 && s == shared.get()) held.push_back(s->animation->get_curAnim());
            }
        EXPECT_EQ(shared->animation->_animations.size(), c.kept) << c.what;
        EXPECT_EQ(shared->animation->frameIndex, own->animation->frameIndex) << c.what;
        EXPECT_EQ(shared->animation->get_name(), own->animation->get_name()) << c.what;
        for (const char* name : names) {
            auto a = shared->animation->getByName(name), b = own->animation->getByName(name);
            ASSERT_TRUE(a && b) << c.what << ": " << name;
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
