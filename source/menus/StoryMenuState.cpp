/*
 * Runs the week and difficulty menu on top of a small week table and a static list of unlock
 * flags. create() builds the sprites, and update() eases the shown score, ties the locks to their
 * items and turns input into changeWeek(), changeDifficulty() or selectWeek(). The first two
 * change curWeek and curDifficulty and refresh intendedScore, which the shown score then follows
 * frame by frame. selectWeek() loads the first chart before it fills the PlaySession statics, and
 * a timer makes the play screen afterwards. The unlock flags outlive the screen and are written to
 * the save by unlockWeekAfter().
 */
#include "source/menus/StoryMenuState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/transition/FlxTransitionableState.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "engine/util/FlxTimer.h"
#include "platform/log/Trace.h"
#include "runtime/Num.h"
#include "runtime/ReleaseFields.h"
#include "runtime/Text.h"
#include "source/app/DiscordClient.h"
#include "source/app/LoadingState.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/controls/Controls.h"
#include "source/controls/MenuInput.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/MenuCharacter.h"
#include "source/menus/MenuItem.h"
#include "source/play/PlayScreen.h"
#include "source/session/PlaySession.h"
#include "source/song/Highscore.h"
#include "source/song/Song.h"

using platform::log::trace;
using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::input::gamepad::FlxGamepadInputID;
using zazovu::input::keyboard::FlxKey;
using zazovu::text::FlxText;
using zazovu::util::FlxAxes;
using zazovu::util::FlxColor;

void StoryMenuState::construct() {
    lerpScore = 0;
    intendedScore = 0;
    movedBack = false;
    selectedWeek = false;
    stopspamming = false;
    curWeek = 0;
    // The three tables run in parallel, one entry per week. weekData's size sets how many items
    // create() builds and where changeWeek() wraps.
    weekNames = {"schoolhouse"};
    weekCharacters = {{"dad", "bf", "gf"}};
    curDifficulty = 1;
    weekData = {{"Zodave", "Lesson", "Dismissal"}};
    MusicBeatState::construct();
}

// A null list, a negative index and one past the end all count as locked; the range tests must
// come before the element is read.
bool StoryMenuState::isWeekUnlocked(rt::Int week) {
    return weekUnlocked && week >= 0 && static_cast<size_t>(week) < weekUnlocked->size() &&
           (*weekUnlocked)[static_cast<size_t>(week)].asBool();
}

void StoryMenuState::loadWeekProgress() {
    rt::Dynamic saved = SaveData::field("weekUnlocked");
    if (saved.isNull()) return;
    // A saved value that is not a list is passed over and the current flags stay. Otherwise each
    // entry is turned into a plain bool in a new list, which replaces the static one in one step.
    if (auto list = saved.arr()) {
        auto flags = std::make_shared<rt::Array>();
        for (const auto& flag : *list) flags->push_back(rt::Dynamic(flag.asBool()));
        weekUnlocked = flags;
    }
    if (!weekUnlocked) weekUnlocked = std::make_shared<rt::Array>();
    // A list of fewer than four flags gets one true put in front, which moves the others up one
    // week: {true, false, false} becomes {true, true, false, false}. An empty list gains its first
    // entry here, so index 0 exists for the next line.
    if (weekUnlocked->size() < 4) weekUnlocked->insert(weekUnlocked->begin(), rt::Dynamic(true));
    if (!(*weekUnlocked)[0].asBool()) (*weekUnlocked)[0] = rt::Dynamic(true);
}

