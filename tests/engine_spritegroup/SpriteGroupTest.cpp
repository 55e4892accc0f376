/*
 * Checks that a sprite group acts as one sprite whose position, alpha, flags, clip rectangle and
 * transform points reach its members. Groups and bare sprites come from two helpers; a test then
 * changes the group, mostly through its setters, and reads the effect from the members' own
 * fields. Members hold absolute positions: adding shifts a sprite by the group's position,
 * removing shifts it back, and a later move shifts it by the difference. Writing a group field
 * directly bypasses its setter, which some tests use to change the group alone.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/FlxCamera.h"
#include "engine/FlxSprite.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "runtime/Reflect.h"

using zazovu::FlxSprite;
using zazovu::group::FlxSpriteGroup;
using zazovu::group::FlxTypedSpriteGroup;
using zazovu::math::FlxRect;

namespace {

rt::Ref<FlxSprite> sprite(double x = 0, double y = 0, double width = 0, double height = 0) {
    auto s = rt::make<FlxSprite>(x, y);
    // No graphic is loaded, so the size has to be given through the setters.
    s->set_width(width);
    s->set_height(height);
    return s;
}

// The default maxSize of 0 sets no cap of zero: tests below add two members to such a group. A
// positive value such as 1 does limit it.
rt::Ref<FlxSpriteGroup> groupAt(double x, double y, rt::Int maxSize = 0) { return rt::make<FlxSpriteGroup>(x, y, maxSize); }

}  // namespace

TEST(SpriteGroup, IsASpriteGroupKindWithoutPreviousPositionOrAnimation) {
    auto group = groupAt(3, 4);
    EXPECT_EQ(group->zazovuType, 4);
    EXPECT_EQ(group->x, 3);
    EXPECT_EQ(group->y, 4);
    EXPECT_EQ(group->last, nullptr);
    EXPECT_EQ(group->animation, nullptr);
    EXPECT_TRUE(group->pixelPerfectPosition);
    ASSERT_TRUE(group->group);
    // Both names must refer to the same list, so that a change made through the inner group shows
    // in the outer one at once.
    EXPECT_EQ(group->_sprites, group->group->members);
    EXPECT_EQ(group->scale->x, 1);
    EXPECT_EQ(group->maxVelocity->x, 10000);
    EXPECT_EQ(rt::ClassInfo::byName("zazovu.group.FlxTypedSpriteGroup"), &FlxSpriteGroup::staticClass());
    EXPECT_EQ(zazovu::group::FlxTypedGroupBase::resolveGroup(group), group->group);
}

TEST(SpriteGroup, AddPlacesRelativeToTheGroupAndRemovePutsBack) {
    auto group = groupAt(100, 50);
    auto camera = rt::make<zazovu::FlxCamera>();
    group->set_cameras(rt::newList<rt::Ref<zazovu::FlxCamera>>({camera}));
    auto member = sprite(10, 10);
    EXPECT_EQ(group->add(member), member);
    EXPECT_EQ(member->x, 110);
    EXPECT_EQ(member->y, 60);
    ASSERT_TRUE(member->_cameras);
    // The member shares the group's camera list; removal below clears the reference again.
    EXPECT_EQ(member->_cameras, group->_cameras);

    EXPECT_EQ(group->remove(member), member);
    EXPECT_EQ(member->x, 10);
    EXPECT_EQ(member->y, 10);
    EXPECT_EQ(member->_cameras, nullptr);
    EXPECT_EQ(group->get_length(), 1);  // without splicing the slot stays, empty
    EXPECT_EQ((*group->get_members())[0], nullptr);
}

TEST(SpriteGroup, InsertPlacesAtThePositionAfterPlacing) {
    auto group = groupAt(5, 5);
    auto a = sprite(), b = sprite(1, 1);
    group->add(a);
    // The new sprite goes from 1 to 1 + 5 = 6 and takes slot 0. The sprite already there moves to
    // the next slot but keeps its position, since it was shifted when it was added.
    group->insert(0, b);
    EXPECT_EQ((*group->get_members())[0], b);
    EXPECT_EQ(b->x, 6);
    EXPECT_EQ(a->x, 5);
}

// A sprite the inner group does not take in (already a member, group full, not a member
// on removal) is left exactly as it was.
TEST(SpriteGroup, OnlySpritesTheInnerGroupReallyTakesOrGivesAreAdjusted) {
    auto group = groupAt(100, 50, 1);
    // Position and alpha both differ from their neutral values, so a second placing could not go
    // unnoticed: it would move the member from 110 to 210 and take its alpha from 0.5 to 0.25.
    group->set_alpha(0.5);
    auto member = sprite(10, 10);
    group->add(member);
    EXPECT_EQ(member->x, 110);
    EXPECT_DOUBLE_EQ(member->alpha, 0.5);

    group->add(member);  // already a member
    EXPECT_EQ(member->x, 110);
    EXPECT_DOUBLE_EQ(member->alpha, 0.5);
    EXPECT_EQ(group->get_length(), 1);

    auto refused = sprite(1, 2);
    EXPECT_EQ(group->add(refused), refused);  // the full group hands it back without adding it
    EXPECT_EQ(refused->x, 1);
    EXPECT_EQ(refused->y, 2);
    EXPECT_DOUBLE_EQ(refused->alpha, 1);
    // Insertion obeys the same limit as add, even when an occupied index is named.
    group->insert(0, refused);
    EXPECT_EQ(refused->x, 1);

    auto stranger = sprite(7, 8);
    auto cameras = rt::newList<rt::Ref<zazovu::FlxCamera>>({rt::make<zazovu::FlxCamera>()});
    stranger->set_cameras(cameras);
    // A sprite that is not a member gives null, and its own cameras must survive, although
    // removing a real member clears them.
    EXPECT_EQ(group->remove(stranger), nullptr);
    EXPECT_EQ(stranger->x, 7);
    EXPECT_EQ(stranger->_cameras, cameras);

    EXPECT_EQ(group->add(nullptr), nullptr);
    EXPECT_EQ(group->remove(nullptr), nullptr);

    // An emptied slot of a full group takes a sprite again, and then it is placed.
    group->remove(member);
    group->add(refused);
    EXPECT_EQ(refused->x, 101);
}

TEST(SpriteGroup, MovingThroughXMovesEveryMemberAndSetPositionOnlyExistingOnes) {
    auto group = groupAt(100, 50);
    auto a = sprite(0, 0), b = sprite(10, 0);
    group->add(a);
    group->add(b);
    b->set_exists(false);
    // The step is 120 - 100 = 20, and it also reaches the member that does not exist: b goes from
    // 110 to 130.
    group->set_x(120);
    EXPECT_EQ(a->x, 120);
    EXPECT_EQ(b->x, 130);

    // The step is 20 across and 10 down. Only a takes it, so from here on b's place relative to
    // the group differs from what it was.
    group->setPosition(140, 60);
    EXPECT_EQ(group->x, 140);
    EXPECT_EQ(group->y, 60);
    EXPECT_EQ(a->x, 140);
    EXPECT_EQ(a->y, 60);
    EXPECT_EQ(b->x, 130);  // not existing: stays
    EXPECT_EQ(b->y, 50);
    // The flag must be down once setPosition has returned.
    EXPECT_FALSE(group->_skipTransformChildren);
}

TEST(SpriteGroup, ResetPutsEveryMemberAtThePointItself) {
    auto group = groupAt(100, 50);
    auto a = sprite(10, 10), b = sprite(20, 5);
    group->add(a);
    group->add(b);
    a->kill();
    // The members' offsets of (10, 10) and (20, 5) are lost here; a plain move of the group to (0,
    // 0) would have kept them. One member is killed beforehand to show that reset also brings it
    // back to life.
    group->reset(0, 0);
    for (auto& s : {a, b}) {
        EXPECT_EQ(s->x, 0);
        EXPECT_EQ(s->y, 0);
        EXPECT_TRUE(s->exists);
        EXPECT_TRUE(s->alive);
    }
}

TEST(SpriteGroup, AlphaScalesMembersAndKeepsHiddenOnesHidden) {
    struct Case {
        bool directAlpha;
        double start, next, expectedMember, expectedHidden, expectedGroup;
    };
    // A member at alpha 0 stays at 0 whenever the group scales; a group coming from 0 (or in
    // direct mode) sets every member to its new value.
    for (auto c : {Case{false, 0.5, 0.25, 0.5, 0, 0.25}, Case{false, 0.5, 1.5, 1, 0, 1}, Case{false, 0, 0.7, 0.7, 0.7, 0.7},
                   Case{true, 0.5, 0.25, 0.25, 0.25, 0.25}}) {
        auto group = groupAt(0, 0);
        group->directAlpha = c.directAlpha;
        group->set_alpha(c.start);
        auto member = sprite(), hidden = sprite();
        group->add(member);
        group->add(hidden);
        // Member alphas are set after adding, because adding itself applies the group's alpha.
        // When the group starts at 0, the member's 0.3 proves that its old value is replaced by
        // 0.7 and not scaled.
        member->set_alpha(c.start == 0 ? 0.3 : 1);
        hidden->set_alpha(0);
        group->set_alpha(c.next);
        EXPECT_DOUBLE_EQ(member->alpha, c.expectedMember) << c.start << " -> " << c.next;
        EXPECT_DOUBLE_EQ(hidden->alpha, c.expectedHidden) << c.start << " -> " << c.next;
        EXPECT_DOUBLE_EQ(group->alpha, c.expectedGroup) << c.start << " -> " << c.next;
    }
}

TEST(SpriteGroup, HalvingTheGroupAlphaHalvesEachMember) {
    auto group = groupAt(0, 0);
    group->set_alpha(0.5);
    auto a = sprite(), b = sprite();
    a->set_alpha(0.8);
    group->add(a);  // 0.4
    group->add(b);  // 0.5
    // The factor is 0.25 / 0.5 = 0.5, which takes 0.4 to 0.2 and 0.5 to 0.25. The ratio between
    // the two members is kept.
    group->set_alpha(0.25);
    EXPECT_DOUBLE_EQ(a->alpha, 0.2);
    EXPECT_DOUBLE_EQ(b->alpha, 0.25);
}

TEST(SpriteGroup, FlagsFollowTheGroupAsTheirRulesSay) {
    auto group = groupAt(0, 0);
    auto member = sprite();
    group->add(member);

    // The field is written directly, here and when it is set back, so the member's own exists
    // stays true and only the handling of visible is tested.
    group->exists = false;  // a group that does not exist passes visible on to nobody
    group->set_visible(false);
    EXPECT_FALSE(group->visible);
    EXPECT_TRUE(member->visible);
    group->exists = true;

    group->set_exists(false);  // exists reaches the members whatever the other flags say
    EXPECT_FALSE(member->exists);
    group->set_exists(true);
    EXPECT_TRUE(member->exists);

    group->set_active(false);
    group->set_moves(false);
    group->set_immovable(true);
    group->set_solid(false);
    group->set_flipX(true);
    group->set_flipY(true);
    group->set_color(0x123456);
    // Turning twice shows that the member ends at the group's angle, 45, and does not add the two
    // values up to 75.
    group->set_angle(30);
    group->set_angle(45);
    EXPECT_FALSE(member->active);
    EXPECT_FALSE(member->moves);
    EXPECT_TRUE(member->immovable);
    EXPECT_FALSE(member->get_solid());
    EXPECT_TRUE(member->flipX);
    EXPECT_TRUE(member->flipY);
    EXPECT_EQ(member->color, 0x123456);
    EXPECT_EQ(member->angle, 45);
    EXPECT_EQ(group->color, 0x123456);
    EXPECT_FALSE(group->useColorTransform);  // the group's own colour transform is never touched

    // Killing and reviving reach the members' alive and exists together, unlike set_exists, which
    // is checked above for exists alone.
    group->kill();
    EXPECT_FALSE(member->alive);
    EXPECT_FALSE(member->exists);
    group->revive();
    EXPECT_TRUE(member->alive);
    EXPECT_TRUE(member->exists);
}

TEST(SpriteGroup, MeasuresTheMembersSpan) {
    auto group = groupAt(0, 0);
    EXPECT_EQ(group->get_width(), 0);
    auto a = sprite(10, 0, 20, 4), b = sprite(50, 3, 5, 10);
    group->add(a);
    group->add(b);
    b->set_exists(false);  // flags do not matter
    // The span runs from the leftmost edge, 10, to the rightmost, 50 + 5 = 55, which gives 45.
    // Downwards it runs from 0 to 3 + 10 = 13.
    EXPECT_EQ(group->get_width(), 45);
    EXPECT_EQ(group->get_height(), 13);
    // The setter returns the value it was given, but the width is still measured from the members.
    EXPECT_EQ(group->set_width(999), 999);
    EXPECT_EQ(group->get_width(), 45);

    // Slots emptied without splicing leave a group that measures nothing, not minus infinity.
    group->remove(a);
    group->remove(b);
    // Both slots remain as null entries, so the measuring must skip them and cannot take a length
    // above 0 as a sign that there are members.
    EXPECT_EQ(group->get_length(), 2);
    EXPECT_EQ(group->get_width(), 0);
    EXPECT_EQ(group->get_height(), 0);
}

TEST(SpriteGroup, TransformPointsGiveEveryMemberACopy) {
    auto group = groupAt(0, 0);
    auto member = sprite();
    // Starting at 3 tells the two rules apart: a product with the group's 2 would be 6.
    member->scale->set(3, 3);
    group->add(member);
    group->scale->set(2, 2);
    EXPECT_EQ(member->scale->x, 2);  // a copy, not a product
    EXPECT_EQ(member->scale->y, 2);
    // The values are copied into the member's own point, so the two objects must stay distinct.
    EXPECT_NE(member->scale, group->scale);
    // Writing a single coordinate must reach the members just as set does.
    group->offset->set_x(4);
    EXPECT_EQ(member->offset->x, 4);
    group->origin->set(1, 2);
    EXPECT_EQ(member->origin->y, 2);
    group->scrollFactor->set(0.5, 0.25);
    EXPECT_EQ(member->scrollFactor->x, 0.5);
    EXPECT_EQ(member->scrollFactor->y, 0.25);

    auto later = sprite();
    group->add(later);  // takes the scroll factor on adding
    EXPECT_EQ(later->scrollFactor->y, 0.25);

    // Kept after the group was dropped without a destroy, the point is a point of its own: a
    // write to it reaches neither the freed group nor its former members.
    rt::Ref<zazovu::math::FlxPoint> kept = group->scale;
    group = nullptr;
    kept->set(5, 5);
    EXPECT_EQ(kept->x, 5);
    EXPECT_EQ(member->scale->x, 2);
}

TEST(SpriteGroup, ClipRectangleStaysFixedRelativeToTheGroup) {
    auto group = groupAt(100, 100);
    auto member = sprite(10, 20);
    group->add(member);  // at (110, 120)
    // The rectangle is given relative to the group and stored relative to each member: 100 + 0 -
    // 110 = -10 across and 100 + 0 - 120 = -20 down. The size is passed on unchanged.
    group->set_clipRect(FlxRect::get(0, 0, 30, 40));
    ASSERT_TRUE(member->clipRect);
    EXPECT_EQ(member->clipRect->x, -10);
    EXPECT_EQ(member->clipRect->y, -20);
    EXPECT_EQ(member->clipRect->width, 30);
    EXPECT_EQ(member->clipRect->height, 40);
    // The member needs a rectangle of its own, because its offset differs from the group's.
    EXPECT_NE(member->clipRect, group->clipRect);
    group->set_clipRect(nullptr);
    EXPECT_EQ(member->clipRect, nullptr);
}

TEST(SpriteGroup, NestedGroupsPassChangesOn) {
    auto outer = groupAt(0, 0);
    auto inner = groupAt(10, 0);
    auto leaf = sprite(1, 0);
    inner->add(leaf);  // at 11
    outer->add(inner);
    // The outer group moves by 5, which shifts the inner group from 10 to 15; that shift in turn
    // takes the leaf from 11 to 16.
    outer->set_x(5);
    EXPECT_EQ(inner->x, 15);
    EXPECT_EQ(leaf->x, 16);
    outer->set_alpha(0.5);
    EXPECT_DOUBLE_EQ(leaf->alpha, 0.5);
}

TEST(SpriteGroup, UpdateMovesTheGroupWithItsMembers) {
    auto group = groupAt(0, 0);
    auto member = sprite(1, 1);
    // With its own motion off, the member can move only through the group: 10 × 0.5 = 5 is added
    // to its 1.
    member->moves = false;
    group->add(member);
    group->velocity->set(10, 0);
    group->update(0.5);
    EXPECT_DOUBLE_EQ(group->x, 5);
    EXPECT_DOUBLE_EQ(member->x, 6);
}

TEST(SpriteGroup, CloneCopiesMembersAtTheGroupsPlace) {
    auto group = groupAt(20, 0, 5);
    group->add(sprite(1, 0));
    // The original member stands at 21, but its copy ends at 20, so the offset of 1 inside the
    // group is not carried over. Position and size limit of the group are.
    auto copy = rt::cast<FlxSpriteGroup>(group->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->x, 20);
    EXPECT_EQ(copy->get_maxSize(), 5);
    ASSERT_EQ(copy->get_length(), 1);
    // A sprite's clone starts at (0, 0); adding places it at the group's x.
    EXPECT_EQ((*copy->get_members())[0]->x, 20);
    EXPECT_NE((*copy->get_members())[0], (*group->get_members())[0]);
}

TEST(SpriteGroup, SpriteOperationsDoNothingOnAGroup) {
    auto group = groupAt(0, 0);
    // The calls return the group itself, so chained calls keep working although no graphic is
    // made.
    EXPECT_EQ(group->makeGraphic(4, 4), group);
    EXPECT_EQ(group->loadRotatedGraphic(rt::Dynamic(std::string("any.png"))), group);
    EXPECT_EQ(group->get_pixels(), nullptr);
    EXPECT_EQ(group->graphic, nullptr);
    EXPECT_EQ(group->set_pixels(nullptr), nullptr);
}

TEST(SpriteGroup, DestroyReleasesMembersAndPoints) {
    auto group = groupAt(0, 0);
    auto member = sprite();
    group->add(member);
    // Members are destroyed along with the group, so a sprite that is to live on must be removed
    // first.
    group->destroy();
    EXPECT_EQ(group->group, nullptr);
    EXPECT_EQ(group->_sprites, nullptr);
    EXPECT_EQ(group->scale, nullptr);
    EXPECT_EQ(member->scale, nullptr);  // destroyed with the inner group
    group->set_x(5);                    // late calls are harmless
    // After destroy, add returns null, whereas a full group returns the refused sprite.
    EXPECT_EQ(group->add(sprite()), nullptr);
    EXPECT_EQ(group->get_width(), 0);
}

TEST(SpriteGroup, MembersAndSizeAreReachableByName) {
    auto group = groupAt(0, 0, 3);
    group->add(sprite());
    // The second argument selects property access: with true the computed length is found, with
    // false it gives null. A stored field such as directAlpha is found with false.
    EXPECT_EQ(group->getFieldByName("length", true).asInt(), 1);
    EXPECT_TRUE(group->getFieldByName("length", false).isNull());
    // Writing the property on the outer group must change the limit of the inner group, which is
    // the one that holds the members.
    group->setFieldByName("maxSize", rt::Dynamic(7), true);
    EXPECT_EQ(group->group->maxSize, 7);
    EXPECT_FALSE(group->getFieldByName("directAlpha", false).asBool());

    // A loose function is called with each member and the value.
    auto member = rt::cast<FlxSprite>((*group->get_members())[0]);
    // The function adds its second argument to x, so the position shows both that it ran and which
    // value it received.
    auto nudge = rt::Dynamic::function([](const std::vector<rt::Dynamic>& args) {
        auto s = args[0].as<FlxSprite>();
        s->set_x(s->x + args[1].asFloat());
        return rt::Dynamic();
    });
    group->getFieldByName("transformChildren", false)({nudge, rt::Dynamic(3)});
    EXPECT_EQ(member->x, 3);
    auto values = std::make_shared<rt::Array>(rt::Array{rt::Dynamic(2)});
    auto functions = std::make_shared<rt::Array>(rt::Array{nudge});
    // Functions and values travel in two arrays, here with one entry each; the nudge of 2 takes x
    // from 3 to 5.
    group->getFieldByName("multiTransformChildren", false)({rt::Dynamic(functions), rt::Dynamic(values)});
    EXPECT_EQ(member->x, 5);
}
