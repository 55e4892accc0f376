#include "source/play/PauseSubState.h"

#include <filesystem>
#include <system_error>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "platform/log/Trace.h"
#include "runtime/Num.h"
#include "runtime/Text.h"
#include "source/app/GameDisplay.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/controls/Controls.h"
#include "source/controls/KeyBinds.h"
#include "source/controls/MenuInput.h"
#include "source/menus/Alphabet.h"
#include "source/menus/MainMenuState.h"
#include "source/options/VeskEngineData.h"
#include "source/play/PlayState.h"
#include "source/script/ModchartState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Song.h"
#include "source/util/CoolUtil.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::text::FlxText;
using zazovu::tweens::FlxEase;
using zazovu::tweens::FlxTween;
using zazovu::tweens::TweenOptions;

namespace {

const char* const OFFSET_DESCRIPTION = "Adds value to global offset, per song.";

std::vector<std::string> fullMenu() { return {"Resume", "Restart Song", "Exit to menu"}; }

bool usesVideo() { return PlayState::instance && PlayState::instance->useVideo; }

std::string songName() { return PlayState::SONG ? PlayState::SONG->song : std::string(); }

rt::Ref<FlxText> titleText(double y, const std::string& content) {
    auto text = rt::make<FlxText>(20.0, y, 0.0, content, 32);
    text->scrollFactor.assign(0, 0);
    text->setFormat(Paths::font("vcr.ttf"), 32);
    text->updateHitbox();
    return text;
}

// The background video's handler is reached by name, so the menu builds and works whether or
// not the game has the video classes; without a handler nothing happens.
rt::Ref<rt::Object> videoHandler() {
    const rt::ClassInfo* video = rt::ClassInfo::byName("GlobalVideo");
    if (!video) return nullptr;
    rt::Dynamic get = video->getStaticByName("get");
    return get.isFunction() ? get().object() : nullptr;
}

void callVideoHandler(const char* operation) {
    auto handler = videoHandler();
    if (!handler) return;
    rt::Dynamic call = handler->getFieldByName(operation);
    if (call.isFunction()) call();
}

// The pause pauses a video that is playing, so it does not run on while the song waits.
void pauseVideoHandler() {
    auto handler = videoHandler();
    if (handler && handler->getFieldByName("playing").asBool()) callVideoHandler("pause");
}

}  // namespace

std::optional<std::string> PauseSubState::offsetFolder(const std::string& song) {
    // The play screen's own rule, so the menu renames the file the play screen reads; a name
    // that would climb out of the data folder or name another one has no folder.
    auto key = PlayState::songKey(song);
    if (!key) return std::nullopt;
    return "assets/data/" + *key + "/";
}