void StoryMenuState::unlockWeekAfter(rt::Int storyWeek) {
    if (!weekUnlocked || weekUnlocked->empty()) return;
    // The index is clamped at both ends. With seven flags, finishing week 0 sets flag 1, finishing
    // week 6 gives 7 and is held at 6, and a negative week below -1 sets flag 0.
    size_t next = static_cast<size_t>(std::max<rt::Int>(storyWeek + 1, 0));
    (*weekUnlocked)[std::min(next, weekUnlocked->size() - 1)] = rt::Dynamic(true);
    // The save gets its own copy of the list, so later changes to the live flags do not reach it
    // until this runs again. The flush has to follow the set, or the new value would not be part
    // of what is written.
    SaveData::setField("weekUnlocked", rt::Dynamic(std::make_shared<rt::Array>(*weekUnlocked)));
    SaveData::flush();
}

// From 0 toward 1000 the calls give 500, 750, 875, 937, 968, 984 and then 1000, because 992 is
// within 10. Without that last snap a rising score would stop one short, as rounding down half of
// 1 adds nothing. The difference is taken in double, so two distant scores cannot overflow it. The
// step is per call and does not depend on the frame time.
rt::Int StoryMenuState::easeScore(rt::Int shown, rt::Int target) {
    double next = std::floor(shown + (double(target) - shown) * 0.5);
    rt::Int eased = rt::num::toInt(next);
    return std::abs(double(eased) - target) <= 10 ? target : eased;
}

std::string StoryMenuState::chartKey(const std::string& song, rt::Int difficulty) {
    return Highscore::formatSong(menuinput::scoreName(song), difficulty);
}

