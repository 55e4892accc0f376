/*
 * Builds the main menu's pictures and entries, moves the highlight and turns a confirmed entry
 * into a change of screen. Input is read in update: up and down go to changeItem, accept goes
 * through selectEntry, whose delayed callback ends in goToState, and key presses feed codeStep. An
 * entry's ID is its index in optionShit, which keeps the sprites, curSelected and the chosen name
 * matched. The static firstStart and finishedFunnyMove outlive a single menu, so the fly-in runs
 * once and later menus can select at once. Once selectedSomethin is set, no further choice is
 * taken.
 */
#include "source/menus/MainMenuState.h"

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/FlxFlicker.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxColor.h"
#include "engine/util/FlxTimer.h"
#include "platform/log/Trace.h"
#include "runtime/Num.h"
#include "runtime/ReleaseFields.h"
#include "source/app/DiscordClient.h"
#include "source/app/GameDisplay.h"
#include "source/app/LoadingState.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/controls/Controls.h"
#include "source/controls/MenuInput.h"
#include "source/controls/PlayerSettings.h"
#include "source/menus/FreeplayState.h"
#include "source/menus/MenuItem.h"
#include "source/menus/StoryMenuState.h"
#include "source/menus/TitleState.h"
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
using zazovu::tweens::FlxEase;
using zazovu::tweens::FlxTween;
using zazovu::util::FlxAxes;
using zazovu::util::FlxColor;

namespace {

// The options screen is looked up by name, so that the menu does not depend on its header.
constexpr const char* OPTIONS_SCREEN_CLASS = "OptionsMenu";

rt::Dynamic asDynamic(const rt::Ref<zazovu::FlxBasic>& object) { return rt::Dynamic(std::static_pointer_cast<rt::Object>(object)); }

}  // namespace

void MainMenuState::construct() {
    curSelected = 0;
    optionShit = {"story mode", "freeplay", "donate", "options"};
    // The steps are 2, 7, 1, 5, 0 in that order; within a step either listed key will do.
    theCode = {{FlxKey::TWO, FlxKey::NUMPADTWO},
               {FlxKey::SEVEN, FlxKey::NUMPADSEVEN},
               {FlxKey::ONE, FlxKey::NUMPADONE},
               {FlxKey::FIVE, FlxKey::NUMPADFIVE},
               {FlxKey::ZERO, FlxKey::NUMPADZERO}};
    theCodeOrder = 0;
    selectedSomethin = false;
    MusicBeatState::construct();
}

std::string MainMenuState::versionText() {
    return gameVer + (GameDisplay::watermarks ? " TVL - " + veskEngineVer + " Vesk Engine" : std::string());
}

// Scaled against 60 frames per second, so that the camera closes in at a similar pace at different
// caps: a cap of 60 gives 0.6, a cap of 120 gives 0.3. The cap must not be 0.
rt::Float MainMenuState::followLerpFor(rt::Float fpsCap) { return 0.6 * 60 / fpsCap; }

