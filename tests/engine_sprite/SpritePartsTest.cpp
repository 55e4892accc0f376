// A sprite's own parts (its points, matrix, colour transform and first animations) are made
// together in a block of the sprite's, which holds the sprite itself: what callers are
// handed must still be the sprite's very objects, stay valid after the sprite has gone, stay out
// of the pools, and showing frames must make nothing once warmed up.
#include <functional>

#include "SpriteTestSupport.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/text/FlxText.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "tests/support/CountingAllocator.h"

using testsupport::allocations;
using testsupport::counting;
using zazovu::FlxSprite;
using zazovu::graphics::frames::FlxAtlasFrames;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;

using SpriteParts = spritetest::CacheTest;

TEST_F(SpriteParts, HandedOutPointsAreTheSpritesOwnAndOutliveIt) {
    auto sprite = rt::make<FlxSprite>(1.0, 2.0, rt::Dynamic(bitmap(8, 8)));
    rt::Ref<FlxPoint> held = sprite->scale;
    held->x = 3;  // through the caller's reference
    EXPECT_EQ(sprite->scale->x, 3);
    // Its own reference works (set answers the point itself), and by name it is the same object.
    EXPECT_EQ(sprite->scale->set(2, 2), held);
    EXPECT_EQ(rt::fromDynamic<rt::Ref<FlxPoint>>(sprite->getFieldByName("scale")), held);
    EXPECT_EQ(sprite->last->x, 1);
    EXPECT_EQ(sprite->scrollFactor->x, 1);
    EXPECT_EQ(sprite->maxVelocity->y, 10000);

    const std::vector<rt::Ref<FlxPoint>> own = {sprite->_point,
                                                sprite->last,
                                                sprite->scrollFactor,
                                                sprite->velocity,
                                                sprite->acceleration,
                                                sprite->drag,
                                                sprite->maxVelocity,
                                                sprite->offset,
                                                sprite->scale,
                                                sprite->origin,
                                                sprite->_halfSize,
                                                sprite->get__frame()->offset.ref(),
                                                sprite->get__frame()->sourceSize.ref()};
    // A put own point stays the sprite's: the pool never hands it to anyone else.
    for (const auto& point : own) {
        ASSERT_TRUE(point);
        point->put();
        EXPECT_FALSE(point->_inPool);
    }
    std::vector<rt::Ref<FlxPoint>> taken;
    for (size_t i = 0; i < own.size(); ++i) taken.push_back(FlxPoint::get());
    for (const auto& point : taken) EXPECT_EQ(std::find(own.begin(), own.end(), point), own.end());
    for (const auto& point : taken) point->put();

    rt::Ref<zazovu::math::FlxMatrix> matrix = sprite->_matrix;
    rt::WeakRef<FlxSprite> weak = sprite;
    sprite->destroy();
    sprite = nullptr;
    EXPECT_TRUE(weak.expired()) << "no part keeps its sprite alive";
    // What callers kept is still a whole object of its own.
    held->set(5, 6);
    EXPECT_EQ(held->y, 6);
    matrix->translate(1, 1);
    EXPECT_EQ(matrix->tx, 1);
}

TEST_F(SpriteParts, ShowingAndClippingAtlasFramesMakesNothingAfterWarmUp) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    auto atlas = FlxAtlasFrames::fromSparrow(bitmap(64, 16), std::string(R"(<A>
        <SubTexture name="spin0000" x="0" y="0" width="16" height="16"/>
        <SubTexture name="spin0001" x="16" y="0" width="14" height="16" frameX="-1" frameY="0" frameWidth="16" frameHeight="16"/>
        <SubTexture name="spin0002" x="32" y="0" width="16" height="16" rotated="true"/>
        <SubTexture name="spin0003" x="48" y="0" width="16" height="12"/>
    </A>)"));
    ASSERT_EQ(atlas->get_numFrames(), 4);
    for (const auto& frame : atlas->frames) ASSERT_TRUE(frame->sourceSize.deferred()) << "the atlas leaves its frames' points as values";
    auto sprite = rt::make<FlxSprite>();
    sprite->set_frames(atlas);
    sprite->animation->addByPrefix("spin", "spin", 24);
    sprite->animation->play(std::string("spin"));
    auto clip = FlxRect::get(0, 4, 16, 8);
    // A frame of the animation each step, every other one clipped, as a held note's trail is.
    auto step = [&](int i) {
        sprite->update(1.0 / 24);
        sprite->set_clipRect(i % 2 ? clip : nullptr);
    };
    for (int i = 0; i < 16; ++i) step(i);
    allocations = 0;
    counting = true;
    for (int i = 0; i < 16; ++i) step(i);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(sprite->get__frame()->frame->height, 8);  // the last step showed a clipped frame
    for (const auto& frame : atlas->frames)
        EXPECT_TRUE(frame->sourceSize.deferred() && frame->offset.deferred() && frame->frame.deferred());
}

