/*
 * Sets up the game's services, then plays a title intro timed to the music and leads on to the
 * main menu. create() prepares mods, controls, presence and the save, and a second later
 * startIntro() builds the sprites; introStarted keeps beatHit() and the accept key away from them
 * until then. beatHit() puts up and clears the lines by beat number until skipIntro() takes the
 * cover away. After that, accept starts a timer that leads through checkVersion() to toMain(). The
 * static initialized lasts beyond one screen, so a return to the title goes past the intro at
 * once.
 */
#include "source/menus/TitleState.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/transition/GameTransitions.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxSave.h"
#include "engine/util/FlxTimer.h"
#include "modloader/Modlayer.h"
#include "platform/app/Application.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "runtime/ReleaseFields.h"
#include "source/app/DiscordClient.h"
#include "source/app/GameDisplay.h"
#include "source/app/PLio.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/app/VersionCheck.h"
#include "source/characters/TitleDancer.h"
#include "source/controls/PlayerSettings.h"
#include "source/menus/Alphabet.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/StoryMenuState.h"
#include "source/options/VeskEngineData.h"
#include "source/song/Conductor.h"
#include "source/song/Highscore.h"
#include "source/util/CoolUtil.h"

using platform::log::trace;
using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::util::FlxTimer;

// Resets what belongs to one visit. The static initialized is left alone, since it has to remember
// that the intro has run before.
void TitleState::construct() {
    transitioning = false;
    skippedIntro = false;
    danceLeft = false;
    introStarted = false;
    curWacky.clear();
    MusicBeatState::construct();
}

void TitleState::create() {
    // The mod folders first: every asset this screen and the later ones load may come from them.
    // Its problems go to the trace, so a broken mod says what is wrong and where; the notices
    // only tell what it chose.
    auto params = rt::make<modlayer::ModlayerInitParams>(std::string("mods"), std::vector<std::string>{"introMod"});
    params->errorCallback = [](const rt::Ref<modlayer::ModlayerError>& report) {
        if (report && report->severity != modlayer::ModlayerErrorType::NOTICE) trace(report->describe());
    };
    modlayer::Modlayer::init(params);

    std::error_code error;
    auto replays = std::filesystem::current_path(error) / "assets" / "replays";
    // create_directories also returns false for a folder that is already there, so its existence
    // is tested first. The error_code forms report a failure through the trace instead of
    // throwing, and the start goes on.
    if (!std::filesystem::exists(replays, error) && !std::filesystem::create_directories(replays, error))
        trace("cannot create the replays folder \"" + replays.string() + "\": " + error.message());

    size_t defaultAssets = 0;
    // An id with a library in front has the form "library:path", so ids without a colon are the
    // ones counted as the default library.
    for (const auto& id : platform::assets::Assets::list())
        if (id.find(':') == std::string::npos) ++defaultAssets;
    trace("Loaded " + std::to_string(defaultAssets) + " assets (DEFAULT)");

    PlayerSettings::init();

    // The presence starts once per run, with one exit handler to end it.
    if (DiscordClient::initialize()) {
        if (auto app = platform::app::Application::current()) app->onExit.add(presenceExitHandler());
    }

    // Picks the one pair of phrases that beats 9 and 11 show. splitIntroText() returns at least
    // one entry and gives each at least two parts, so the pick has something to choose from and
    // both indexes are valid.
    auto lines = getIntroTextShit();
    curWacky = FlxG::random->getObject(lines);
    trace("hello");

    MusicBeatState::create();

    // The save is bound before the settings, week flags and scores are read, since they come from
    // it.
    if (FlxG::save) FlxG::save->bind("tunevale", std::string("lanternfoxy99"));
    VeskEngineData::initSave();
    StoryMenuState::loadWeekProgress();
    Highscore::load();

    // Held weakly, so a title that is gone before the second is up is not kept alive or built.
    std::weak_ptr<TitleState> weak = self<TitleState>();
    rt::make<FlxTimer>()->start(1, [weak](rt::Ref<FlxTimer>) {
        if (auto title = weak.lock()) title->startIntro();
    });
}

// Keeps one callback object for the whole run: the static is made on the first call, and later
// calls hand back the same one.
const platform::app::AppEvent<rt::Int>::Callback& TitleState::presenceExitHandler() {
    static const platform::app::AppEvent<rt::Int>::Callback handler([](rt::Int) { DiscordClient::shutdown(); });
    return handler;
}

