// The notes of one sheet share its atlas and their animations' definitions: each note shows the
// frames the sheet's prefixes give, and an edit of one note's animation leaves every other note's
// alone; a note's points, kept out of its block, work as any sprite's.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "engine/FlxG.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/animation/FlxAnimationSet.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "source/app/Paths.h"
#include "source/play/Note.h"

namespace {

using NoteSheet = stagetest::StageFixture;

struct NoteAnimation {
    const char* name;
    const char* prefix;
};
// The note sheet's animations and the atlas prefixes they are found by.
const NoteAnimation kNoteAnimations[] = {
    {"greenScroll", "green0"},
    {"redScroll", "red0"},
    {"blueScroll", "blue0"},
    {"purpleScroll", "purple0"},
    {"purpleholdend", "pruple end hold"},
    {"greenholdend", "green hold end"},
    {"redholdend", "red hold end"},
    {"blueholdend", "blue hold end"},
    {"purplehold", "purple hold piece"},
    {"greenhold", "green hold piece"},
    {"redhold", "red hold piece"},
    {"bluehold", "blue hold piece"},
};

}  // namespace

TEST_F(NoteSheet, NotesShowThePrefixFramesAndKeepTheirEditsToThemselves) {
    auto first = rt::make<Note>(1000.0, 1);
    auto second = rt::make<Note>(1100.0, 1);
    ASSERT_TRUE(first->frames);
    ASSERT_EQ(second->frames, first->frames) << "one sheet for every plain note";
    // The same frames as a sprite adding each animation by its prefix.
    auto byPrefix = rt::make<zazovu::FlxSprite>();
    byPrefix->set_frames(first->frames);
    for (const auto& a : kNoteAnimations) {
        byPrefix->animation->addByPrefix(a.name, a.prefix);
        auto expected = byPrefix->animation->getByName(a.name);
        ASSERT_TRUE(expected) << a.name;
        auto got = second->animation->getByName(a.name);
        ASSERT_TRUE(got) << a.name;
        EXPECT_EQ(got->frames, expected->frames) << a.name;
        EXPECT_EQ(got->frameRate, 30) << a.name;
        EXPECT_TRUE(got->looped) << a.name;
    }
    EXPECT_EQ(first->animation->get_name(), std::optional<std::string>("blueScroll"));
    byPrefix->animation->play("blueScroll");
    EXPECT_EQ(first->animation->frameIndex, byPrefix->animation->frameIndex);

    // A note made after the first keeps of the twelve only what it plays, and makes even that
    // only when it is first updated.
    auto third = rt::make<Note>(1200.0, 2);
    EXPECT_TRUE(third->animation->_shared);
    EXPECT_TRUE(third->animation->_animations.empty());
    EXPECT_TRUE(third->animation->currentPending());
    EXPECT_EQ(third->animation->get_name(), std::optional<std::string>("greenScroll"));
    third->update(0);
    EXPECT_FALSE(third->animation->currentPending());
    EXPECT_EQ(third->animation->_animations.size(), 1u);
    EXPECT_EQ(third->animation->getByName("greenScroll"), third->animation->get_curAnim());

    auto edited = first->animation->getByName("blueScroll");
    edited->set_frameRate(3);
    edited->looped = false;
    edited->flipX = true;
    first->animation->append("blueScroll", {0});
    first->animation->getByName("redhold")->frames = {1};
    for (const auto& other : {second, third, rt::make<Note>(1300.0, 1)}) {
        auto blue = other->animation->getByName("blueScroll");
        EXPECT_EQ(blue->frames, byPrefix->animation->getByName("blueScroll")->frames);
        EXPECT_EQ(blue->frameRate, 30);
        EXPECT_TRUE(blue->looped);
        EXPECT_FALSE(blue->flipX);
        EXPECT_EQ(other->animation->getByName("redhold")->frames, byPrefix->animation->getByName("redhold")->frames);
    }
}

TEST_F(NoteSheet, HoldPiecesPlayTheirEndThenTheirPieceWhenFollowed) {
    auto head = rt::make<Note>(1000.0, 0);
    auto piece = rt::make<Note>(1100.0, 0, head, true);
    EXPECT_EQ(piece->animation->get_name(), std::optional<std::string>("purpleholdend"));
    auto end = rt::make<Note>(1200.0, 0, piece, true);
    EXPECT_EQ(piece->animation->get_name(), std::optional<std::string>("purplehold"));
    EXPECT_EQ(end->animation->get_name(), std::optional<std::string>("purpleholdend"));
    EXPECT_EQ(head->animation->get_name(), std::optional<std::string>("purpleScroll"));
    auto byPrefix = rt::make<zazovu::FlxSprite>();
    byPrefix->set_frames(piece->frames);
    byPrefix->animation->addByPrefix("purplehold", "purple hold piece");
    byPrefix->animation->play("purplehold");
    EXPECT_EQ(piece->animation->frameIndex, byPrefix->animation->frameIndex);
}

TEST_F(NoteSheet, NotesReadTheirSheetAgainOnceItsPictureHasLeftTheCache) {
    auto first = rt::make<Note>(1000.0, 1);
    ASSERT_TRUE(first->frames);
    EXPECT_EQ(rt::make<Note>(1100.0, 1)->frames, first->frames);
    auto graphic = first->frames->get_parent();
    ASSERT_TRUE(graphic && graphic->key);
    // Forgotten by the cache while the notes still show it: the next note asks as the first did.
    zazovu::FlxG::bitmap->removeKey(graphic->key);
    auto later = rt::make<Note>(1200.0, 1);
    ASSERT_TRUE(later->frames);
    EXPECT_NE(later->frames, first->frames);
    EXPECT_EQ(later->frames, Paths::getSparrowAtlas("NOTE_assets"));
    EXPECT_EQ(later->animation->get_name(), std::optional<std::string>("blueScroll"));
    EXPECT_EQ(later->animation->frameIndex, first->animation->frameIndex);
    EXPECT_EQ(rt::make<Note>(1300.0, 1)->frames, later->frames);
}

TEST_F(NoteSheet, NotePointsReachedForReadAndWriteAsTheNotesOwn) {
    auto head = rt::make<Note>(1000.0, 2);
    auto piece = rt::make<Note>(1100.0, 2, head, true);
    for (const auto& note : {head, piece}) {
        const double scaleY = note->scale.y();
        note->scale->set_x(2);
        EXPECT_EQ(note->scale.x(), 2);
        EXPECT_EQ(note->scale.y(), scaleY);
        note->offset->set(3, 4);
        EXPECT_EQ(note->offset.x(), 3);
        EXPECT_EQ(note->offset.y(), 4);
        note->scrollFactor->set(0.5, 0.25);
        EXPECT_EQ(note->scrollFactor.y(), 0.25);
        // Moving through its reached-for velocity, as any sprite moves.
        const double x = note->x;
        note->velocity->set(100, 0);
        note->update(0.5);
        EXPECT_DOUBLE_EQ(note->x, x + 50);
    }
}