void StoryMenuState::create() {
    DiscordClient::changePresence("In the Story Mode Menu", std::nullopt);

    transIn = zazovu::effects::transition::FlxTransitionableState::defaultTransIn;
    transOut = zazovu::effects::transition::FlxTransitionableState::defaultTransOut;

    // Music that is already playing is left to run on, so coming here from another menu does not
    // restart the song.
    if (FlxG::sound && FlxG::sound->music && !FlxG::sound->music->get_playing())
        FlxG::sound->playMusic(rt::Dynamic(Paths::music("freakyMenu")));

    scoreText = rt::make<FlxText>(775.0, 150.0, 0.0, std::string("SCORE: 49324858"), rt::Int(36));
    persistentUpdate = true;
    persistentDraw = true;
    scoreText->setFormat(std::string("assets/fonts/comic.ttf"), 32, FlxColor::WHITE, std::string("right"),
                         zazovu::text::FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);

    txtWeekTitle = rt::make<FlxText>(FlxG::width * 0.7, 10.0, 0.0, std::string(), rt::Int(32));
    txtWeekTitle->setFormat(std::string("VCR OSD Mono"), 32, FlxColor::WHITE, std::string("right"));
    txtWeekTitle->set_alpha(0.7);

    // Built only for its font, which the track list takes.
    auto rankText = rt::make<FlxText>(0.0, 10.0, 0.0, std::string("RANK: GREAT"), rt::Int(32));
    rankText->set_font(std::string("assets/fonts/vcr.ttf"));

    auto ui = Paths::getSparrowAtlas("campaign_menu_UI_assets");

    // Never shown: its geometry places the week items and the track list.
    auto yellowBand = rt::make<FlxSprite>(0.0, 56.0);
    yellowBand->makeGraphic(FlxG::width, 400, static_cast<rt::Int>(0xFFF9CF51u));

    // Members are drawn in the order they are added. The black bar follows the week items so that
    // it covers any item easing up into the top 56 px.
    grpWeekText = rt::make<zazovu::group::FlxTypedGroup<MenuItem>>();
    add(grpWeekText);
    auto blackBar = rt::make<FlxSprite>(0.0, 0.0);
    blackBar->makeGraphic(FlxG::width, 56, FlxColor::BLACK);
    add(blackBar);

    grpWeekCharacters = rt::make<zazovu::group::FlxTypedGroup<MenuCharacter>>();
    grpLocks = rt::make<zazovu::group::FlxTypedGroup<FlxSprite>>();
    add(grpLocks);
    trace("Line 70");

    for (size_t i = 0; i < weekData.size(); ++i) {
        // The first item starts at y 466, which is the band's 56 plus its height of 400 plus 10;
        // each later one starts its own height plus 20 further down for every index.
        auto weekThing = rt::make<MenuItem>(0.0, yellowBand->y + yellowBand->height + 10, static_cast<rt::Int>(i));
        weekThing->set_y(weekThing->y + (weekThing->height + 20) * static_cast<double>(i));
        // Matches what changeWeek() would set for week 0, the week the screen opens on.
        weekThing->targetY = static_cast<double>(i);
        grpWeekText->add(weekThing);
        weekThing->screenCenter(FlxAxes::X);
        weekThing->set_antialiasing(true);
        if (!isWeekUnlocked(static_cast<rt::Int>(i))) {
            // The lock stands 10 px right of its item, so it can only be placed once the item has
            // been centred.
            auto lock = rt::make<FlxSprite>(weekThing->get_width() + 10 + weekThing->x);
            lock->set_frames(ui);
            lock->animation->addByPrefix("lock", "lock");
            lock->animation->play(std::string("lock"));
            // The ID is the item's index; update() uses it to find the item whose y this lock
            // copies.
            lock->ID = static_cast<rt::Int>(i);
            lock->set_antialiasing(true);
            grpLocks->add(lock);
        }
    }

    trace("Line 96");
    // Built before the mascot and the backdrop but added after them further down, so it is drawn
    // over both.
    auto overlay = rt::make<FlxSprite>(0.0, 0.0, rt::Dynamic(Paths::image("da schoolhouse/wendo/storymenu", std::string("shared"))));
    overlay->setGraphicSize(FlxG::width, FlxG::height);
    overlay->screenCenter();

    auto mascot = rt::make<FlxSprite>(400.0, 50.0);
    mascot->set_frames(Paths::getSparrowAtlas("da schoolhouse/sprites/wendohappy", std::string("shared")));
    mascot->animation->addByPrefix("idle", "idle", 24);
    mascot->scrollFactor.assign(0, 0);
    // The hitbox is taken before the resize, so the width read on the next line is the full frame
    // width and the mascot is shown at half of it.
    mascot->updateHitbox();
    mascot->setGraphicSize(rt::num::toInt(mascot->width * 0.5));
    mascot->animation->play(std::string("idle"));

    auto backdrop = rt::make<FlxSprite>(0.0, 0.0, rt::Dynamic(Paths::image("da schoolhouse/wendo/wendo_storymenu", std::string("shared"))));
    backdrop->setGraphicSize(FlxG::width, FlxG::height);
    backdrop->screenCenter();

    difficultySelectors = rt::make<zazovu::group::FlxGroup>();
    trace("Line 124");
    leftArrow = rt::make<FlxSprite>(640.0, 130.0);
    leftArrow->set_frames(ui);
    leftArrow->animation->addByPrefix("idle", "arrow left");
    leftArrow->animation->addByPrefix("press", "arrow push left");
    leftArrow->animation->play(std::string("idle"));
    difficultySelectors->add(leftArrow);

    sprDifficulty = rt::make<FlxSprite>(540.0, 0.0);
    sprDifficulty->set_frames(ui);
    sprDifficulty->animation->addByPrefix("easy", "EASY");
    sprDifficulty->animation->addByPrefix("normal", "NORMAL");
    sprDifficulty->animation->addByPrefix("hard", "HARD");
    sprDifficulty->animation->play(std::string("easy"));
    sprDifficulty->setGraphicSize(rt::num::toInt(sprDifficulty->width / 2.8));
    // Called with no step to show the starting difficulty. It reads leftArrow's y and plays an
    // animation on sprDifficulty, so both must be fully set up before this line.
    changeDifficulty();

    // The stacking from back to front is backdrop, mascot, overlay, difficulty selectors, score.
    // The selectors' group takes its place here, and members added to it later are drawn at this
    // depth too.
    add(backdrop);
    add(mascot);
    add(overlay);
    add(difficultySelectors);
    difficultySelectors->add(sprDifficulty);
    add(scoreText);

    rightArrow = rt::make<FlxSprite>(1000.0, 1000.0);
    rightArrow->set_frames(ui);
    rightArrow->animation->addByPrefix("idle", "arrow right", 24, false);
    rightArrow->animation->addByPrefix("press", "arrow push right", 24, false);
    rightArrow->animation->play(std::string("idle"));
    difficultySelectors->add(rightArrow);
    trace("Line 150");

    txtTracklist = rt::make<FlxText>(FlxG::width * 0.05, yellowBand->x + yellowBand->height + 100, 0.0, std::string("Tracks"), rt::Int(32));
    txtTracklist->set_alignment(std::string("center"));
    txtTracklist->set_font(rankText->get_font());
    txtTracklist->set_color(static_cast<rt::Int>(0xFFE55777u));

    // The fixed field width makes a long reason wrap inside a 20 px margin on each side instead of
    // running off the screen.
    messageText = rt::make<FlxText>(20.0, FlxG::height - 60.0, FlxG::width - 40.0, std::string(), rt::Int(20));
    messageText->setFormat(std::string("VCR OSD Mono"), 20, FlxColor::WHITE, std::string("left"), zazovu::text::FlxTextBorderStyle::OUTLINE,
                           FlxColor::BLACK);
    messageText->scrollFactor.assign(0, 0);
    add(messageText);

    updateText();
    trace("Line 165");
    MusicBeatState::create();
}

