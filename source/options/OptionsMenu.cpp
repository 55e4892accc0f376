/*
 * Runs the options screen as a two-level list: categories first, then the options of the chosen
 * one, with isCat telling which level is shown. Both levels share curSelected and the same group
 * of text lines, so a change of level replaces the lines, resets the index and then calls
 * changeSelection to bring highlight and description in step. Each update handles back, movement,
 * value steps and accept in that order, and ends by writing the save if its content changed. The
 * bottom line shows either the selected option's value or the note offset, followed by the
 * description.
 */
#include "source/options/OptionsMenu.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxSave.h"
#include "platform/log/Trace.h"
#include "runtime/Num.h"
#include "runtime/Serializer.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/controls/Controls.h"
#include "source/controls/MenuInput.h"
#include "source/controls/PlayerSettings.h"
#include "source/menus/Alphabet.h"
#include "source/menus/MainMenuState.h"
#include "source/options/OptionCategory.h"
#include "source/options/Options.h"
#include "source/util/HelperFunctions.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::input::keyboard::FlxKey;
using zazovu::text::FlxText;

namespace {

// Takes the options by value and moves them into the shared list, so the category ends up with a
// list nobody else holds.
rt::Ref<OptionCategory> category(const std::string& name, std::vector<rt::Ref<Option>> members) {
    return rt::make<OptionCategory>(name, std::make_shared<std::vector<rt::Ref<Option>>>(std::move(members)));
}

// Builds new option objects on each call, so their texts reflect the settings at that moment. The
// order here is the order on screen, and curSelected indexes into it. Without a first player, the
// key-bind line gets null controls.
rt::List<rt::Ref<OptionCategory>> catalogue() {
    rt::Ref<Controls> controls = PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
    auto list = std::make_shared<std::vector<rt::Ref<OptionCategory>>>();
    list->push_back(category(
        "Gameplay", {
                        rt::make<DFJKOption>(controls),
                        rt::make<DownscrollOption>("Change the layout of the strumline."),
                        rt::make<GhostTapOption>("Ghost Tapping is when you tap a direction and it doesn't give you a miss."),
                        rt::make<Judgement>("Customize your Hit Timings (LEFT or RIGHT)"),
                        rt::make<FPSCapOption>("Cap your FPS"),
                        rt::make<ScrollSpeedOption>("Change your scroll speed (1 = Chart dependent)"),
                        rt::make<AccuracyDOption>("Change how accuracy is calculated. (Accurate = Simple, Complex = Milisecond Based)"),
                        rt::make<ResetButtonOption>("Toggle pressing R to gameover."),
                        rt::make<CustomizeGameplay>("Drag'n'Drop Gameplay Modules around to your preference"),
                    }));
    list->push_back(
        category("Appearance", {
                                   rt::make<DistractionsAndEffectsOption>("Toggle stage distractions that can hinder your gameplay."),
                                   rt::make<CamZoomOption>("Toggle the camera zoom in-game."),
                                   rt::make<RainbowFPSOption>("Make the FPS Counter Rainbow"),
                                   rt::make<AccuracyOption>("Display accuracy information."),
                                   rt::make<NPSDisplayOption>("Shows your current Notes Per Second."),
                                   rt::make<SongPositionOption>("Show the songs current position (as a bar)"),
                                   rt::make<CpuStrums>("CPU's strumline lights up when a note hits it."),
                               }));
    list->push_back(
        category("Misc", {
                             rt::make<FPSOption>("Toggle the FPS Counter"),
                             rt::make<ReplayOption>("View replays"),
                             rt::make<FlashingLightsOption>("Toggle flashing lights that can cause epileptic seizures and strain."),
                             rt::make<WatermarkOption>("Enable and disable all watermarks from the engine."),
                             rt::make<ScoreScreen>("Show the score screen after the end of a song"),
                             rt::make<ShowInput>("Display every single input in the score screen."),
                             rt::make<Optimization>("No backgrounds, no characters, centered notes, no player 2."),
                             rt::make<BotPlay>("Showcase your charts and mods with autoplay."),
                         }));
    return list;
}

// True only in the frame the key goes down, whereas keyPressed stays true while it is held. Both
// answer false when there is no keyboard.
bool optionKeyJustPressed(rt::Int key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }
bool keyPressed(rt::Int key) { return FlxG::keys && FlxG::keys->pressed->check(key); }

}  // namespace