// A sprite's frame copy takes each frame's name: made to hold the longest name of its frames
// when they are set, it shows every frame of an animation, each named longer than the one
// before, for the first time without an allocation, each shown under its own name.
TEST_F(SpriteParts, ShowingFramesWithLongerNamesForTheFirstTimeMakesNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    const std::vector<std::string> names = {"grow0000", "grow a name past the short form0001",
                                            "grow a name some way longer than the one before it0002",
                                            "grow a name that is longer still than either of the two before it, by far0003"};
    std::string atlasText = "<A>";
    for (size_t i = 0; i < names.size(); ++i)
        atlasText += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(16 * i) + "\" y=\"0\" width=\"16\" height=\"16\"/>";
    atlasText += "</A>";
    auto atlas = FlxAtlasFrames::fromSparrow(bitmap(64, 16), atlasText);
    ASSERT_EQ(atlas->get_numFrames(), 4);
    auto sprite = rt::make<FlxSprite>();
    sprite->set_frames(atlas);
    sprite->animation->addByPrefix("grow", "grow", 24, false);
    sprite->animation->play(std::string("grow"));
    ASSERT_EQ(sprite->get__frame()->name, names[0]);
    for (size_t i = 1; i < names.size(); ++i) {
        allocations = 0;
        counting = true;
        sprite->update(1.01 / 24);  // a little over one frame's time: the next frame
        counting = false;
        EXPECT_EQ(allocations.load(), 0) << names[i];
        EXPECT_EQ(sprite->get__frame()->name, names[i]);
    }
}

TEST_F(SpriteParts, TheSpriteItsPartsAndFirstAnimationsShareOneBlockThatOutlivesHeldParts) {
    // A plain sprite and a sprite class of more members, each made as every object is.
    auto sprite = rt::make<FlxSprite>(0.0, 0.0, rt::Dynamic(bitmap(64, 16)));
    auto text = rt::make<zazovu::text::FlxText>(0, 0, 100, "block", 12);
    for (FlxSprite* made : {sprite.get(), static_cast<FlxSprite*>(text.get())}) {
        auto* block = made->partsBlock();
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(block->holds(made)) << "the object lies in its own block";
        EXPECT_TRUE(block->holds(made->scale.get()) && block->holds(made->animation.get()));
    }
    sprite->loadGraphic(rt::Dynamic(bitmap(64, 16)), true, 16, 16);
    sprite->animation->add("a", {0, 1}, 10);
    sprite->animation->add("b", {2, 3}, 10, false, true);
    sprite->animation->add("c", {3, 2, 1}, 10);  // beyond the block's room: on the heap
    auto a = sprite->animation->getByName("a"), b = sprite->animation->getByName("b"), c = sprite->animation->getByName("c");
    EXPECT_TRUE(sprite->partsBlock()->holds(a.get()) && sprite->partsBlock()->holds(b.get()));
    sprite->animation->play(std::string("c"));
    sprite->update(0.25);
    EXPECT_EQ(sprite->animation->frameIndex, 1);

    // Held parts keep the block, not the sprite; each still works once the sprite has gone.
    rt::WeakRef<FlxSprite> weak = sprite;
    sprite->destroy();
    sprite = nullptr;
    text->destroy();
    text = nullptr;
    EXPECT_TRUE(weak.expired());
    // Destroyed with their controller, yet whole objects: they read and write as before.
    for (const auto& held : {a, b, c}) {
        EXPECT_TRUE(held->frames.empty());
        held->frames = {1, 2};
        held->set_frameRate(20);
        EXPECT_EQ(held->delay, 0.05);
        EXPECT_EQ(held->get_numFrames(), 2);
    }
}