void MainMenuState::create() {
    DiscordClient::changePresence("In the Menus", std::nullopt);

    // Music that is already playing is left alone, so coming back from another menu does not
    // restart the tune.
    if (FlxG::sound && (!FlxG::sound->music || !FlxG::sound->music->get_playing()))
        FlxG::sound->playMusic(rt::Dynamic(Paths::music("freakyMenu")));

    persistentUpdate = true;
    persistentDraw = true;

    auto bg = rt::make<FlxSprite>(-100.0, 0.0, rt::Dynamic(Paths::image("menuBG")));
    bg->scrollFactor.assign(0, 0.1);
    bg->setGraphicSize(rt::num::toInt(bg->width * 1.1));
    // The hitbox must take the new size before the centring below, which works from width and
    // height.
    bg->updateHitbox();
    bg->screenCenter();
    bg->set_antialiasing(true);
    add(bg);

    for (const char* picture : {"da schoolhouse/menu/board", "da schoolhouse/menu/wendo", "da schoolhouse/menu/logo"}) {
        auto sprite = rt::make<FlxSprite>(0.0, -15.0, rt::Dynamic(Paths::image(picture, std::string("shared"))));
        sprite->screenCenter();
        sprite->setGraphicSize(rt::num::toInt(sprite->width * 1.1));
        sprite->updateHitbox();
        sprite->scrollFactor.assign(0, 0);
        sprite->set_antialiasing(true);
        add(sprite);
    }

    camFollow = rt::make<zazovu::FlxObject>(0.0, 0.0, 1.0, 1.0);
    add(camFollow);

    menuItems = rt::make<zazovu::group::FlxTypedGroup<FlxSprite>>();
    add(menuItems);

    auto tex = Paths::getSparrowAtlas("da schoolhouse/menu/TVL_main_menu_assets", std::string("shared"));
    // The tween callbacks hold the menu weakly: they neither keep it alive nor touch it if it is
    // gone when a tween ends.
    std::weak_ptr<MainMenuState> weak = self<MainMenuState>();
    for (size_t i = 0; i < optionShit.size(); ++i) {
        // Starts below the bottom edge, from where the fly-in raises it; without a fly-in set_y
        // places it directly.
        auto item = rt::make<FlxSprite>(0.0, FlxG::height * 1.6);
        item->set_frames(tex);
        item->animation->addByPrefix("idle", optionShit[i] + " basic", 24);
        item->animation->addByPrefix("selected", optionShit[i] + " white", 24);
        item->animation->play(std::string("idle"));
        // changeItem and selectEntry compare this with curSelected, so it has to stay the index
        // into optionShit.
        item->ID = static_cast<rt::Int>(i);
        menuItems->add(item);
        item->scrollFactor.assign(0, 0);
        item->set_antialiasing(true);
        // The four entries rest at y 60, 220, 380 and 540.
        double slot = 60 + 160 * static_cast<double>(i);
        if (firstStart) {
            flewIn_ = true;
            zazovu::tweens::TweenOptions options;
            options.ease = FlxEase::expoInOut;
            // The fly-ins last 1, 1.25, 1.5 and 1.75 seconds. The first to end unlocks the
            // highlight while the others are still moving, and each later one just refreshes it.
            options.onComplete = [weak](rt::Ref<FlxTween>) {
                finishedFunnyMove = true;
                if (auto menu = weak.lock()) menu->changeItem();
            };
            FlxTween::tween(asDynamic(item), rt::Dynamic::record({{"y", slot}}), 1 + 0.25 * static_cast<double>(i), options);
        } else {
            item->set_y(slot);
        }
    }

    // Cleared after the loop, because the loop tests it for each entry and they must all take the
    // same branch.
    firstStart = false;

    FlxG::camera->follow(camFollow, std::nullopt, followLerpFor(MenuItem::savedFrameRateCap()));

    versionShit = rt::make<FlxText>(5.0, FlxG::height - 18.0, 0.0, versionText(), rt::Int(12));
    versionShit->scrollFactor.assign(0, 0);
    versionShit->setFormat(std::string("Comic Sans MS"), 16, FlxColor::WHITE, std::string("left"),
                           zazovu::text::FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);
    add(versionShit);

    messageText = rt::make<FlxText>(5.0, FlxG::height - 48.0, FlxG::width - 10.0, std::string(), rt::Int(16));
    messageText->scrollFactor.assign(0, 0);
    messageText->setFormat(std::string("VCR OSD Mono"), 16, FlxColor::WHITE, std::string("left"), zazovu::text::FlxTextBorderStyle::OUTLINE,
                           FlxColor::BLACK);
    add(messageText);

    // Chosen anew each time the menu is created, so a changed dfjk setting takes effect on the way
    // back here.
    if (auto controls = get_controls())
        controls->setKeyboardScheme(SaveData::flag("dfjk") ? KeyboardScheme::solo() : KeyboardScheme::duo(true), true);

    // A zero move: on a later menu it highlights the first entry, on the first one it leaves them
    // all idle until a fly-in ends.
    changeItem();

    MusicBeatState::create();
}