void OptionsMenu::construct() {
    selector = nullptr;
    curSelected = 0;
    options = catalogue();
    acceptInput = true;
    currentDescription = "";
    isCat = false;
    isSettingControl = false;
    MusicBeatState::construct();
}

void OptionsMenu::create() {
    // Published as a plain pointer that does not keep the screen alive, so destroy has to withdraw
    // it.
    instance = this;

    auto menuBG = rt::make<FlxSprite>();
    menuBG->loadGraphic(rt::Dynamic(Paths::image("menuDesat")));
    menuBG->set_color(rt::Int(0xFFEA71FDu));
    menuBG->setGraphicSize(rt::Int(menuBG->get_width() * 1.1));
    // Setting the graphic size changes only the scale; the hitbox must be refreshed before
    // centring, which works from the hitbox size.
    menuBG->updateHitbox();
    menuBG->screenCenter();
    menuBG->set_antialiasing(true);
    add(menuBG);

    grpControls = rt::make<zazovu::group::FlxTypedGroup<Alphabet>>();
    add(grpControls);
    showCategories();

    currentDescription = "none";

    // The text starts 40 pixels below the bottom edge and later slides to 18 above it: on a
    // 720-pixel screen, from 760 to 702.
    versionShit = rt::make<FlxText>(5.0, FlxG::height + 40.0, 0.0, offsetLine() + " - Description - " + currentDescription, 12);
    versionShit->scrollFactor.assign(0, 0);
    versionShit->setFormat(std::string("VCR OSD Mono"), 16, rt::Int(0xFFFFFFFFu), std::string("left"),
                           zazovu::text::FlxTextBorderStyle::OUTLINE, rt::Int(0xFF000000u));

    blackBorder = rt::make<FlxSprite>(-30.0, FlxG::height + 40.0);
    // Measured after setFormat, because the font and size change the text's width. The extra 900
    // pixels leave room for longer descriptions, as the box is not resized when the text changes.
    blackBorder->makeGraphic(rt::Int(versionShit->get_width() + 900), rt::Int(versionShit->get_height() + 600), rt::Int(0xFF000000u));
    blackBorder->set_alpha(0.5);

    // The box is added before the text so that it is drawn behind it.
    add(blackBorder);
    add(versionShit);

    zazovu::tweens::TweenOptions eased;
    eased.ease = zazovu::tweens::FlxEase::elasticInOut;
    // Both tweens share the target, duration and easing, which keeps the text and its box together
    // while they move.
    zazovu::tweens::FlxTween::tween(versionShit, rt::Dynamic::record({{"y", FlxG::height - 18}}), 2, eased);
    zazovu::tweens::FlxTween::tween(blackBorder, rt::Dynamic::record({{"y", FlxG::height - 18}}), 2, eased);

    MusicBeatState::create();
}

void OptionsMenu::destroy() {
    // Clears the pointer only if it still names this screen; a newer options screen may have put
    // itself there before the old one is destroyed.
    if (instance == this) instance = nullptr;
    MusicBeatState::destroy();
}

std::string OptionsMenu::offsetLine() {
    return "Offset (Left, Right, Shift for slow): " +
           rt::num::format(HelperFunctions::truncateFloat(SaveData::field("offset").asFloat(), 2));
}

// The one place that turns curSelected into an option. It answers null while categories are shown,
// or when the index lies outside the list, so callers need only a null check.
rt::Ref<Option> OptionsMenu::selectedOption() const {
    if (!isCat || !currentSelectedCat) return nullptr;
    auto list = currentSelectedCat->getOptions();
    if (!list || curSelected < 0 || size_t(curSelected) >= list->size()) return nullptr;
    return (*list)[size_t(curSelected)];
}