void PauseSubState::construct(rt::Float, rt::Float) {
    offsetChanged = false;
    curSelected = 0;
    menuItems = fullMenu();
    MusicBeatSubstate::construct();

    if (usesVideo()) {
        menuItems.erase(menuItems.begin());
        pauseVideoHandler();
    }

    pauseMusic = rt::make<zazovu::system::FlxSound>();
    pauseMusic->loadEmbedded(rt::Dynamic(Paths::music("breakfast")), true, true);
    pauseMusic->set_volume(0);
    pauseMusic->play(false, FlxG::random->int_(0, rt::Int(pauseMusic->get_length() / 2)));
    FlxG::sound->list->add(pauseMusic);

    auto bg = rt::make<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, rt::Int(0xFF000000u));
    bg->set_alpha(0);
    bg->scrollFactor.assign(0, 0);
    add(bg);

    auto levelInfo = titleText(15, songName());
    add(levelInfo);
    std::string difficulty = rt::text::upperCase(CoolUtil::difficultyFromInt(PlayState::storyDifficulty).value_or(""));
    auto levelDifficulty = titleText(47, difficulty);
    add(levelDifficulty);

    for (auto& text : {levelInfo, levelDifficulty}) {
        text->set_alpha(0);
        text->set_x(FlxG::width - (text->get_width() + 20));
    }

    TweenOptions eased;
    eased.ease = FlxEase::quartInOut;
    FlxTween::tween(bg, rt::Dynamic::record({{"alpha", 0.6}}), 0.4, eased);
    eased.startDelay = 0.3;
    FlxTween::tween(levelInfo, rt::Dynamic::record({{"alpha", 1}, {"y", 20}}), 0.4, eased);
    eased.startDelay = 0.5;
    FlxTween::tween(levelDifficulty, rt::Dynamic::record({{"alpha", 1}, {"y", levelDifficulty->y + 5}}), 0.4, eased);

    grpMenuShit = rt::make<zazovu::group::FlxTypedGroup<Alphabet>>();
    add(grpMenuShit);

    // Above the foot of the screen, where the song's name, difficulty and score line stand
    // (in either scroll direction: over them, both were garbled), and below the lowest line of
    // the menu.
    perSongOffset = rt::make<FlxText>(5.0, FlxG::height - 90.0, 0.0, std::string(), 12);
    perSongOffset->scrollFactor.assign(0, 0);
    perSongOffset->setFormat(std::string("VCR OSD Mono"), 16, rt::Int(0xFFFFFFFFu), std::string("left"),
                             zazovu::text::FlxTextBorderStyle::OUTLINE, rt::Int(0xFF000000u));
    showOffset(OFFSET_DESCRIPTION);
    add(perSongOffset);

    buildMenu();
    changeSelection(0);
    setCamerasToLast();
}

void PauseSubState::showOffset(const std::string& description) {
    perSongOffset->set_text("Additive Offset (Left, Right): " + rt::num::format(PlayState::songOffset) + " - Description - " + description);
}

void PauseSubState::buildMenu() {
    for (size_t i = 0; i < menuItems.size(); ++i) {
        auto line = rt::make<Alphabet>(0.0, 70.0 * double(i) + 30, menuItems[i], true, false);
        line->isMenuItem = true;
        line->targetY = double(i);
        grpMenuShit->add(line);
    }
}

void PauseSubState::setCamerasToLast() {
    auto& cameraList = FlxG::cameras->list;
    if (cameraList && !cameraList->empty()) set_cameras(rt::newList<rt::Ref<zazovu::FlxCamera>>({cameraList->back()}));
}

void PauseSubState::changeSelection(rt::Int change) {
    curSelected += change;
    rt::Int count = rt::Int(menuItems.size());
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    rt::Int k = 0;
    for (auto& line : *grpMenuShit->members) {
        if (line) {
            line->targetY = double(k - curSelected);
            line->set_alpha(line->targetY == 0 ? 1 : 0.6);
        }
        ++k;
    }
}

bool PauseSubState::stepOffset(rt::Int by) {
    auto folder = offsetFolder(songName());
    if (!folder) {
        showOffset("The song's data folder cannot be named: the offset stays.");
        platform::log::trace("cannot change the song offset: the folder of \"" + songName() + "\" would leave the data folder");
        return false;
    }
    double old = PlayState::songOffset;
    double changed = old + by;
    std::string from = *folder + rt::num::format(old) + ".offset";
    std::string to = *folder + rt::num::format(changed) + ".offset";
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        // The offset, its line and the file's name stay as they were.
        showOffset("Could not rename " + from + ": " + error.message());
        platform::log::trace("cannot change the song offset: rename \"" + from + "\" to \"" + to + "\": " + error.message());
        return false;
    }
    PlayState::songOffset = changed;
    showOffset(OFFSET_DESCRIPTION);

    if (!offsetChanged) {
        // The new offset applies only when the notes are made again, so the song cannot resume.
        grpMenuShit->clear();
        menuItems = {"Restart Song", "Exit to menu"};
        buildMenu();
        changeSelection(0);
        setCamerasToLast();
        offsetChanged = true;
    }
    return true;
}

void PauseSubState::stopVideo() {
    if (!usesVideo()) return;
    callVideoHandler("stop");
    auto play = PlayState::instance;
    if (play->videoSprite) play->remove(play->videoSprite);
    play->removedVideo = true;
}