void MainMenuState::update(rt::Float elapsed) {
    // Fades the music in by 0.5 per second, so from silence it takes about 1.6 seconds to reach
    // 0.8. The last step may end slightly above that.
    if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_volume() < 0.8)
        FlxG::sound->music->set_volume(FlxG::sound->music->get_volume() + 0.5 * FlxG::elapsed);

    if (menuinput::keyJustPressed(FlxKey::F)) FlxG::set_fullscreen(!FlxG::get_fullscreen());

    if (!selectedSomethin) {
        // Called just on frames with a new key press, since codeStep takes a frame without a
        // matching key as a wrong key and starts the sequence over.
        if (menuinput::anyKeyJustPressed()) codeStep();

        auto scroll = [] { FlxG::sound->play(rt::Dynamic(Paths::sound("scrollMenu"))); };
        if (auto pad = menuinput::gamepad()) {
            if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_UP)) {
                scroll();
                changeItem(-1);
            }
            if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_DOWN)) {
                scroll();
                changeItem(1);
            }
        }
        if (menuinput::keyJustPressed(FlxKey::UP)) {
            scroll();
            changeItem(-1);
        }
        if (menuinput::keyJustPressed(FlxKey::DOWN)) {
            scroll();
            changeItem(1);
        }

        auto controls = get_controls();
        if (controls && controls->get_BACK()) FlxG::switchState(rt::make<TitleState>());
        if (controls && controls->get_ACCEPT()) {
            const std::string& choice = optionShit[static_cast<size_t>(curSelected)];
            std::string why;
            // A web page or a missing options screen leaves selectedSomethin false, so the menu
            // stays usable; the other choices lock it through selectEntry.
            if (choice == "donate") {
                // Traced by the opener; the menu shows why and stays as it was.
                if (!fancyOpenURL(donateURL, &why) && messageText) messageText->set_text(why);
            } else if (choice == "options" && !rt::ClassInfo::byName(OPTIONS_SCREEN_CLASS))
                showMessage("The options screen is not available.");
            else
                selectEntry();
        }
    }

    MusicBeatState::update(elapsed);

    // The idle and selected pictures can differ in width, so x is worked out again each frame,
    // after the base update. The fly-in tweens move y alone and do not conflict with this.
    for (auto& item : *menuItems->members) {
        if (!item) continue;
        item->screenCenter(FlxAxes::X);
        item->set_x(item->x + 220);
    }
}

// Advances the hidden sequence by one key press. A wrong key drops back to the start but may
// itself be the first step: 2, 7, 2 leaves theCodeOrder at 1, not 0.
void MainMenuState::codeStep() {
    auto matches = [](const std::vector<rt::Int>& step) {
        for (rt::Int key : step)
            if (menuinput::keyJustPressed(key)) return true;
        return false;
    };
    rt::Int steps = static_cast<rt::Int>(theCode.size());
    if (theCodeOrder >= 0 && theCodeOrder < steps && matches(theCode[static_cast<size_t>(theCodeOrder)])) {
        // The last step does not advance the counter, so after a failed start theCodeOrder is
        // still 4 and another zero tries again.
        if (theCodeOrder == steps - 1)
            startHiddenSong();
        else
            theCodeOrder += 1;
    } else {
        theCodeOrder = 0;
        if (!theCode.empty() && matches(theCode[0])) theCodeOrder = 1;
    }
    // Off while the last step is awaited, so that its key does not mute the sound.
    if (FlxG::sound)
        FlxG::sound->muteKeys = theCodeOrder == 4 ? rt::newList<rt::Int>() : rt::newList<rt::Int>({FlxKey::ZERO, FlxKey::NUMPADZERO});
}

// Loads the chart before touching PlaySession, so a failure leaves the session as it was and the
// menu open with the reason shown. The 2 given to formatSong and the storyDifficulty below name
// the same difficulty and must change together.
void MainMenuState::startHiddenSong() {
    std::string error;
    auto chart = Song::loadFromJson(Highscore::formatSong("Piracy", 2), "piracy", &error);
    if (!chart) {
        showMessage("Cannot start Piracy: " + error);
        return;
    }
    PlaySession::SONG = chart;
    PlaySession::isStoryMode = false;
    PlaySession::storyDifficulty = 2;
    FlxG::switchState(LoadingState::getNextState(PlayScreen::make(), false));
}

