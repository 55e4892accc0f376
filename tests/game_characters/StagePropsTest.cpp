/*
 * Checks the health icons and the background dancers against the generated sheets. Icons are built
 * by name and examined for the cells they use, their mirroring and the way they follow another
 * sprite. The dancers are stepped with dance(), which switches sides and restarts the animation.
 * Both groups load their art through the content fixture.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "source/characters/BackgroundDancer.h"
#include "source/characters/BackgroundGirls.h"
#include "source/characters/HealthIcon.h"

namespace {
using PropsFixture = chartest::ContentFixture;
using chartest::frameName;

}  // namespace

TEST_F(PropsFixture, IconFramesPerName) {
    struct Case {
        const char* name;
        std::vector<rt::Int> frames;
        bool smooth;
    };
    // The first cell is the normal face and the second the losing one; a repeated number shows the
    // same picture for both. "gf" has a single cell, and "gf-pixel" uses that same cell without
    // smoothing.
    const Case cases[] = {
        {"bf", {0, 1}, true},        {"bf-pixel", {21, 21}, false},
        {"senpai", {22, 22}, false}, {"senpai-angry", {22, 22}, false},
        {"spirit", {23, 23}, false}, {"gf", {16}, true},
        {"gf-pixel", {16}, false},   {"dad", {12, 13}, true},
        {"wendo", {34, 35}, true},   {"wendohappy", {24, 25}, true},
        {"redwend", {32, 33}, true}, {"parents-christmas", {17, 18}, true},
        {"bf-pendo", {0, 1}, true},
    };
    for (const Case& c : cases) {
        auto icon = rt::make<HealthIcon>(std::string(c.name), false);
        auto anim = icon->animation->get_curAnim();
        ASSERT_TRUE(anim) << c.name;
        EXPECT_EQ(anim->frames, c.frames) << c.name;
        // At rate 0 time never moves the icon on; the cell changes when set_curFrame() is called.
        EXPECT_EQ(anim->frameRate, 0) << c.name;
        EXPECT_FALSE(anim->looped) << c.name;
        EXPECT_EQ(icon->antialiasing, c.smooth) << c.name;
        EXPECT_EQ(icon->scrollFactor->x, 0) << c.name;
        EXPECT_EQ(icon->frameWidth, 150) << c.name;
    }
    // The highest cell in the table is 35, so the sheet needs at least 36.
    EXPECT_GE(rt::make<HealthIcon>(std::string("bf"))->numFrames, 36);
}

TEST_F(PropsFixture, PlayerIconIsMirroredAndKeepsItsLosingFace) {
    auto icon = rt::make<HealthIcon>(std::string("bf"), true);
    EXPECT_TRUE(icon->animation->get_curAnim()->flipX);
    // curFrame counts within the animation's own list, while frameIndex is the cell in the sheet.
    // For "bf" the list is 0, 1, so entry 1 is cell 1; for "gf" below the list holds just 16.
    icon->animation->get_curAnim()->set_curFrame(1);
    EXPECT_EQ(icon->animation->frameIndex, 1);
    auto gf = rt::make<HealthIcon>(std::string("gf"), false);
    gf->animation->get_curAnim()->set_curFrame(1);  // one cell only: stays on it
    EXPECT_EQ(gf->animation->frameIndex, 16);
}

TEST_F(PropsFixture, IconFollowsItsTrackerAndUnknownNamesShowTheFirstCell) {
    auto icon = rt::make<HealthIcon>(std::string("bf"));
    auto tracker = rt::make<zazovu::FlxSprite>(100.0, 200.0);
    tracker->makeGraphic(300, 40);
    icon->sprTracker = tracker;
    icon->update(0);
    // The icon stands 10 to the right of the tracker's right edge, 100 + 300 + 10, and 30 above
    // its top, 200 - 30.
    EXPECT_EQ(icon->x, 410);
    EXPECT_EQ(icon->y, 170);

    auto unknown = rt::make<HealthIcon>(std::string("nobody"));
    EXPECT_FALSE(unknown->animation->get_curAnim());
    EXPECT_EQ(unknown->animation->frameIndex, 0);
    // With neither an animation nor a tracker, the update still has to run through.
    unknown->update(0.1);
}

TEST_F(PropsFixture, DancersAlternateForcedHalves) {
    auto dancer = rt::make<BackgroundDancer>(10.0, 20.0);
    auto girls = rt::make<BackgroundGirls>(0.0, 0.0);
    EXPECT_TRUE(dancer->antialiasing);
    EXPECT_FALSE(girls->antialiasing);
    // The two classes share only the sprite base here, so the loop holds base pointers and the
    // casts below find the right dance(). Both refs stay in scope and keep the sprites alive.
    for (zazovu::FlxSprite* s : {static_cast<zazovu::FlxSprite*>(dancer.get()), static_cast<zazovu::FlxSprite*>(girls.get())}) {
        EXPECT_EQ(*s->animation->get_curAnim()->name, "danceLeft");
        for (const char* expected : {"danceRight", "danceLeft", "danceRight", "danceLeft"}) {
            s->update(0.1);  // partway into the half
            if (auto* d = dynamic_cast<BackgroundDancer*>(s)) d->dance();
            if (auto* g = dynamic_cast<BackgroundGirls*>(s)) g->dance();
            auto anim = s->animation->get_curAnim();
            EXPECT_EQ(*anim->name, expected);
            EXPECT_EQ(anim->curFrame, 0) << expected;  // forced: from the first frame
        }
    }
    EXPECT_EQ(dancer->animation->getByName("danceLeft")->get_numFrames(), 15);
    EXPECT_EQ(girls->animation->getByName("danceLeft")->get_numFrames(), 14);
}

TEST_F(PropsFixture, ScaredGirlsShowTheirScaredFramesAtOnce) {
    auto girls = rt::make<BackgroundGirls>(0.0, 0.0);
    girls->dance();
    EXPECT_TRUE(girls->danceDir);
    // rfind with position 0 matches at the start alone, so this tests the prefix of the frame
    // name.
    EXPECT_EQ(frameName(*girls).rfind("BG girls group", 0), 0u) << frameName(*girls);
    // getScared() replaces the frames and dances in the same call: danceDir goes from true to
    // false, and the new danceLeft is on show with no update in between.
    girls->getScared();
    EXPECT_FALSE(girls->danceDir);
    EXPECT_EQ(*girls->animation->get_curAnim()->name, "danceLeft");
    EXPECT_EQ(frameName(*girls).rfind("BG fangirls dissuaded", 0), 0u) << frameName(*girls);
}