void PauseSubState::endPlayback() {
    if (PlayState::loadRep) {
        // The replay set the per-play settings; the player's saved ones were never touched.
        PlayStateChangeables::botPlay = false;
        PlayStateChangeables::scrollSpeed = 1;
        PlayStateChangeables::useDownscroll = false;
    }
    PlayState::loadRep = false;
    PlayState::rep = nullptr;
    if (PlayState::luaModchart) {
        PlayState::luaModchart->die();
        PlayState::luaModchart = nullptr;
    }
}

void PauseSubState::update(rt::Float elapsed) {
    if (pauseMusic->get_volume() < 0.5) pauseMusic->set_volume(pauseMusic->get_volume() + 0.01 * elapsed);

    MusicBeatSubstate::update(elapsed);

    if (usesVideo() && !menuItems.empty() && menuItems.front() == "Resume") {
        menuItems.erase(menuItems.begin());
    }

    auto controls = get_controls();
    bool up = controls && controls->get_UP_P();
    bool down = controls && controls->get_DOWN_P();
    bool left = controls && controls->get_LEFT_P();
    bool right = controls && controls->get_RIGHT_P();
    bool accepted = controls && controls->get_ACCEPT();

    auto pad = menuinput::gamepad();
    if (pad && KeyBinds::gamepad && controls) {
        // In gamepad mode the pad moves through the menu by its directions, not by the buttons
        // its lanes are bound to. Its d-pad or, where it has none (a Joy-Con alone), its stick;
        // and the keyboard's keys still count: with the d-pad alone a pad without one, or a
        // player on the keyboard with a pad plugged in, could reach nothing but Resume.
        using ID = zazovu::input::gamepad::FlxGamepadInputID;
        up = Controls::keysFire(controls->_upP) || menuinput::padDirectionJustPressed(pad, ID::DPAD_UP);
        down = Controls::keysFire(controls->_downP) || menuinput::padDirectionJustPressed(pad, ID::DPAD_DOWN);
        left = Controls::keysFire(controls->_leftP) || menuinput::padDirectionJustPressed(pad, ID::DPAD_LEFT);
        right = Controls::keysFire(controls->_rightP) || menuinput::padDirectionJustPressed(pad, ID::DPAD_RIGHT);
    }

    if (up)
        changeSelection(-1);
    else if (down)
        changeSelection(1);
    else if (left)
        stepOffset(-1);
    else if (right)
        stepOffset(1);

    if (!accepted || curSelected < 0 || size_t(curSelected) >= menuItems.size()) return;
    const std::string daSelected = menuItems[size_t(curSelected)];
    if (daSelected == "Resume") {
        close();
    } else if (daSelected == "Restart Song") {
        stopVideo();
        FlxG::resetState();
    } else if (daSelected == "Exit to menu") {
        stopVideo();
        endPlayback();
        rt::Dynamic cap = SaveData::field("fpsCap");
        if (!cap.isNull() && cap.asFloat() > VeskEngineData::FPS_CAP_MAX) GameDisplay::setFPSCap(VeskEngineData::FPS_CAP_MAX);
        FlxG::switchState(rt::make<MainMenuState>());
    }
}

void PauseSubState::destroy() {
    if (pauseMusic) pauseMusic->destroy();
    MusicBeatSubstate::destroy();
}

RT_REGISTER(PauseSubState, "PauseSubState", MusicBeatSubstate) {
    // The play screen opens it by name at the player's screen position.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<PauseSubState>(a.size() > 0 ? a[0].asFloat() : 0.0, a.size() > 1 ? a[1].asFloat() : 0.0);
    });
    RT_FIELD(c, grpMenuShit);
    RT_FIELD(c, menuItems);
    RT_FIELD(c, curSelected);
    RT_FIELD(c, pauseMusic);
    RT_FIELD(c, perSongOffset);
    RT_FIELD(c, offsetChanged);
    RT_METHOD(c, changeSelection);
}