void TitleState::startIntro() {
    // Only the first title of a run installs the transitions and starts the music, silent at first
    // and rising to 0.7 over 4 s. On a later visit the music is left as it is.
    if (!initialized) {
        // The black diamond wipe every later screen switch plays, out of one screen and into the next.
        zazovu::effects::transition::GameTransitions::install(this);
        FlxG::sound->playMusic(rt::Dynamic(Paths::music("freakyMenu")), 0);
        if (FlxG::sound->music) FlxG::sound->music->fadeIn(4, 0, 0.7);
    }
    // At 102 beats a minute a beat lasts about 0.59 s, so the end of the intro at beat 16 comes
    // some 9.4 s into the song.
    Conductor::changeBPM(102);
    persistentUpdate = true;

    auto bg = rt::make<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, static_cast<rt::Int>(0xFFFFFFFFu));
    add(bg);

    // The two logos differ in atlas, place and prefix, but both call their animation "bump", so
    // beatHit() need not know which one is shown.
    if (GameDisplay::watermarks) {
        logoBl = rt::make<FlxSprite>(25.0, 10.0);
        logoBl->set_frames(Paths::getSparrowAtlas("da schoolhouse/menu/logoBumpin", std::string("shared")));
        logoBl->animation->addByPrefix("bump", "FART", 24);
    } else {
        logoBl = rt::make<FlxSprite>(-150.0, -100.0);
        logoBl->set_frames(Paths::getSparrowAtlas("logoBumpin"));
        logoBl->animation->addByPrefix("bump", "logo bumpin", 24);
    }
    logoBl->set_antialiasing(true);
    logoBl->animation->play(std::string("bump"));
    logoBl->updateHitbox();

    gfDance = TitleDancer::make();
    add(gfDance);
    add(logoBl);

    titleText = rt::make<FlxSprite>(100.0, FlxG::height * 0.8);
    titleText->set_frames(Paths::getSparrowAtlas("titleEnter"));
    titleText->animation->addByPrefix("idle", "Press Enter to Begin", 24);
    titleText->animation->addByPrefix("press", "ENTER PRESSED", 24);
    titleText->set_antialiasing(true);
    titleText->animation->play(std::string("idle"));
    titleText->updateHitbox();
    add(titleText);

    // credGroup is what gets drawn: the cover first and the text lines on top. textGroup is not
    // added to the screen; it records which members of credGroup are lines, so deleteCoolText()
    // can clear them and leave the cover.
    credGroup = rt::make<zazovu::group::FlxGroup>();
    add(credGroup);
    textGroup = rt::make<zazovu::group::FlxGroup>();

    blackScreen = rt::make<FlxSprite>();
    // A plain white sheet, in spite of the name; it hides the logo, the dancer and the prompt
    // until skipIntro().
    blackScreen->makeGraphic(FlxG::width, FlxG::height, static_cast<rt::Int>(0xFFFFFFFFu));
    credGroup->add(blackScreen);

    credTextShit = rt::make<zazovu::text::FlxText>(0.0, 0.0, 0.0, std::string("Larkspire\nWendos\nZodave\nTunevale"), rt::Int(48));
    credTextShit->screenCenter();
    credTextShit->visible = false;

    plSpr = rt::make<FlxSprite>(0.0, FlxG::height * 0.52, rt::Dynamic(Paths::image("playcorner_logo")));
    // Added after credGroup, so it is drawn above the cover; it stays hidden until beat 7 asks for
    // it.
    add(plSpr);
    plSpr->visible = false;
    plSpr->setGraphicSize(rt::num::toInt(plSpr->width * 0.8));
    // The hitbox must take the new size before centring, which works from the width.
    plSpr->updateHitbox();
    plSpr->screenCenter(zazovu::util::FlxAxes::X);
    plSpr->set_antialiasing(true);

    auto values = std::make_shared<rt::Record>();
    values->set("y", credTextShit->y + 20);
    zazovu::tweens::FlxTween::tween(rt::Dynamic(std::static_pointer_cast<rt::Object>(credTextShit)), rt::Dynamic(values), 2.9,
                                    {.type = zazovu::tweens::FlxTween::PINGPONG, .ease = &zazovu::tweens::FlxEase::quadInOut});

    if (FlxG::mouse) FlxG::mouse->set_visible(false);

    // Set once the sprites exist, because beatHit() and update() use them without further tests.
    // It also has to come after credGroup and plSpr are made, as skipIntro() removes both.
    introStarted = true;
    if (initialized)
        skipIntro();
    else
        initialized = true;
}