// A frame read from an atlas is shown as it is: the sprite makes its own copy of it only when
// someone reaches for `_frame` (or a clip cuts it), and from then on copies every frame it
// shows into that copy, so a caller holding the copy sees each frame that follows.
TEST_F(SpriteParts, AnAtlasFrameIsShownAsItIsUntilTheSpritesOwnCopyIsReachedFor) {
    auto atlas = FlxAtlasFrames::fromSparrow(bitmap(32, 16), std::string(R"(<A>
        <SubTexture name="step0000" x="0" y="0" width="16" height="16"/>
        <SubTexture name="step0001" x="16" y="2" width="12" height="14" frameX="-1" frameY="-2" frameWidth="16" frameHeight="16"/>
    </A>)"));
    atlas->get_parent()->persist = true;  // the atlas outlives the sprites below
    auto sprite = rt::make<FlxSprite>();
    sprite->set_frames(atlas);
    EXPECT_EQ(sprite->_shown, atlas->frames[0]) << "no copy to write while nobody asks for it";
    sprite->set_frame(atlas->frames[1]);
    EXPECT_EQ(sprite->_shown, atlas->frames[1]);

    auto copy = sprite->get__frame();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, atlas->frames[1]);
    EXPECT_EQ(copy->name, "step0001");
    EXPECT_EQ(copy->frame->x, 16);
    EXPECT_EQ(copy->offset->y, 2);
    EXPECT_EQ(sprite->_shown, copy) << "the copy is what is drawn from now on";
    EXPECT_EQ(rt::fromDynamic<rt::Ref<zazovu::graphics::frames::FlxFrame>>(sprite->getFieldByName("_frame")), copy);

    sprite->set_frame(atlas->frames[0]);
    EXPECT_EQ(sprite->get__frame(), copy) << "one copy, kept";
    EXPECT_EQ(copy->name, "step0000") << "the held copy follows the frames shown";
    EXPECT_EQ(copy->frame->x, 0);
    EXPECT_EQ(copy->offset->y, 0);
    EXPECT_TRUE(atlas->frames[0]->frame.deferred() && atlas->frames[1]->offset.deferred()) << "the atlas frames made none of their objects";

    // A copy set by name is the one the frames are copied into.
    auto own = atlas->frames[1]->copyTo(nullptr);
    sprite->setFieldByName("_frame", rt::toDynamic(own));
    sprite->set_frame(atlas->frames[0]);
    EXPECT_EQ(sprite->_shown, own);
    EXPECT_EQ(own->name, "step0000");
    sprite->destroy();

    // A sprite destroyed while it shows an atlas frame itself leaves that frame whole.
    auto plain = rt::make<FlxSprite>();
    plain->set_frames(atlas);
    plain->destroy();
    EXPECT_EQ(atlas->frames[0]->name, "step0000");
    EXPECT_EQ(atlas->frames[0]->frame.value(2), 16);
}

// A sprite's points are two plain values inside it until someone reaches for one; from then on
// the point made from them is the one the sprite reads and writes, so a caller holding it sees
// what the sprite does and the sprite uses what the caller writes, setters of a subclass
// included.
TEST_F(SpriteParts, PointsWaitAsValuesAndOnceReachedForAreTheOnesTheSpriteUses) {
    auto sprite = rt::make<FlxSprite>(4.0, 5.0, rt::Dynamic(bitmap(10, 20)));
    sprite->setGraphicSize(20, 40);
    sprite->updateHitbox();  // scale, offset and origin written in place
    sprite->velocity.assign(60, 0);
    sprite->update(0.5);
    std::vector<const FlxSprite::PointPart*> parts = {&sprite->_point,       &sprite->last,   &sprite->scrollFactor, &sprite->velocity,
                                                      &sprite->acceleration, &sprite->drag,   &sprite->maxVelocity,  &sprite->offset,
                                                      &sprite->scale,        &sprite->origin, &sprite->_halfSize};
    for (const auto* part : parts) EXPECT_TRUE(part->deferred()) << "nothing reached for a point yet";
    EXPECT_EQ(sprite->x, 34);
    EXPECT_EQ(sprite->last.x(), 4);

    // Reached for: made from the values, in the sprite's own block, once.
    rt::Ref<FlxPoint> origin = sprite->origin;
    EXPECT_FALSE(sprite->origin.deferred());
    EXPECT_TRUE(sprite->partsBlock()->holds(origin.get()));
    EXPECT_EQ(origin->x, 5);
    EXPECT_EQ(origin->y, 10);
    EXPECT_EQ(sprite->origin.get(), origin.get());
    EXPECT_EQ(rt::fromDynamic<rt::Ref<FlxPoint>>(sprite->getFieldByName("origin")), origin);
    origin->x = 1;  // the caller's write is the sprite's
    EXPECT_EQ(sprite->origin.x(), 1);
    sprite->centerOrigin();  // and the sprite's write is the caller's
    EXPECT_EQ(origin->x, 5);

    // By name, a point read and written is made the same way; a point handed in replaces it.
    EXPECT_EQ(rt::fromDynamic<rt::Ref<FlxPoint>>(sprite->getFieldByName("scale"))->x, 2);
    sprite->setFieldByName("scrollFactor", rt::Dynamic(FlxPoint::get(0.5, 0.25)));
    EXPECT_EQ(sprite->scrollFactor.y(), 0.25);

    // A point with setters of its own keeps getting every write through them.
    int setterCalls = 0;
    auto counted = rt::make<zazovu::math::FlxCallbackPoint>([&](rt::Ref<FlxPoint>) { ++setterCalls; });
    sprite->_point = counted;
    sprite->_point.storeX(3);
    EXPECT_EQ(setterCalls, 1);
    EXPECT_EQ(counted->x, 3);
    EXPECT_FALSE(sprite->_point.hasPlainSetters());

    // Destroyed: values and points alike are gone, and late writes do nothing.
    sprite->destroy();
    EXPECT_FALSE(sprite->scale);
    EXPECT_EQ(sprite->scale.x(), 0);
    sprite->scale.assign(1, 1);
    EXPECT_EQ(origin->x, 5);  // a point a caller kept is still its own
}