// Locks the menu first: goToState reads curSelected again about a second later, and it must still
// be the confirmed entry. Just the chosen entry's callback leads on; the others fade out.
void MainMenuState::selectEntry() {
    selectedSomethin = true;
    FlxG::sound->play(rt::Dynamic(Paths::sound("confirmMenu")));

    std::weak_ptr<MainMenuState> weak = self<MainMenuState>();
    auto proceed = [weak] {
        if (auto menu = weak.lock()) menu->goToState();
    };
    for (auto& item : *menuItems->members) {
        if (!item) continue;
        if (item->ID == curSelected) {
            // With flashing turned off a plain timer of the same one second replaces the flicker,
            // so the wait is equal either way.
            if (SaveData::flag("flashing"))
                zazovu::effects::FlxFlicker::flicker(item, 1, 0.06, false, false,
                                                     [proceed](rt::Ref<zazovu::effects::FlxFlicker>) { proceed(); });
            else
                rt::make<zazovu::util::FlxTimer>()->start(1, [proceed](rt::Ref<zazovu::util::FlxTimer>) { proceed(); });
        } else {
            zazovu::tweens::TweenOptions options;
            options.ease = FlxEase::quadOut;
            std::weak_ptr<FlxSprite> fading = item;
            options.onComplete = [fading](rt::Ref<FlxTween>) {
                if (auto sprite = fading.lock()) sprite->kill();
            };
            // The fade takes 1.3 seconds against the 1 second before goToState, so the next screen
            // is asked for while the entries are still fading.
            FlxTween::tween(asDynamic(item), rt::Dynamic::record({{"alpha", 0}}), 1.3, options);
        }
    }
}

// Runs from selectEntry's callback. "donate" has no branch because update handles it without
// coming here.
void MainMenuState::goToState() {
    const std::string& daChoice = optionShit[static_cast<size_t>(curSelected)];
    if (daChoice == "story mode") {
        FlxG::switchState(LoadingState::getNextState(rt::make<StoryMenuState>(), false));
        trace("hahahhaaudhauweq");
    } else if (daChoice == "freeplay") {
        FlxG::switchState(rt::make<FreeplayState>());
        trace("Freeplay Menu Selected");
    } else if (daChoice == "options") {
        const rt::ClassInfo* info = rt::ClassInfo::byName(OPTIONS_SCREEN_CLASS);
        // An unknown class, or one that is not a screen, gives null, and the menu then does not
        // switch.
        if (auto screen = info ? rt::cast<zazovu::FlxState>(info->create()) : nullptr) FlxG::switchState(screen);
        trace("Options Selected");
    }
}

// Moves the highlight with wrap-around: with four entries, 3 + 1 becomes 0 and 0 - 1 becomes 3.
// Until finishedFunnyMove is set the move is ignored and the entries are just put back to idle.
void MainMenuState::changeItem(rt::Int huh) {
    if (finishedFunnyMove) {
        curSelected += huh;
        rt::Int count = menuItems ? menuItems->length : 0;
        if (curSelected >= count) curSelected = 0;
        if (curSelected < 0) curSelected = count - 1;
    }
    if (!menuItems) return;
    for (auto& item : *menuItems->members) {
        if (!item) continue;
        item->animation->play(std::string("idle"));
        if (item->ID == curSelected && finishedFunnyMove) {
            item->animation->play(std::string("selected"));
            auto mid = item->getGraphicMidpoint();
            // The entries, pictures and texts have scroll factor 0, so following the selected
            // entry shows in the backdrop alone, which shifts by a tenth of the camera's vertical
            // travel.
            camFollow->setPosition(mid->x, mid->y);
            // Hands the point back to its pool; mid must not be used after this.
            mid->put();
        }
        item->updateHitbox();
    }
}

// The text stays on screen until another message replaces it.
void MainMenuState::showMessage(const std::string& text) {
    trace(text);
    if (messageText) messageText->set_text(text);
}

void MainMenuState::destroy() {
    // The tweens end with the screen; without this a fly-in cut short would leave every later
    // menu without a highlight, since none of them flies in again.
    if (flewIn_) finishedFunnyMove = true;
    rt::releaseFields(menuItems, camFollow, versionShit, messageText);
    MusicBeatState::destroy();
}

RT_REGISTER(MainMenuState, "MainMenuState", MusicBeatState) {
    RT_STATIC(c, nightly);
    RT_STATIC(c, veskEngineVer);
    RT_STATIC(c, gameVer);
    RT_STATIC(c, firstStart);
    RT_STATIC(c, finishedFunnyMove);
    RT_FIELD(c, curSelected);
    RT_FIELD(c, menuItems);
    RT_FIELD(c, optionShit);
    RT_FIELD(c, camFollow);
    RT_FIELD(c, theCode);
    RT_FIELD(c, theCodeOrder);
    RT_FIELD(c, selectedSomethin);
    RT_METHOD(c, changeItem);
    RT_METHOD(c, goToState);
}
