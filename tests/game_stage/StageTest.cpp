/*
 * Builds the play screen's stages and compares the result, written out as text, with a table of
 * expected lines. A build makes a new screen and characters, runs the backdrop, shift and adding
 * steps, and then takes a snapshot of the stage name, the zoom and one line per member in drawing
 * order. Groups are walked recursively, with their members indented under a header line. Other
 * tests compare two snapshots, or look at the screen left by the last build. The current stage,
 * the saved settings and the optimise switch are shared state that carries from one build to the
 * next within a test, and some tests rely on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "StageFixture.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/FlxTrail.h"
#include "engine/effects/transition/FlxTransitionableState.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "source/characters/BackgroundDancer.h"
#include "source/characters/BackgroundGirls.h"

namespace {

using stagetest::StageFixture;
using zazovu::FlxBasic;
using zazovu::FlxSprite;

// Whole values print without decimals and others in short form, as "400" and "767.5" in the table,
// so the expected lines depend on this formatting.
std::string number(double v) { return rt::num::format(v); }

// One line per drawn thing: the picture's file (without "assets/"), the position, the scroll
// factor, the hit box size and the flags that differ from a new sprite's.
std::string describeSprite(const FlxSprite& s) {
    std::ostringstream out;
    // Characters are tested for first because they are sprites too, and would otherwise be
    // described by their picture and not by who they are.
    if (auto* c = dynamic_cast<const Character*>(&s))
        out << "character " << c->curCharacter;
    else if (s.graphic && s.graphic->assetsKey) {
        const std::string& key = *s.graphic->assetsKey;
        // A key such as "assets/shared/images/stageback.png" is cut after the 7 characters of
        // "assets/" and becomes "shared/images/stageback.png". A key without that text is printed
        // whole.
        size_t at = key.find("assets/");
        out << (at == std::string::npos ? key : key.substr(at + 7));
    } else
        out << "(no picture)";
    out << " at " << number(s.x) << "," << number(s.y);
    // Both axes are printed as soon as one differs from 1, as in "scroll 0.6,0.9". A line without
    // "scroll" therefore stands for 1,1; the scale below follows the same rule.
    if (s.scrollFactor->x != 1 || s.scrollFactor->y != 1)
        out << " scroll " << number(s.scrollFactor->x) << "," << number(s.scrollFactor->y);
    // The hit box is printed apart from the scale because one does not follow from the other: the
    // evil school is 256x160 at scale 6,6, its box not having grown with the picture.
    out << " size " << number(s.width) << "x" << number(s.height);
    if (s.scale->x != 1 || s.scale->y != 1) out << " scale " << number(s.scale->x) << "," << number(s.scale->y);
    if (s.antialiasing) out << " smooth";
    if (!s.active) out << " still";
    if (!s.visible) out << " hidden";
    return out.str();
}

// Declared ahead because describeOne and this template call each other.
template <class Group>
void describeMembers(const Group& group, const std::string& indent, std::vector<std::string>& lines);

// Appends the lines for one member, going from the most specific kind to the most general. A new
// kind of group needs a branch of its own: group templates over different member types are
// unrelated types, so a cast to one does not match another. Without a branch the group shows up by
// class name alone and its members go unchecked.
void describeOne(const rt::Ref<FlxBasic>& member, const std::string& indent, std::vector<std::string>& lines) {
    if (!member) {
        // An empty slot gets a line of its own, so a hole in the member list shows up as a
        // difference instead of passing unnoticed.
        lines.push_back(indent + "(empty slot)");
    } else if (auto trail = std::dynamic_pointer_cast<zazovu::effects::FlxTrail>(member)) {
        // The trail is caught before the sprite and group branches, so that it is reported by what
        // it follows, whichever of their bases it may share.
        lines.push_back(indent + "trail of " + describeSprite(*trail->target));
    } else if (auto sprite = std::dynamic_pointer_cast<FlxSprite>(member)) {
        lines.push_back(indent + describeSprite(*sprite));
    } else if (auto dancers = std::dynamic_pointer_cast<zazovu::group::FlxTypedGroup<BackgroundDancer>>(member)) {
        lines.push_back(indent + "group of " + std::to_string(dancers->length));
        // Two more spaces of indent set the members apart from the screen's own, which matters to
        // the prefixes used in the distractions test.
        describeMembers(*dancers, indent + "  ", lines);
    } else if (auto sprites = std::dynamic_pointer_cast<PlayState::SpriteGroup>(member)) {
        lines.push_back(indent + "group of " + std::to_string(sprites->length));
        describeMembers(*sprites, indent + "  ", lines);
    } else {
        // Anything unforeseen is still listed by its class name, so an extra member makes the
        // comparison fail.
        lines.push_back(indent + member->classInfo().fullName());
    }
}

template <class Group>
void describeMembers(const Group& group, const std::string& indent, std::vector<std::string>& lines) {
    // Goes by the member list and not by what is visible, so hidden sprites and empty slots are
    // described as well.
    for (auto& m : *group.members) describeOne(m, indent, lines);
}

// The screen is itself a group, so it goes through the same walk, starting with no indent.
std::vector<std::string> describe(const PlayState& screen) {
    std::vector<std::string> lines;
    describeMembers(screen, "", lines);
    return lines;
}

// Comparing one text instead of two vectors lets a failure show the whole stage line by line. An
// empty list gives an empty text.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

// Holds copies, not references, so a snapshot stays valid after the next build has destroyed the
// screen it came from.
struct Built {
    std::string curStage;
    double zoom;
    std::vector<std::string> lines;
};

// What the set-up does with a stage key: the backdrop, then the characters, their shifts and
// the adding step.
struct StageSteps : StageFixture {
    Built build(const std::string& key, const std::string& songKey = "bopeebo") {
        // The previous screen is destroyed before it is replaced, which allows several builds in
        // one test. The static current stage is not reset here.
        screen->destroy();
        screen = rt::make<PlayState>();
        // The characters must exist before the shift, which moves them, and they are made anew so
        // that the shifts of an earlier build do not add up.
        makeCharacters();
        screen->buildStage(key, songKey);
        // The shift goes by the current stage and not by the key, so it has to follow the backdrop
        // step that sets it.
        screen->shiftCharactersForStage(*cameraStart);
        screen->addCharactersForStage();
        return {PlayState::curStage, screen->defaultCamZoom, describe(*screen)};
    }
    // Passed by reference to the shift, which may move it. It is not reset between builds, so a
    // test that reads it sets it first.
    rt::Ref<zazovu::math::FlxPoint> cameraStart = rt::make<zazovu::math::FlxPoint>();
};

// Every stage's members in drawing order, with the characters at the set-up's start positions
// (girlfriend 400,130; opponent 100,100; player 770,450) after the stage's shifts. The passing
// car's y is the seeded draw.
const struct Golden {
    // The text handed to the build, which need not be the name the stage ends up with.
    const char* key;
    // The name left by the build: the key "halloween" gives "spooky", while the key "spooky" is
    // unknown and gives "stage".
    const char* curStage;
    // Compared exactly, without a tolerance.
    double zoom;
    // Compared character for character, order included. The classroom's girlfriend at 610,230, for
    // example, is her start of 400,130 shifted by 210 and 100.
    std::vector<std::string> lines;
} GOLDEN[] = {
    {"classroom",
     "classroom",
     0.9,
     {
         "shared/images/da schoolhouse/wendo/wendo_bg.png at -600,-200 scroll 0.9,0.9 size 3400x1300 smooth still",
         "shared/images/da schoolhouse/wendo/wendo_floor.png at -600,-200 scroll 0.9,0.9 size 3740x1430 scale 1.1,1.1 smooth still",
         "shared/images/da schoolhouse/wendo/wendo_chair.png at -600,-400 scroll 0.9,0.9 size 3740x1540 scale 1.1,1.1 smooth still",
         "character gf at 610,230 size 560x620 smooth",
         "character dad at 20,200 size 440x760 smooth",
         "character bf at 850,450 size 420x430 smooth",
         "shared/images/da schoolhouse/wendo/wendo_front.png at -600,-200 scroll 1.3,1.3 size 2160x1350 scale 0.9,0.9 smooth still",
     }},
    {"halloween",
     "spooky",
     1.05,
     {
         "week2/images/halloween_bg.png at -200,-100 size 1800x1000 smooth",
         "character gf at 400,130 size 560x620 smooth",
         "character dad at 100,100 size 440x760 smooth",
         "character bf at 770,450 size 420x430 smooth",
     }},
    {"limo",
     "limo",
     0.9,
     {
         "week4/images/limo/limoSunset.png at -120,-50 scroll 0.1,0.1 size 2400x1100",
         "week4/images/limo/bgLimo.png at -200,480 scroll 0.4,0.4 size 1400x300",
         "group of 5",
         "  week4/images/limo/limoDancer.png at 130,80 scroll 0.4,0.4 size 300x420 smooth",
         "  week4/images/limo/limoDancer.png at 500,80 scroll 0.4,0.4 size 300x420 smooth",
         "  week4/images/limo/limoDancer.png at 870,80 scroll 0.4,0.4 size 300x420 smooth",
         "  week4/images/limo/limoDancer.png at 1240,80 scroll 0.4,0.4 size 300x420 smooth",
         "  week4/images/limo/limoDancer.png at 1610,80 scroll 0.4,0.4 size 300x420 smooth",
         "week4/images/limo/fastCarLol.png at -12600,140 size 700x220",
         "character gf at 400,130 size 560x620 smooth",
         "week4/images/limo/limoDrive.png at -120,550 size 1800x400 smooth",
         "character dad at 100,100 size 440x760 smooth",
         "character bf at 1030,230 size 420x430 smooth",
     }},
    {"mall",
     "mall",
     0.8,
     {
         "week5/images/christmas/bgWalls.png at -1000,-500 scroll 0.2,0.2 size 2240x1120 scale 0.8,0.8 smooth still",
         "week5/images/christmas/upperBop.png at -240,-90 scroll 0.33,0.33 size 1700x425 scale 0.85,0.85 smooth",
         "week5/images/christmas/bgEscalator.png at -1100,-600 scroll 0.3,0.3 size 2520x1350 scale 0.9,0.9 smooth still",
         "week5/images/christmas/christmasTree.png at 370,-250 scroll 0.4,0.4 size 800x1100 smooth",
         "week5/images/christmas/bottomBop.png at -300,140 scroll 0.9,0.9 size 2400x700 smooth",
         "week5/images/christmas/fgSnow.png at -600,700 size 3000x700 smooth still",
         "week5/images/christmas/santa.png at -840,150 size 500x700 smooth",
         "character gf at 400,130 size 560x620 smooth",
         "character dad at 100,100 size 440x760 smooth",
         "character bf at 970,450 size 420x430 smooth",
     }},
    {"mallEvil",
     "mallEvil",
     1.05,
     {
         "week5/images/christmas/evilBG.png at -400,-500 scroll 0.2,0.2 size 2240x1120 scale 0.8,0.8 smooth still",
         "week5/images/christmas/evilTree.png at 300,-300 scroll 0.2,0.2 size 800x1100 smooth",
         "week5/images/christmas/evilSnow.png at -200,700 size 3000x700 smooth",
         "character gf at 400,130 size 560x620 smooth",
         "character dad at 100,20 size 440x760 smooth",
         "character bf at 1090,450 size 420x430 smooth",
     }},
    {"philly",
     "philly",
     1.05,
     {
         "week3/images/philly/sky.png at -100,0 scroll 0.1,0.1 size 1400x800",
         "week3/images/philly/city.png at -10,0 scroll 0.3,0.3 size 1190x680 scale 0.85,0.85",
         "group of 5",
         "  week3/images/philly/win0.png at -10,0 scroll 0.3,0.3 size 1190x680 scale 0.85,0.85 smooth hidden",
         "  week3/images/philly/win1.png at -10,0 scroll 0.3,0.3 size 1190x680 scale 0.85,0.85 smooth hidden",
         "  week3/images/philly/win2.png at -10,0 scroll 0.3,0.3 size 1190x680 scale 0.85,0.85 smooth hidden",
         "  week3/images/philly/win3.png at -10,0 scroll 0.3,0.3 size 1190x680 scale 0.85,0.85 smooth hidden",
         "  week3/images/philly/win4.png at -10,0 scroll 0.3,0.3 size 1190x680 scale 0.85,0.85 smooth hidden",
         "week3/images/philly/behindTrain.png at -40,50 size 2000x700",
         "week3/images/philly/train.png at 2000,360 size 2400x400",
         "week3/images/philly/street.png at -40,50 size 2000x700",
         "character gf at 400,130 size 560x620 smooth",
         "character dad at 100,100 size 440x760 smooth",
         "character bf at 770,450 size 420x430 smooth",
     }},
    {"school",
     "school",
     1.05,
     {
         "week6/images/weeb/weebSky.png at 0,0 scroll 0.1,0.1 size 1536x960 scale 6,6",
         "week6/images/weeb/weebSchool.png at -200,0 scroll 0.6,0.9 size 1536x960 scale 6,6",
         "week6/images/weeb/weebStreet.png at -200,0 scroll 0.95,0.95 size 1536x960 scale 6,6",
         "week6/images/weeb/weebTreesBack.png at -30,130 scroll 0.9,0.9 size 1228x767.5 scale 4.796875,4.796875",
         "week6/images/weeb/weebTrees.png at -580,-800 scroll 0.85,0.85 size 2150x2150 scale 4.19921875,4.19921875",
         "week6/images/weeb/petals.png at -200,-40 scroll 0.85,0.85 size 1536x960 scale 6,6",
         "week6/images/weeb/bgFreaks.png at -100,190 scroll 0.9,0.9 size 720x540 scale 6,6",
         "character gf at 580,430 size 560x620 smooth",
         "character dad at 100,100 size 440x760 smooth",
         "character bf at 970,230 size 420x430 smooth",
     }},
    {"schoolEvil",
     "schoolEvil",
     1.05,
     {
         "week6/images/weeb/animatedEvilSchool.png at 400,200 scroll 0.8,0.9 size 256x160 scale 6,6",
         "trail of character dad at 100,100 size 440x760 smooth",
         "character gf at 580,430 size 560x620 smooth",
         "character dad at 100,100 size 440x760 smooth",
         "character bf at 970,670 size 420x430 smooth",
     }},
    {"stage",
     "stage",
     0.8,
     {
         "shared/images/stageback.png at -600,-200 scroll 0.9,0.9 size 2800x1100 smooth still",
         "shared/images/stagefront.png at -650,600 scroll 0.9,0.9 size 2640x572 scale 1.1,1.1 smooth still",
         "shared/images/stagecurtains.png at -500,-300 scroll 1.3,1.3 size 2700x1530 scale 0.9,0.9 smooth still",
         "character gf at 400,130 size 560x620 smooth",
         "character dad at 100,100 size 440x760 smooth",
         "character bf at 770,450 size 420x430 smooth",
     }},
    {"unknownfile",
     "unknownfile",
     0.56,
     {
         "shared/images/da schoolhouse/piracy/piracy wendo/staticredbg.png at -600,-300 scroll 0.2,0.2 size 1920x960 scale 1.2,1.2 smooth",
         "shared/images/da schoolhouse/piracy/piracy wendo/binarycodebg.png at -600,-300 scroll 0.2,0.2 size 1920x960 scale 1.2,1.2 smooth",
         "shared/images/da schoolhouse/piracy/piracy wendo/3dbinary.png at -600,-300 scroll 0.36,0.36 size 1920x960 scale 1.2,1.2 smooth",
         "shared/images/da schoolhouse/piracy/piracy wendo/bigF.png at -600,-300 scroll 0.6,0.6 size 1600x960 scale 1.2,1.2 smooth",
         "shared/images/da schoolhouse/piracy/piracy wendo/neatfloor.png at -600,-200 size 2720x960 scale 1.3,1.3 smooth",
         "character gf at 400,10130 size 560x620 smooth",
         "character dad at 20,100 size 440x760 smooth",
         "character bf at 850,450 size 420x430 smooth",
     }},
    {"spooky",
     "stage",
     0.9,
     {
         "shared/images/stageback.png at -600,-200 scroll 0.9,0.9 size 2800x1100 smooth still",
         "shared/images/stagefront.png at -650,600 scroll 0.9,0.9 size 2640x572 scale 1.1,1.1 smooth still",
         "shared/images/stagecurtains.png at -500,-300 scroll 1.3,1.3 size 2700x1530 scale 0.9,0.9 smooth still",
         "character gf at 400,130 size 560x620 smooth",
         "character dad at 100,100 size 440x760 smooth",
         "character bf at 770,450 size 420x430 smooth",
     }},
};

}  // namespace

TEST_F(StageSteps, EveryStageBuildsItsMembersInOrder) {
    for (const Golden& golden : GOLDEN) {
        // Seeding again for each stage makes the random draw independent of the stages built
        // before it, so entries can be added or moved without changing the car's expected y.
        zazovu::FlxG::random->set_initialSeed(20);
        Built built = build(golden.key);
        EXPECT_EQ(built.curStage, golden.curStage) << golden.key;
        EXPECT_EQ(built.zoom, golden.zoom) << golden.key;
        EXPECT_EQ(joined(built.lines), joined(golden.lines)) << golden.key;
    }
}

TEST_F(StageSteps, StageKeyFromTheChartWhateverItSaysElseFromTheWeek) {
    struct Case {
        // No value means that the chart has no stage field. An empty text is a field that is
        // present, and it is passed on as it stands.
        std::optional<std::string> chartStage;
        rt::Int week;
        const char* songKey;
        const char* key;
    };
    // With no chart stage the week decides, and in weeks 5 and 6 the song as well: "eggnog" gives
    // the mall, "winter-horrorland" the evil one. Weeks without a stage of their own, here 0 and
    // 7, give "stage". The third case shows the chart winning over the week: week 0 with "limo"
    // stays "limo".
    const Case cases[] = {
        {std::string("spooky"), 2, "spookeez", "spooky"},
        {std::string(""), 4, "milf", ""},
        {std::string("limo"), 0, "tutorial", "limo"},
        {std::nullopt, 2, "spookeez", "halloween"},
        {std::nullopt, 3, "pico", "philly"},
        {std::nullopt, 4, "milf", "limo"},
        {std::nullopt, 5, "winter-horrorland", "mallEvil"},
        {std::nullopt, 5, "eggnog", "mall"},
        {std::nullopt, 6, "thorns", "schoolEvil"},
        {std::nullopt, 6, "roses", "school"},
        {std::nullopt, 7, "ugh", "stage"},
        {std::nullopt, 0, "tutorial", "stage"},
    };
    for (const Case& c : cases) {
        // The song records in a set of bits which fields are present. Clearing the stage bit makes
        // the field absent, which setting an empty text would not do.
        auto song = rt::make<Song>(std::string("Test"));
        if (c.chartStage)
            song->stage = *c.chartStage;
        else
            song->present &= ~Song::STAGE;
        PlayState::SONG = song;
        PlayState::storyWeek = c.week;
        EXPECT_EQ(PlayState::stageKeyFor(c.songKey), c.key) << c.week << " " << c.songKey << " " << c.chartStage.value_or("(null)");
    }
    // Unknown texts, the empty one among them, build the plain stage at the default zoom.
    for (const char* key : {"", "spooky", "Stage"}) {
        Built built = build(key);
        EXPECT_EQ(built.curStage, "stage") << key;
        // The zoom tells the fallback from the real thing: the key "stage" gives 0.8 in the table,
        // while these give 0.9. "Stage" also shows that case matters.
        EXPECT_EQ(built.zoom, 0.9) << key;
    }
}

TEST_F(StageSteps, DistractionsOffLeaveOutOnlyTheMovingProps) {
    struct Case {
        const char* key;
        std::vector<std::string> gone;  // the prefixes of the lines that are not on screen
    };
    const Case cases[] = {
        {"limo", {"group of 5", "  week4/images/limo/limoDancer", "week4/images/limo/fastCarLol"}},
        {"mall", {"week5/images/christmas/upperBop", "week5/images/christmas/bottomBop", "week5/images/christmas/santa"}},
        {"philly", {"group of 5", "  week3/images/philly/win", "week3/images/philly/train"}},
        {"school", {"week6/images/weeb/bgFreaks"}},
        {"schoolEvil", {"trail of"}},
        {"stage", {}},
        {"classroom", {}},
    };
    for (const Case& c : cases) {
        setSaved("distractions", true);
        // The expected lines are taken from the build with distractions on, by striking out the
        // props that should go. This also checks that the remaining members keep their order and
        // placing.
        Built on = build(c.key);
        std::vector<std::string> expected;
        for (auto& line : on.lines) {
            bool gone = false;
            // Searching backwards from position 0 can match at the start alone, so this is a
            // starts-with test. A group's header and its indented members are separate lines and
            // need a prefix each.
            for (auto& prefix : c.gone) gone = gone || line.rfind(prefix, 0) == 0;
            if (!gone) expected.push_back(line);
        }
        // The setting is changed before the build because it is the build that reads it. The seed
        // is not set again here, which does no harm: the car, whose y is drawn, is among the lines
        // struck out.
        setSaved("distractions", false);
        Built off = build(c.key);
        EXPECT_EQ(joined(off.lines), joined(expected)) << c.key;
    }
    // The limo's dancers are never made; the other props exist without being shown.
    EXPECT_FALSE(build("limo").lines.empty());
    // Distractions are still off from the last pass of the loop above, and the checks down to the
    // end of this test depend on it.
    EXPECT_FALSE(screen->grpLimoDancers);
    build("mall");
    EXPECT_TRUE(screen->santa && screen->upperBoppers && screen->bottomBoppers);
    build("philly");
    ASSERT_TRUE(screen->phillyCityLights);
    // The five windows are made and put in their group even though the group is not added to the
    // screen.
    EXPECT_EQ(screen->phillyCityLights->length, 5);
    EXPECT_TRUE(screen->phillyTrain);
}

TEST_F(StageSteps, FrightenedGirlsOnlyOnRosesWithDistractions) {
    struct Case {
        const char* songKey;
        bool distractions;
        bool scared;
    };
    for (const Case& c : {Case{"roses", true, true}, Case{"roses", false, false}, Case{"senpai", true, false}}) {
        setSaved("distractions", c.distractions);
        build("school", c.songKey);
        ASSERT_TRUE(screen->bgGirls);
        // A sprite whose animation was not found has no current one, so this is checked before the
        // frame is looked at.
        auto anim = screen->bgGirls->animation->get_curAnim();
        ASSERT_TRUE(anim) << c.songKey;
        auto frame = screen->bgGirls->frame;
        ASSERT_TRUE(frame && frame->name);
        // The frame's name in the atlas shows which pictures are really on screen, whatever the
        // animation is called. Again a starts-with test, as the name goes on after the prefix.
        EXPECT_EQ(frame->name->rfind("BG fangirls dissuaded", 0) == 0, c.scared)
            << c.songKey << " " << c.distractions << " " << *frame->name;
    }
}

TEST_F(StageSteps, OptimisedPlayBuildsNothingAndShiftsByThePreviousStage) {
    // This first build is there for what it leaves behind: the current stage "school", which the
    // optimised build does not overwrite.
    build("school");
    PlayStateChangeables::Optimize = true;
    Built built = build("limo");
    EXPECT_TRUE(built.lines.empty()) << joined(built.lines);
    EXPECT_EQ(built.curStage, "school");
    // The limo would have set 0.9, so 1.05 shows that its backdrop step did nothing.
    EXPECT_EQ(built.zoom, 1.05);
    // These are the school's shifts on the start positions: 770 + 200, 450 - 220, and 130 + 300
    // for the girlfriend. The limo would have put the player at 1030,230.
    EXPECT_EQ(PlayState::boyfriend->x, 970);
    EXPECT_EQ(PlayState::boyfriend->y, 230);
    EXPECT_EQ(PlayState::gf->y, 430);
}

TEST_F(StageSteps, GlitchyShiftsEveryoneDownAndTheCameraRight) {
    // The name is set directly, with no backdrop built, so that the shift is tested by itself.
    PlayState::curStage = "glitchy";
    makeCharacters();
    cameraStart->set(100, 100);
    screen->shiftCharactersForStage(*cameraStart);
    // The camera start moves from 100 to 400, the player by 50 and 100, and the other two down by
    // 100.
    EXPECT_EQ(cameraStart->x, 400);
    EXPECT_EQ(PlayState::boyfriend->x, 820);
    EXPECT_EQ(PlayState::boyfriend->y, 550);
    EXPECT_EQ(PlayState::dad->y, 200);
    EXPECT_EQ(PlayState::gf->y, 230);
    // The adding step was not run, so the trail made by the shift is the one member.
    ASSERT_EQ(screen->length, 1);
    auto trail = std::dynamic_pointer_cast<zazovu::effects::FlxTrail>((*screen->members)[0]);
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->target, PlayState::dad);
}

TEST_F(StageSteps, UnknownfileSkipsBothTransitionsAndCachesTheCrash) {
    using zazovu::effects::transition::FlxTransitionableState;
    // Both flags are cleared first, so that finding them set can be put down to the build.
    FlxTransitionableState::skipNextTransIn = FlxTransitionableState::skipNextTransOut = false;
    build("unknownfile");
    EXPECT_TRUE(FlxTransitionableState::skipNextTransIn);
    EXPECT_TRUE(FlxTransitionableState::skipNextTransOut);
    EXPECT_TRUE(platform::assets::Assets::cache.hasSound(Paths::sound("crash", std::string("shared"))));
    // The flags are static and the fixture does not reset them; left set, they would carry over
    // into later tests.
    FlxTransitionableState::skipNextTransIn = FlxTransitionableState::skipNextTransOut = false;
}

TEST_F(StageSteps, TheTrainSoundIsInTheSoundList) {
    build("philly");
    ASSERT_TRUE(screen->trainSound);
    // Bound by reference, so the search runs over the live list itself.
    auto& listed = *zazovu::FlxG::sound->list->members;
    EXPECT_NE(std::find(listed.begin(), listed.end(), screen->trainSound), listed.end());
    // A length above zero shows that the sound was loaded and is not an empty object that merely
    // got listed.
    EXPECT_GT(screen->trainSound->get_length(), 0);
}