void StoryMenuState::update(rt::Float elapsed) {
    lerpScore = easeScore(lerpScore, intendedScore);
    scoreText->set_text("XP:" + rt::num::format(lerpScore));

    difficultySelectors->visible = isWeekUnlocked(curWeek);

    // The items move as they ease toward their slots, so the locks copy their y each frame. The
    // range test guards the lookup by ID, and a null item leaves its lock where it was.
    for (auto& lock : *grpLocks->members) {
        if (!lock) continue;
        if (lock->ID >= 0 && lock->ID < grpWeekText->length)
            if (auto& item = (*grpWeekText->members)[static_cast<size_t>(lock->ID)]) lock->set_y(item->y);
    }

    auto controls = get_controls();
    // movedBack ends input for good, and selectedWeek freezes week and difficulty, so neither can
    // change between an accepted week and the play screen.
    if (!movedBack) {
        if (!selectedWeek) {
            auto pad = menuinput::gamepad();
            // The arrows show a direction held on the pad's d-pad or its left stick, as on the keys.
            const bool padRight = menuinput::padDirectionPressed(pad, FlxGamepadInputID::DPAD_RIGHT);
            const bool padLeft = menuinput::padDirectionPressed(pad, FlxGamepadInputID::DPAD_LEFT);
            if (pad) {
                if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_UP)) changeWeek(-1);
                if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_DOWN)) changeWeek(1);
                rightArrow->animation->play(std::string(padRight ? "press" : "idle"));
                leftArrow->animation->play(std::string(padLeft ? "press" : "idle"));
                if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_RIGHT)) changeDifficulty(1);
                if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_LEFT)) changeDifficulty(-1);
            }
            // Weeks step on the up and down keys themselves, while the difficulty goes through the
            // player's bound controls.
            if (menuinput::keyJustPressed(FlxKey::UP)) changeWeek(-1);
            if (menuinput::keyJustPressed(FlxKey::DOWN)) changeWeek(1);
            if (controls) {
                rightArrow->animation->play(std::string(controls->get_RIGHT() || padRight ? "press" : "idle"));
                leftArrow->animation->play(std::string(controls->get_LEFT() || padLeft ? "press" : "idle"));
                if (controls->get_RIGHT_P()) changeDifficulty(1);
                if (controls->get_LEFT_P()) changeDifficulty(-1);
            }
        }
        if (controls && controls->get_ACCEPT()) selectWeek();
    }

    // Back is refused once a week has been accepted, so it cannot compete with the pending switch
    // to the play screen. Setting movedBack keeps the switch from being asked for twice.
    if (controls && controls->get_BACK() && !movedBack && !selectedWeek) {
        FlxG::sound->play(rt::Dynamic(Paths::sound("cancelMenu")));
        movedBack = true;
        FlxG::switchState(rt::make<MainMenuState>());
    }

    MusicBeatState::update(elapsed);
}