// A controller or an animation can be kept after its owner was dropped without a destroy (by a
// script, or by a sprite given another sprite's controller). It then stands alone: it reaches no
// freed sprite, makes nothing in the freed sprite's block, and what it made stays whole until
// its last holder lets go. Under the sanitizers each case once wrote into freed memory.
TEST_F(SpriteParts, PartsKeptPastTheirOwnerReachNothingFreed) {
    using zazovu::animation::FlxAnimation;
    using zazovu::animation::FlxAnimationController;
    auto sheet = [&] {
        auto made = rt::make<FlxSprite>();
        made->loadGraphic(rt::Dynamic(bitmap(64, 16)), true, 16, 16);
        return made;
    };
    // Writes through a held animation, as a script holding one does.
    auto writeThrough = [](const rt::Ref<FlxAnimation>& held) {
        held->frames.assign({0, 1, 2, 3});
        held->set_frameRate(10);
        held->play(true);
        held->update(0.25);
        held->set_curFrame(3);
        held->finish();
        EXPECT_EQ(held->curFrame, 3);
    };
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"a controller kept after its sprite, then its animations kept after the controller",
         [&] {
             auto sprite = sheet();
             rt::Ref<FlxAnimationController> controller = sprite->animation;
             controller->add("before", {0, 1}, 10);
             auto before = controller->getByName("before");
             sprite = nullptr;  // no destroy: the controller is all that is left
             EXPECT_FALSE(controller->_sprite);
             EXPECT_TRUE(controller->getFieldByName("_sprite").isNull());
             EXPECT_EQ(controller->get_frames(), 0);
             std::vector<rt::Ref<FlxAnimation>> held = {before};
             for (int i = 0; i < 6; ++i) {
                 std::string name = "after" + std::to_string(i);
                 // Frames past the (now none) frames of the sprite are dropped; a negative one stays.
                 controller->add(name, {0, 1}, 10);
                 EXPECT_FALSE(controller->getByName(name)) << name;
                 controller->add(name, {-1}, 10);
                 held.push_back(controller->getByName(name));
                 ASSERT_TRUE(held.back()) << name;
             }
             controller->addByPrefix("none", "");
             controller->append("before", {0});
             controller->appendByPrefix("before", "");
             controller->appendByIndices("before", "", {0}, "");
             controller->appendByStringIndices("before", "", {"0"}, "");
             controller->appendByNames("before", {"0"});
             controller->play(std::string("after0"), true);
             controller->update(1);
             controller->set_frameIndex(2);
             controller->createPrerotated();
             controller->update(1);
             controller = nullptr;
             for (const auto& animation : held) {
                 EXPECT_FALSE(animation->parent);
                 writeThrough(animation);
             }
         }},
        {"a sprite given another sprite's controller, the other dropped",
         [&] {
             auto a = sheet(), b = sheet();
             b->animation = a->animation;
             a = nullptr;
             b->animation->add("walk", {0, 1, 2}, 10);
             b->animation->addByPrefix("walk", "");
             b->animation->play(std::string("walk"));
             b->update(0.5);
             EXPECT_EQ(b->animation->getByName("walk"), nullptr) << "the controller has no sprite to take frames from";
             b->destroy();
         }},
        {"a controller pointed by name at a sprite that then dies",
         [&] {
             auto owner = sheet(), other = sheet();
             rt::Ref<FlxAnimationController> controller = owner->animation;
             controller->setFieldByName("_sprite", rt::toDynamic(other));
             EXPECT_EQ(controller->getFieldByName("_sprite").object(), other);
             other = nullptr;
             EXPECT_TRUE(controller->getFieldByName("_sprite").isNull());
             controller->add("walk", {0, 1}, 10);
             controller->set_frameIndex(1);
             EXPECT_EQ(owner->animation->frameIndex, 0) << "the dead sprite's index, never its frames";
         }},
        {"an animation kept after its controller, with the sprite alive",
         [&] {
             auto sprite = sheet();
             sprite->animation->add("spin", {0, 1, 2, 3}, 10);
             auto spin = sprite->animation->getByName("spin");
             sprite->animation->play(std::string("spin"));
             sprite->animation = rt::make<FlxAnimationController>(sprite.get());  // the first controller is dropped
             EXPECT_FALSE(spin->parent);
             writeThrough(spin);
             EXPECT_EQ(sprite->animation->frameIndex, -1) << "the new controller was never told of the old one's frames";
         }},
        {"a callback that destroys its own sprite, from each operation that fires one",
         [&] {
             // The destroy lets go of the controller and its animations while the operation that
             // fired the callback still runs in them; the sprite itself stays held here.
             struct Trigger {
                 const char* name;
                 bool onFinish;  // the end-of-animation callback destroys, else the frame callback
                 std::function<void(FlxSprite&)> before, act;
             };
             auto none = [](FlxSprite&) {};
             auto playing = [](FlxSprite& s) { s.animation->play(std::string("walk")); };
             const std::vector<Trigger> triggers = {
                 {"play", false, none, playing},
                 {"a frame step", false, playing, [](FlxSprite& s) { s.update(0.15); }},
                 {"set_frameIndex", false, none, [](FlxSprite& s) { EXPECT_EQ(s.animation->set_frameIndex(6), 2); }},
                 {"set_curAnim of an animation at a rate of 0", true, none,
                  [](FlxSprite& s) { s.animation->set_curAnim(s.animation->getByName("still")); }},
                 {"finish", false, playing, [](FlxSprite& s) { s.animation->finish(); }},
                 {"reset", false, playing, [](FlxSprite& s) { s.animation->reset(); }},
                 {"randomFrame", false, none, [](FlxSprite& s) { s.animation->randomFrame(); }},
                 {"the end of a one-shot animation", true, [](FlxSprite& s) { s.animation->play(std::string("once")); },
                  [](FlxSprite& s) { s.update(1); }},
             };
             for (const auto& t : triggers) {
                 auto sprite = sheet();
                 sprite->animation->add("walk", {0, 1, 2, 3}, 10);
                 sprite->animation->add("once", {0, 1}, 10, false);
                 sprite->animation->add("still", {1}, 0);  // finished as it starts
                 t.before(*sprite);
                 FlxSprite* raw = sprite.get();  // a Ref in the callback would keep the sprite from itself
                 int calls = 0;
                 if (t.onFinish)
                     sprite->animation->finishCallback = [raw, &calls](std::optional<std::string>) {
                         ++calls;
                         raw->destroy();
                     };
                 else
                     sprite->animation->callback = [raw, &calls](std::optional<std::string>, rt::Int, rt::Int) {
                         ++calls;
                         raw->destroy();
                     };
                 t.act(*sprite);
                 EXPECT_EQ(calls, 1) << t.name;
                 EXPECT_FALSE(sprite->animation) << t.name;
                 sprite->update(1);  // late calls on the destroyed sprite are harmless
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

// Frame copies kept ahead (FlxSprite::keepFrameCopies): a sprite making its own copy takes a
// kept one, and the copy of a sprite destroyed or freed goes back, emptied, when nobody else
// holds it. A copy that served another sprite, on another frame, shows each frame exactly as a
// freshly made copy does; one that a caller holds stays the caller's.
TEST_F(SpriteParts, KeptFrameCopiesGoRoundAndShowWhatAFreshCopyShows) {
    auto atlas = FlxAtlasFrames::fromSparrow(bitmap(64, 16), std::string(R"(<A>
        <SubTexture name="a short one0000" x="0" y="0" width="16" height="16"/>
        <SubTexture name="a name longer than the short form0001" x="16" y="2" width="12" height="14" frameX="-1" frameY="-2" frameWidth="16" frameHeight="16"/>
        <SubTexture name="turned0002" x="32" y="0" width="16" height="12" rotated="true"/>
    </A>)"));
    atlas->get_parent()->persist = true;
    auto clip = FlxRect::get(0, 4, 16, 8);
    auto copyShowing = [&](int frame, bool clipped) {
        auto sprite = rt::make<FlxSprite>();
        sprite->set_frames(atlas);
        if (clipped) sprite->set_clipRect(clip);
        sprite->set_frame(atlas->frames[size_t(frame)]);
        return std::pair{sprite, sprite->get__frame()};
    };
    auto fields = [](const zazovu::graphics::frames::FlxFrame& f) {
        std::vector<double> v{double(f.type), double(f.angle), double(f.flipX), double(f.flipY)};
        for (size_t i = 0; i < 4; ++i) v.push_back(f.frame ? f.frame.value(i) : -1), v.push_back(f.uv ? f.uv.value(i) : -1);
        for (size_t i = 0; i < 2; ++i) v.push_back(f.offset.value(i)), v.push_back(f.sourceSize.value(i));
        for (double m : f.blitMatrix) v.push_back(m);
        for (double m : f.tileMatrix) v.push_back(m);
        return v;
    };
    struct Case {
        int before, frame;
        bool clippedBefore, clipped;
    };
    FlxSprite::keepFrameCopies(1);
    for (auto c :
         {Case{1, 0, false, false}, Case{2, 1, true, false}, Case{0, 2, false, true}, Case{1, 1, true, true}, Case{2, 0, true, true}}) {
        const std::string which = std::to_string(c.before) + " then " + std::to_string(c.frame) + (c.clipped ? " clipped" : "");
        FlxSprite::keepFrameCopies(0);
        auto [freshSprite, fresh] = copyShowing(c.frame, c.clipped);
        FlxSprite::keepFrameCopies(1);
        auto [earlier, used] = copyShowing(c.before, c.clippedBefore);
        const auto* usedCopy = used.get();
        used = nullptr;
        if (c.before % 2) earlier->destroy();
        earlier = nullptr;  // destroyed first or freed as it stands, the copy goes back
        auto [sprite, taken] = copyShowing(c.frame, c.clipped);
        EXPECT_EQ(taken.get(), usedCopy) << which << ": the kept copy is taken again";
        EXPECT_EQ(fields(*taken), fields(*fresh)) << which;
        EXPECT_EQ(taken->name, fresh->name) << which;
        EXPECT_EQ(taken->parent.lock(), fresh->parent.lock()) << which;
    }

    // A copy someone holds is destroyed with its sprite, as before, and never taken again.
    auto [holder, held] = copyShowing(1, false);
    holder->destroy();
    holder = nullptr;
    EXPECT_FALSE(held->name) << "destroyed";
    auto [next, taken] = copyShowing(0, false);
    EXPECT_NE(taken, held);
    EXPECT_EQ(taken->name, "a short one0000");
    FlxSprite::keepFrameCopies(0);
}

// With a copy kept, the first clip of a sprite that shows atlas frames as they are (a held
// trail reaching the receptors mid-song) makes nothing.
TEST_F(SpriteParts, TheFirstClipTakesAKeptCopyWithoutAllocating) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    auto atlas = FlxAtlasFrames::fromSparrow(bitmap(32, 16), std::string(R"(<A>
        <SubTexture name="hold piece0000" x="0" y="0" width="16" height="16"/>
    </A>)"));
    FlxRect::get_pool()->reserve(8);
    FlxSprite::keepFrameCopies(1, atlas->longestName());
    auto sprite = rt::make<FlxSprite>();
    sprite->set_frames(atlas);
    auto clip = FlxRect::get(0, 4, 16, 8);
    ASSERT_EQ(sprite->_shown, atlas->frames[0]);
    allocations = 0;
    counting = true;
    sprite->set_clipRect(clip);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(sprite->get__frame()->frame->height, 8);
    FlxSprite::keepFrameCopies(0);
}

namespace {

// A kind that takes its draw parts when first drawn (as a chart's notes do).
class DrawnLate : public FlxSprite {
public:
    static constexpr PartsRoom partsRoom{.points = 0, .animations = 1, .drawPartsWhenDrawn = true};
};

// The numbers of a sprite's draw parts read by name, as a script reads `note._flashRect.x`.
std::vector<double> drawPartsByName(FlxSprite& sprite) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> parts = {
        {"_matrix", {"a", "b", "c", "d", "tx", "ty"}},
        {"colorTransform",
         {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier", "redOffset", "greenOffset", "blueOffset",
          "alphaOffset"}},
        {"_flashPoint", {"x", "y"}},
        {"_flashPointZero", {"x", "y"}},
        {"_flashRect", {"x", "y", "width", "height"}},
        {"_flashRect2", {"x", "y", "width", "height"}},
        {"_rect", {"x", "y", "width", "height"}},
    };
    std::vector<double> numbers;
    for (const auto& [part, fields] : parts) {
        auto object = sprite.getFieldByName(part).as<rt::Object>();
        EXPECT_TRUE(object) << part;
        for (const auto& field : fields) numbers.push_back(object ? object->getFieldByName(field).asFloat() : -1);
    }
    return numbers;
}

}  // namespace

// Never drawn, a sprite that takes its parts when drawn answers by name what a sprite that
// made them at once holds, after the setups that leave their marks in them (a graphic's size in
// the flash rectangles, alpha and colour in the transform).
TEST_F(SpriteParts, DrawPartsReadByNameBeforeAnyDrawHoldWhatAnEagerSpriteHolds) {
    struct Case {
        const char* name;
        std::function<void(FlxSprite&)> setUp;
    };
    auto atlas = FlxAtlasFrames::fromSparrow(bitmap(40, 24), std::string(R"(<A>
        <SubTexture name="piece0000" x="0" y="0" width="12" height="20"/>
    </A>)"));
    atlas->get_parent()->persist = true;
    const std::vector<Case> cases = {
        {"made", [](FlxSprite&) {}},
        {"a graphic loaded", [&](FlxSprite& s) { s.loadGraphic(rt::Dynamic(bitmap(14, 6))); }},
        {"frames of an atlas, sized",
         [&](FlxSprite& s) {
             s.set_frames(atlas);
             s.setGraphicSize(30);
             s.updateHitbox();
         }},
        {"faded as a trail piece",
         [&](FlxSprite& s) {
             s.set_frames(atlas);
             s.set_alpha(0.6);
         }},
        {"tinted, then the colour put back",
         [](FlxSprite& s) {
             s.set_color(0x336699);
             s.set_alpha(0.25);
             s.set_color(0xFFFFFF);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto eager = rt::make<FlxSprite>(3.0, 4.0);
        auto late = rt::make<DrawnLate>(3.0, 4.0);
        c.setUp(*eager);
        c.setUp(*late);
        EXPECT_TRUE(late->drawPartsPending());
        EXPECT_FALSE(late->_matrix || late->colorTransform || late->_flashRect || late->_rect) << "nothing taken before a use";
        EXPECT_EQ(late->useColorTransform, eager->useColorTransform);
        EXPECT_EQ(drawPartsByName(*late), drawPartsByName(*eager));
        EXPECT_FALSE(late->drawPartsPending());
    }
    // An eager sprite has its parts from the start.
    auto eager = rt::make<FlxSprite>();
    EXPECT_FALSE(eager->drawPartsPending());
    EXPECT_TRUE(eager->_matrix && eager->colorTransform && eager->_flashPoint && eager->_flashPointZero && eager->_flashRect &&
                eager->_flashRect2 && eager->_rect);
}

// Sets of draw parts kept ahead (FlxSprite::keepDrawParts) go round: a sprite destroyed or
// freed hands its set back, reset, when nobody else holds a part of it; a set with a part
// someone holds is never handed to another sprite. A destroyed sprite takes no set.
TEST_F(SpriteParts, KeptDrawPartsGoRoundAndAHeldPartStaysWithItsHolder) {
    FlxSprite::keepDrawParts(2);
    ASSERT_EQ(FlxSprite::drawPartsReady(), 2u);
    auto user = rt::make<DrawnLate>();
    user->loadGraphic(rt::Dynamic(bitmap(8, 8)));
    user->set_alpha(0.5);
    user->get__matrix()->translate(5, 7);
    user->get__flashPoint()->setTo(3, 4);
    EXPECT_EQ(FlxSprite::drawPartsReady(), 1u);
    const auto* matrix = user->_matrix.get();
    const auto* transform = user->colorTransform.get();
    for (bool destroyFirst : {true, false}) {
        SCOPED_TRACE(destroyFirst ? "destroyed" : "freed");
        if (destroyFirst) user->destroy();
        user = nullptr;
        EXPECT_EQ(FlxSprite::drawPartsReady(), 2u) << "the set went back";
        user = rt::make<DrawnLate>();
        EXPECT_EQ(user->get__matrix().get(), matrix) << "and is taken again";
        EXPECT_EQ(user->colorTransform.get(), transform);
        EXPECT_EQ(user->_matrix->tx, 0);
        EXPECT_EQ(user->_matrix->a, 1);
        EXPECT_EQ(user->colorTransform->alphaMultiplier, 1) << "reset";
        EXPECT_EQ(user->_flashPoint->x, 0);
        user->get__flashPoint()->setTo(3, 4);
    }

    // A part held elsewhere keeps its set out of the store.
    rt::Ref<platform::geom::Rectangle> held = user->get__flashRect();
    held->setTo(1, 2, 3, 4);
    user->destroy();
    user = nullptr;
    EXPECT_EQ(FlxSprite::drawPartsReady(), 1u);
    std::vector<rt::Ref<DrawnLate>> others;
    for (int i = 0; i < 3; ++i) {
        others.push_back(rt::make<DrawnLate>());
        others.back()->get__matrix();
        EXPECT_NE(others.back()->_flashRect, held);
        EXPECT_NE(others.back()->_matrix.get(), matrix);
    }
    EXPECT_EQ(held->width, 3) << "the holder's rectangle is left as it was";
    EXPECT_EQ(FlxSprite::drawPartsReady(), 0u);

    // A destroyed sprite that never took a set takes none.
    auto gone = rt::make<DrawnLate>();
    gone->destroy();
    EXPECT_FALSE(gone->get__matrix());
    gone->draw();
    EXPECT_FALSE(gone->_matrix);
    others.clear();
    EXPECT_EQ(FlxSprite::drawPartsReady(), 2u) << "the store keeps no more than it was asked to";
    FlxSprite::keepDrawParts(0);
    EXPECT_EQ(FlxSprite::drawPartsReady(), 0u);
}

// With a set kept, a sprite's first use of its draw parts (a note's first draw mid-song) makes
// nothing; with none kept it makes a set.
TEST_F(SpriteParts, TakingAKeptSetOfDrawPartsAllocatesNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    FlxRect::get_pool()->reserve(8);
    FlxSprite::keepDrawParts(1);
    auto sprite = rt::make<DrawnLate>();
    sprite->loadGraphic(rt::Dynamic(bitmap(8, 8)));
    auto unkept = rt::make<DrawnLate>();
    allocations = 0;
    counting = true;
    sprite->get__matrix();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(sprite->_flashRect->width, 8);
    allocations = 0;
    counting = true;
    unkept->get__matrix();
    counting = false;
    EXPECT_GE(allocations.load(), 1) << "an empty store makes a set";
    EXPECT_TRUE(unkept->_matrix && unkept->colorTransform && unkept->_flashPoint && unkept->_flashPointZero && unkept->_flashRect &&
                unkept->_flashRect2);
    FlxSprite::keepDrawParts(0);
}

namespace {

// A kind that makes the animation it plays from a set when first used (as a chart's notes do).
class AnimatedLate : public FlxSprite {
public:
    static constexpr PartsRoom partsRoom{.animations = 0, .animationWhenUsed = true};
};

}  // namespace

// With animations kept, a sprite's first use of its pending animation (a note's first update
// mid-song) makes nothing, the animation's place in its controller's list included; with none
// kept it makes one.
TEST_F(SpriteParts, TakingAKeptAnimationAllocatesNothing) {
    if (!TESTS_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are counted in the build without sanitizers";
    using zazovu::animation::FlxAnimationController;
    auto atlas = FlxAtlasFrames::fromSparrow(bitmap(40, 8), std::string(R"(<A>
        <SubTexture name="purple hold end0000" x="0" y="0" width="8" height="8"/>
        <SubTexture name="purple hold end0001" x="8" y="0" width="8" height="8"/>
        <SubTexture name="purple hold end0002" x="16" y="0" width="8" height="8"/>
    </A>)"));
    auto adder = rt::make<FlxSprite>();
    adder->set_frames(atlas);
    adder->animation->addByPrefix("purpleholdend", "purple hold end");
    auto set = adder->animation->share();
    FlxAnimationController::keepAnimations(1, 3);
    auto made = [&] {
        auto s = rt::make<AnimatedLate>();
        s->set_frames(atlas);
        s->animation->useShared(set);
        s->animation->play(std::string("purpleholdend"));
        EXPECT_TRUE(s->animation->currentPending());
        return s;
    };
    auto sprite = made(), unkept = made();
    allocations = 0;
    counting = true;
    sprite->update(0.01);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    ASSERT_TRUE(sprite->animation->madeCurrent());
    EXPECT_EQ(sprite->animation->madeCurrent()->frames.size(), 3u);
    allocations = 0;
    counting = true;
    unkept->update(0.01);
    counting = false;
    EXPECT_GE(allocations.load(), 1) << "an empty store makes one";
    EXPECT_EQ(unkept->animation->getByName("purpleholdend"), unkept->animation->madeCurrent());
    FlxAnimationController::keepAnimations(0);
}