// Rows are 60 px apart starting at 200: index 0 stands at y 200, index 2 at 320.
rt::Ref<Alphabet> TitleState::introLine(const std::string& text, rt::Int index) {
    auto line = rt::make<Alphabet>(0.0, 0.0, text, true, false);
    line->screenCenter(zazovu::util::FlxAxes::X);
    line->set_y(line->y + index * 60 + 200);
    return line;
}

// Numbers its rows from 0, so an earlier block must have been cleared or the new lines would land
// on top of it.
void TitleState::createCoolText(const std::vector<std::string>& textArray) {
    for (size_t i = 0; i < textArray.size(); ++i) {
        auto line = introLine(textArray[i], static_cast<rt::Int>(i));
        credGroup->add(line);
        textGroup->add(line);
    }
}

void TitleState::addMoreText(const std::string& text) {
    // The count of lines already up is the next free row. After a clear it is 0, so this can also
    // begin a block, as it does on beat 13.
    auto line = introLine(text, textGroup->length);
    credGroup->add(line);
    textGroup->add(line);
}

// Takes each line out of both groups. The true closes the gap in the list instead of leaving a
// null there; the loop needs that to reach its end, and addMoreText() needs it for a correct row
// number.
void TitleState::deleteCoolText() {
    while (textGroup->length > 0 && !textGroup->members->empty()) {
        auto first = textGroup->members->front();
        credGroup->remove(first, true);
        textGroup->remove(first, true);
    }
}