void StoryMenuState::changeWeek(rt::Int change) {
    curWeek += change;
    rt::Int weeks = static_cast<rt::Int>(weekData.size());
    // Stepping past either end lands on the opposite end. With a single week both directions come
    // back to 0.
    if (curWeek >= weeks)
        curWeek = 0;
    else if (curWeek < 0)
        curWeek = weeks - 1;

    bool unlocked = isWeekUnlocked(curWeek);
    rt::Int index = 0;
    for (auto& item : *grpWeekText->members) {
        if (item) {
            // Each item's slot is its distance from the chosen week: with week 2 chosen, items 0
            // to 3 get -2, -1, 0 and 1. A locked week stays dim even when it is the chosen one.
            item->targetY = index - curWeek;
            item->set_alpha(item->targetY == 0 && unlocked ? 1 : 0.6);
        }
        // Counted for null members as well, so that index keeps matching the week number.
        ++index;
    }
    updateText();
}

// Steps through 0 easy, 1 normal and 2 hard, wrapping at both ends; the result indexes NAMES, so
// the two limits and the array must change together. Each name must be an animation that create()
// registered.
void StoryMenuState::changeDifficulty(rt::Int change) {
    curDifficulty += change;
    if (curDifficulty < 0)
        curDifficulty = 2;
    else if (curDifficulty > 2)
        curDifficulty = 0;

    static const char* const NAMES[] = {"easy", "normal", "hard"};
    sprDifficulty->animation->play(std::string(NAMES[curDifficulty]));
    // Shifts the "normal" picture 20 px left of where the other two are drawn.
    sprDifficulty->offset.storeX(curDifficulty == 1 ? 20 : 0);
    // The picture drops in: with the arrow at y 130 it starts invisible at 115 and reaches 145 at
    // full alpha in 0.07 s.
    sprDifficulty->set_alpha(0);
    sprDifficulty->set_y(leftArrow->y - 15);
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
    zazovu::tweens::FlxTween::tween(rt::Dynamic(std::static_pointer_cast<rt::Object>(sprDifficulty)),
                                    rt::Dynamic::record({{"y", leftArrow->y + 15}, {"alpha", 1}}), 0.07);
}

// Rebuilds the track list for curWeek and looks up the score for the current week and difficulty;
// a week outside the table leaves just the heading. changeWeek() must have wrapped curWeek before
// calling it.
void StoryMenuState::updateText() {
    std::string text = "Tracks\n";
    if (curWeek >= 0 && static_cast<size_t>(curWeek) < weekData.size())
        for (const auto& song : weekData[static_cast<size_t>(curWeek)]) text += "\n" + song;
    rt::text::upperCaseInPlace(text);
    txtTracklist->set_text(text);
    // Centring depends on the text's width, so it has to follow set_text. Moving left by 0.35 of
    // the screen then puts the middle of the list at 15% of the width: 192 px on a screen 1280 px
    // wide.
    txtTracklist->screenCenter(FlxAxes::X);
    txtTracklist->set_x(txtTracklist->x - FlxG::width * 0.35);
    txtTracklist->set_text(txtTracklist->text + "\n");
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
}

// The trace gets the text even when the message line does not exist.
void StoryMenuState::showMessage(const std::string& text) {
    trace(text);
    if (messageText) messageText->set_text(text);
}

