/*
 * Builds a notice screen and keeps it moving with three endless timers. create() lays out the
 * background, the logo and the text from noticeText(), starts the first tweens, and each timer
 * then starts the next tween of its kind. The background steps through bgColors by colorRotation,
 * while the logo's two timers choose their next target from its current angle and alpha. update()
 * turns accept into opening a page and back into a switch to the main menu.
 */
#include "source/menus/OutdatedSubState.h"

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxColor.h"
#include "engine/util/FlxTimer.h"
#include "runtime/ReleaseFields.h"
#include "source/app/Paths.h"
#include "source/controls/PlayerSettings.h"
#include "source/menus/MainMenuState.h"

using zazovu::FlxSprite;
using zazovu::tweens::FlxEase;
using zazovu::tweens::FlxTween;
using zazovu::util::FlxTimer;

void OutdatedSubState::construct() {
    // The rotation starts at entry 1, so the first tween heads for "#4e7093"; entry 0 gets its
    // turn after entry 3.
    bgColors = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"#314d7f", "#4e7093", "#70526e", "#594465"});
    colorRotation = 1;
    MusicBeatState::construct();
}

std::string OutdatedSubState::noticeText() {
    return "Your Vesk Engine is outdated!\nYou are on " + MainMenuState::veskEngineVer + "\nwhile the most recent version is " + needVer +
           "." + "\n\nWhat's new:\n\n" + currChanges + "\n& more changes and bugfixes in the full changelog" +
           "\n\nPress Space to view the full changelog and update\nor ESCAPE to ignore this";
}

// Needs colorRotation to be a valid index of bgColors, as it is not checked here. A colour string
// that does not parse tweens to 0, which is fully transparent black.
void OutdatedSubState::tweenBackground() {
    auto color = zazovu::util::FlxColor::fromString((*bgColors)[static_cast<size_t>(colorRotation)]);
    FlxTween::color(bg, 2, bg->color, color ? static_cast<rt::Int>(*color) : 0);
}

void OutdatedSubState::create() {
    MusicBeatState::create();

    bg = rt::make<FlxSprite>(0.0, 0.0, rt::Dynamic(Paths::image("week54prototype", std::string("shared"))));
    bg->scale.assign(bg->scale.x() * 1.55, bg->scale.y() * 1.55);
    bg->screenCenter();
    add(bg);

    logo = rt::make<FlxSprite>(static_cast<rt::Float>(zazovu::FlxG::width), 0.0, rt::Dynamic(Paths::image("VeskEngineLogo")));
    logo->scale.assign(0.3, 0.3);
    // The frame height, as the layout has always placed it.
    logo->set_x(logo->x - logo->frameHeight);
    logo->set_y(logo->y - 180);
    logo->set_alpha(0.8);
    add(logo);

    txt = rt::make<zazovu::text::FlxText>(0.0, 0.0, static_cast<rt::Float>(zazovu::FlxG::width), noticeText(), rt::Int(32));
    txt->setFormat(std::string("VCR OSD Mono"), 32, static_cast<rt::Int>(0xFFC8C8C8u), std::string("center"));
    txt->setBorderStyle(zazovu::text::FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF000000u), 3);
    txt->screenCenter();
    add(txt);

    tweenBackground();
    FlxTween::angle(logo, logo->angle, -10, 2, {.ease = &FlxEase::quartInOut});

    // The timers repeat without end (loop count 0), so they hold the screen weakly: a tick that
    // finds the screen gone, or its sprite null, does nothing.
    std::weak_ptr<OutdatedSubState> weak = self<OutdatedSubState>();
    rt::make<FlxTimer>()->start(
        2,
        [weak](rt::Ref<FlxTimer>) {
            auto screen = weak.lock();
            if (!screen || !screen->bg) return;
            // The tween starts before the index steps on: create() and the first tick both use
            // entry 1, and the ticks after that use 2, 3, 0, 1. Wrapping at size() - 1 keeps the
            // index valid if colours are added.
            screen->tweenBackground();
            if (screen->colorRotation < static_cast<rt::Int>(screen->bgColors->size()) - 1)
                ++screen->colorRotation;
            else
                screen->colorRotation = 0;
        },
        0);
    rt::make<FlxTimer>()->start(
        2,
        [weak](rt::Ref<FlxTimer>) {
            auto screen = weak.lock();
            if (!screen || !screen->logo) return;
            // The comparison is exact: from -10 the logo swings to 10, and from any other angle to
            // -10.
            FlxTween::angle(screen->logo, screen->logo->angle, screen->logo->angle == -10 ? 10 : -10, 2, {.ease = &FlxEase::quartInOut});
        },
        0);
    rt::make<FlxTimer>()->start(
        0.8,
        [weak](rt::Ref<FlxTimer>) {
            auto screen = weak.lock();
            if (!screen || !screen->logo) return;
            auto values = std::make_shared<rt::Record>();
            // Also an exact comparison, matching the 0.8 set in create(); any other alpha fades
            // back to 0.8.
            values->set("alpha", screen->logo->alpha == 0.8 ? 1.0 : 0.8);
            FlxTween::tween(rt::Dynamic(std::static_pointer_cast<rt::Object>(screen->logo)), rt::Dynamic(values), 0.8,
                            {.ease = &FlxEase::quartInOut});
        },
        0);
}

void OutdatedSubState::update(rt::Float elapsed) {
    auto controls = get_controls();
    if (controls && controls->get_ACCEPT()) fancyOpenURL(changelogBase + needVer);
    if (controls && controls->get_BACK()) {
        leftState = true;
        zazovu::FlxG::switchState(rt::make<MainMenuState>());
    }
    MusicBeatState::update(elapsed);
}

void OutdatedSubState::destroy() {
    rt::releaseFields(bg, logo, txt);
    MusicBeatState::destroy();
}

RT_REGISTER(OutdatedSubState, "OutdatedSubState", MusicBeatState) {
    RT_STATIC(c, leftState);
    RT_STATIC(c, needVer);
    RT_STATIC(c, currChanges);
    RT_FIELD(c, bgColors);
    RT_FIELD(c, colorRotation);
}