void OptionsMenu::showLines(const std::vector<std::string>& texts) {
    // The old lines are only dropped: the group's clear does not destroy them.
    grpControls->clear();
    for (size_t i = 0; i < texts.size(); ++i) {
        // Lines start 70 pixels apart from 30 down, so the third begins at 170. Their targetY
        // values assume the first line is selected; callers that use another index must follow
        // with changeSelection.
        auto line = rt::make<Alphabet>(0.0, 70.0 * double(i) + 30, texts[i], true, false);
        line->isMenuItem = true;
        line->targetY = double(i);
        grpControls->add(line);
    }
}

void OptionsMenu::showCategories() {
    std::vector<std::string> names;
    for (auto& cat : *options) names.push_back(cat->getName());
    showLines(names);
}

void OptionsMenu::setBottomLine(const std::string& head) {
    // The text exists only once create has run; before that the call does nothing.
    if (versionShit) versionShit->set_text(head + " - Description - " + currentDescription);
}

void OptionsMenu::refreshBottomLine() {
    auto option = selectedOption();
    // Only an option that accepts values is asked for getValue, because the base version fails.
    // Everything else, including the category level, falls back to the offset.
    setBottomLine(option && option->getAccept() ? option->getValue() : offsetLine());
}

// Moves the selection and refreshes all that depends on it. A change of 0 moves nothing but still
// updates the description, bottom line and highlight, which is how the rest of the screen uses it
// after replacing lines or pressing an option.
void OptionsMenu::changeSelection(rt::Int change) {
    FlxG::sound->play(rt::Dynamic(Paths::sound("scrollMenu")), 0.4);

    rt::Int lines = grpControls ? grpControls->length : 0;
    curSelected += change;
    // Wraps at both ends: with nine lines, going down from 8 gives 9 and then 0, and going up from
    // 0 gives -1 and then 8.
    if (curSelected < 0) curSelected = lines - 1;
    if (curSelected >= lines) curSelected = 0;

    auto option = selectedOption();
    currentDescription = isCat ? (option ? option->getDescription() : std::string()) : "Please select a category";
    refreshBottomLine();

    if (!grpControls) return;
    rt::Int k = 0;
    for (auto& line : *grpControls->members) {
        if (line) {
            line->targetY = double(k - curSelected);
            line->set_alpha(line->targetY == 0 ? 1 : 0.6);
        }
        ++k;
    }
}

// Stores the sum unrounded; only offsetLine shortens it to two decimals for display.
void OptionsMenu::stepOffset(double by) { SaveData::setField("offset", SaveData::field("offset").asFloat() + by); }