void StoryMenuState::selectWeek() {
    // isWeekUnlocked() comes first because it rejects a negative curWeek, which the casts to
    // size_t after it would turn into a huge index. The test for an empty week makes playlist[0]
    // below valid.
    if (!isWeekUnlocked(curWeek) || static_cast<size_t>(curWeek) >= weekData.size() || weekData[static_cast<size_t>(curWeek)].empty())
        return;
    const auto& playlist = weekData[static_cast<size_t>(curWeek)];

    // A chart that cannot be read keeps the player here with the reason on screen.
    std::string error;
    // The chart is loaded before any session value is written, so a failed load leaves PlaySession
    // and selectedWeek as they were and the player can choose again.
    auto chart = Song::loadFromJson(chartKey(playlist[0], curDifficulty), playlist[0], &error);
    if (!chart) {
        showMessage("Cannot start " + playlist[0] + ": " + error);
        return;
    }
    if (messageText) messageText->set_text(std::string());

    // The confirm sound plays once in the life of this screen; the flag is cleared in construct().
    if (!stopspamming) {
        FlxG::sound->play(rt::Dynamic(Paths::sound("confirmMenu")));
        stopspamming = true;
    }

    // The session gets its own copy of the songs, first one included, so taking songs off it
    // during play does not alter weekData.
    PlaySession::storyPlaylist = std::make_shared<std::vector<std::string>>(playlist);
    PlaySession::isStoryMode = true;
    selectedWeek = true;
    PlaySession::storyDifficulty = curDifficulty;
    // The judgement counts, misses and score belong to the whole week, so they start from zero
    // here.
    PlaySession::sicks = 0;
    PlaySession::bads = 0;
    PlaySession::shits = 0;
    PlaySession::goods = 0;
    PlaySession::campaignMisses = 0;
    PlaySession::SONG = chart;
    PlaySession::storyWeek = curWeek;
    PlaySession::campaignScore = 0;

    // The timer captures nothing from this screen. The play screen is made when it fires, a second
    // after the PlaySession values above were set.
    rt::make<zazovu::util::FlxTimer>()->start(
        1, [](rt::Ref<zazovu::util::FlxTimer>) { LoadingState::loadAndSwitchState(PlayScreen::make(), true); });
}

void StoryMenuState::destroy() {
    rt::releaseFields(scoreText, txtWeekTitle, txtTracklist, grpWeekText, grpWeekCharacters, grpLocks, difficultySelectors, sprDifficulty,
                      leftArrow, rightArrow, messageText);
    MusicBeatState::destroy();
}

// Lists the members by their own names, so a member renamed in the class has to be renamed here as
// well.
RT_REGISTER(StoryMenuState, "StoryMenuState", MusicBeatState) {
    RT_STATIC(c, weekUnlocked);
    RT_FIELD(c, weekData);
    RT_FIELD(c, weekCharacters);
    RT_FIELD(c, weekNames);
    RT_FIELD(c, curWeek);
    RT_FIELD(c, curDifficulty);
    RT_FIELD(c, lerpScore);
    RT_FIELD(c, intendedScore);
    RT_FIELD(c, movedBack);
    RT_FIELD(c, selectedWeek);
    RT_FIELD(c, stopspamming);
    RT_FIELD(c, scoreText);
    RT_FIELD(c, txtWeekTitle);
    RT_FIELD(c, txtTracklist);
    RT_FIELD(c, grpWeekText);
    RT_FIELD(c, grpWeekCharacters);
    RT_FIELD(c, grpLocks);
    RT_FIELD(c, difficultySelectors);
    RT_FIELD(c, sprDifficulty);
    RT_FIELD(c, leftArrow);
    RT_FIELD(c, rightArrow);
    RT_METHOD(c, changeWeek);
    RT_METHOD(c, changeDifficulty);
    RT_METHOD(c, updateText);
    RT_METHOD(c, selectWeek);
}