// Splits text into lines at newlines and each line into trimmed parts at "--". "a--b\nc" gives
// {"a", "b"} and {"c", ""}: short lines are padded to two parts, and longer ones keep all of
// theirs. Empty text still gives one line of two empty parts, and so does the end of a text that
// closes with a newline.
std::vector<std::vector<std::string>> TitleState::splitIntroText(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::vector<std::string> parts;
        size_t from = 0;
        while (true) {
            size_t cut = line.find("--", from);
            parts.push_back(CoolUtil::trim(line.substr(from, cut == std::string::npos ? std::string::npos : cut - from)));
            if (cut == std::string::npos) break;
            // Steps over both dashes, so a third one stays with the next part: "a---b" gives "a"
            // and "-b".
            from = cut + 2;
        }
        while (parts.size() < 2) parts.emplace_back();
        lines.push_back(std::move(parts));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::vector<std::vector<std::string>> TitleState::getIntroTextShit() {
    auto text = platform::assets::Assets::getText(Paths::txt("introText"));
    // A text that cannot be had is treated as empty, which shows blank lines on beats 9 and 11
    // instead of stopping the start.
    return splitIntroText(text.value_or(""));
}

void TitleState::update(rt::Float elapsed) {
    // The song position is taken from the music itself before the base update at the end runs, so
    // that update works with this frame's time.
    if (FlxG::sound && FlxG::sound->music) Conductor::songPosition = FlxG::sound->music->get_time();
    toggleFullscreenOnKey();

    auto controls = get_controls();
    bool pressed = controls && controls->get_ACCEPT();
    // Accept means two things: skip the intro, then leave the title. Leaving is tested first,
    // while skippedIntro is still false for the press that skips, so one update cannot do both.
    if (pressed && !transitioning && skippedIntro) {
        PLio::unlockMedal(60960);
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_wday counts from Sunday as 0, so 5 is Friday in the player's local time.
        if (local.tm_wday == 5) PLio::unlockMedal(61034);
        if (SaveData::flag("flashing") && titleText) titleText->animation->play(std::string("press"));
        FlxG::camera->flash(static_cast<rt::Int>(0xFFFFFFFFu), 1);
        FlxG::sound->play(rt::Dynamic(Paths::sound("confirmMenu")), 0.7);
        // Blocks further presses during the two seconds before the version check, so there is one
        // timer and one switch.
        transitioning = true;
        MainMenuState::firstStart = true;
        std::weak_ptr<TitleState> weak = self<TitleState>();
        rt::make<FlxTimer>()->start(2, [weak](rt::Ref<FlxTimer>) {
            if (auto title = weak.lock()) title->checkVersion();
        });
    }
    // Before this screen's intro is built there is no cover to remove.
    if (pressed && !skippedIntro && initialized && introStarted) skipIntro();

    MusicBeatState::update(elapsed);
}

void TitleState::beatHit() {
    MusicBeatState::beatHit();
    // Beats can arrive in the second before startIntro() has made the logo and the dancer.
    if (!introStarted) return;
    logoBl->animation->play(std::string("bump"));
    // The flag flips before it is read, so the first beat of a visit plays "danceRight" and the
    // next "danceLeft". This goes on after the intro is over.
    danceLeft = !danceLeft;
    gfDance->animation->play(std::string(danceLeft ? "danceRight" : "danceLeft"));
    // Once skipped, the cover the lines go on is off the screen for good: the idle title makes
    // no lines nobody sees (each is a word of letter sprites built anew), also as the music loops.
    if (skippedIntro) return;

    // The intro's script. Blocks open on beats 1, 5, 9 and 13 and grow on the odd beats after
    // them; beats 4, 8 and 12 clear the first three, and 16 ends the intro with the last block
    // still up. Beats without a case leave the screen as it is.
    switch (curBeat) {
        case 1:
            createCoolText({"Larkspire"});
            break;
        case 3:
            addMoreText("present");
            break;
        case 4:
            deleteCoolText();
            break;
        case 5:
            createCoolText(GameDisplay::watermarks ? std::vector<std::string>{"Vesk Engine", "by"}
                                                   : std::vector<std::string>{"In Partnership", "with"});
            break;
        case 7:
            if (GameDisplay::watermarks) {
                addMoreText("VeskDeveloper");
            } else {
                addMoreText("Playcorner");
                plSpr->visible = true;
            }
            break;
        case 8:
            deleteCoolText();
            // Hidden whichever branch beat 7 took; for the one that never showed it, this changes
            // nothing.
            plSpr->visible = false;
            break;
        case 9:
            createCoolText({curWacky[0]});
            break;
        case 11:
            addMoreText(curWacky[1]);
            break;
        case 12:
            deleteCoolText();
            break;
        case 13:
            addMoreText("Wendos");
            break;
        case 14:
            addMoreText("Zodave");
            break;
        case 15:
            addMoreText("In Tunevale");
            break;
        case 16:
            skipIntro();
            break;
        default:
            break;
    }
}

// Reached from the accept key, from beat 16 and from startIntro() on a return visit, so the guard
// lets just the first call act. Removing credGroup takes the cover and any lines still on it
// together, under a white flash that fades over 4 s.
void TitleState::skipIntro() {
    if (skippedIntro) return;
    remove(plSpr);
    FlxG::camera->flash(static_cast<rt::Int>(0xFFFFFFFFu), 4);
    remove(credGroup);
    skippedIntro = true;
}

void TitleState::checkVersion() {
    // The callback holds the title weakly: if the screen is gone by the time it is called, no
    // switch to the main menu is made.
    std::weak_ptr<TitleState> weak = self<TitleState>();
    VersionCheck::run([weak] {
        if (auto title = weak.lock()) title->toMain();
    });
}

void TitleState::toMain() { FlxG::switchState(rt::make<MainMenuState>()); }

void TitleState::destroy() {
    rt::releaseFields(blackScreen, credGroup, credTextShit, textGroup, plSpr, logoBl, gfDance, titleText);
    MusicBeatState::destroy();
}

RT_REGISTER(TitleState, "TitleState", MusicBeatState) {
    RT_STATIC(c, initialized);
    RT_FIELD(c, blackScreen);
    RT_FIELD(c, credGroup);
    RT_FIELD(c, credTextShit);
    RT_FIELD(c, textGroup);
    RT_FIELD(c, plSpr);
    RT_FIELD(c, curWacky);
    RT_FIELD(c, logoBl);
    RT_FIELD(c, gfDance);
    RT_FIELD(c, danceLeft);
    RT_FIELD(c, titleText);
    RT_FIELD(c, transitioning);
    RT_FIELD(c, skippedIntro);
    RT_METHOD(c, startIntro);
    RT_METHOD(c, skipIntro);
    RT_METHOD(c, createCoolText);
    RT_METHOD(c, addMoreText);
    RT_METHOD(c, deleteCoolText);
    RT_METHOD(c, getIntroTextShit);
    RT_METHOD(c, toMain);
}