void OptionsMenu::update(rt::Float elapsed) {
    MusicBeatState::update(elapsed);

    // Turning acceptInput off silences the controls of this screen only; the save check at the end
    // of the update still runs.
    if (acceptInput) {
        auto controls = get_controls();

        if (controls && controls->get_BACK()) {
            if (!isCat) {
                // There is no return here, so the rest of the update, including the save check,
                // still runs in the frame that leaves the screen.
                FlxG::switchState(rt::make<MainMenuState>());
            } else {
                // The flag must drop before changeSelection, which uses it to choose the
                // description. Going back selects the first category, not the one just left.
                isCat = false;
                showCategories();
                curSelected = 0;
                changeSelection(0);
            }
        }

        // The d-pad, or the left stick as every menu reads it: a pad without a d-pad (a Joy-Con
        // held alone) moves through the categories and options too.
        if (auto pad = menuinput::gamepad()) {
            using zazovu::input::gamepad::FlxGamepadInputID;
            if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_UP)) {
                FlxG::sound->play(rt::Dynamic(Paths::sound("scrollMenu")));
                changeSelection(-1);
            }
            if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_DOWN)) {
                FlxG::sound->play(rt::Dynamic(Paths::sound("scrollMenu")));
                changeSelection(1);
            }
        }

        if (optionKeyJustPressed(FlxKey::UP)) changeSelection(-1);
        if (optionKeyJustPressed(FlxKey::DOWN)) changeSelection(1);

        bool shift = keyPressed(FlxKey::SHIFT);
        auto option = selectedOption();
        // Shift works in opposite ways in the two branches. For an option with values, holding
        // Shift repeats the step every frame, and without it each key press gives one step. For
        // the offset, Shift gives one step per press, and without it the offset moves 0.1 every
        // frame the key is held, so ten frames add about 1.
        if (option && option->getAccept()) {
            if (shift) {
                if (keyPressed(FlxKey::RIGHT)) option->right();
                if (keyPressed(FlxKey::LEFT)) option->left();
            } else {
                if (optionKeyJustPressed(FlxKey::RIGHT)) option->right();
                if (optionKeyJustPressed(FlxKey::LEFT)) option->left();
            }
        } else {
            if (shift) {
                // With both arrows down, right wins here, while the option branch above applies
                // both steps.
                if (optionKeyJustPressed(FlxKey::RIGHT))
                    stepOffset(0.1);
                else if (optionKeyJustPressed(FlxKey::LEFT))
                    stepOffset(-0.1);
            } else if (keyPressed(FlxKey::RIGHT)) {
                stepOffset(0.1);
            } else if (keyPressed(FlxKey::LEFT)) {
                stepOffset(-0.1);
            }
            setBottomLine(offsetLine());
        }
        // Runs after the steps so that a changed value shows in the same frame, replacing the
        // offset text for options that have a value.
        if (isCat) refreshBottomLine();

        if (controls && controls->get_RESET()) SaveData::setField("offset", 0);

        if (controls && controls->get_ACCEPT()) {
            if (isCat) {
                auto selected = selectedOption();
                // A true result means the option's display text may have changed, so the matching
                // line is retyped in place. The line at curSelected belongs to the selected option
                // because showLines adds them in list order.
                if (selected && selected->press()) {
                    auto& members = *grpControls->members;
                    if (curSelected >= 0 && size_t(curSelected) < members.size() && members[size_t(curSelected)]) {
                        members[size_t(curSelected)]->reType(selected->getDisplay());
                        platform::log::trace(selected->getDisplay());
                    }
                }
            } else if (curSelected >= 0 && size_t(curSelected) < options->size()) {
                // The category must be stored and isCat set before changeSelection runs below,
                // since selectedOption depends on both.
                currentSelectedCat = (*options)[size_t(curSelected)];
                isCat = true;
                std::vector<std::string> texts;
                for (auto& entry : *currentSelectedCat->getOptions()) texts.push_back(entry->getDisplay());
                showLines(texts);
                curSelected = 0;
            }
            // Serves both paths: after a press it picks up a description the option may have
            // rewritten, such as why a screen could not open, and after entering a category it
            // dims all but the first line.
            changeSelection(0);
        }
    }

    // Every change of a setting is on disk by the end of its frame; a frame that changed
    // nothing does not write (and sync) the file again.
    if (FlxG::save) {
        // Serialises the whole save and compares it with the last text written, so changes made by
        // options or by this screen are noticed without each one reporting them. The record is
        // remembered only after a successful flush; a failed one is tried again next frame.
        std::string record = rt::Serializer::run(FlxG::save->data);
        if (record != flushedRecord_ && SaveData::flush()) flushedRecord_ = std::move(record);
    }
}

RT_REGISTER(OptionsMenu, "OptionsMenu", MusicBeatState) {
    // The screen does not own itself: the static holds no count, and by name it reads as the screen.
    c.staticProperty(
        "instance", static_cast<rt::Ref<OptionsMenu>*>(nullptr),
        +[] { return OptionsMenu::instance ? OptionsMenu::instance->self<OptionsMenu>() : rt::Ref<OptionsMenu>(); },
        +[](rt::Ref<OptionsMenu> screen) { OptionsMenu::instance = screen.get(); });
    RT_STATIC(c, versionShit);
    RT_FIELD(c, selector);
    RT_FIELD(c, curSelected);
    RT_FIELD(c, options);
    RT_FIELD(c, acceptInput);
    RT_FIELD(c, currentDescription);
    RT_FIELD(c, grpControls);
    RT_FIELD(c, currentSelectedCat);
    RT_FIELD(c, blackBorder);
    RT_FIELD(c, isCat);
    RT_FIELD(c, isSettingControl);
    RT_METHOD(c, changeSelection);
}
