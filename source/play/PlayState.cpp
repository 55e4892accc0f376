#include "source/play/PlayState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/FlxG.h"
#include "engine/FlxSubState.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/animation/FlxAnimationSet.h"
#include "engine/effects/transition/FlxTransitionableState.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxColor.h"
#include "engine/util/FlxSignal.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/log/Trace.h"
#include "platform/storage/FolderListing.h"
#include "platform/storage/SaveFile.h"
#include "platform/system/Memory.h"
#include "runtime/Failure.h"
#include "runtime/Num.h"
#include "runtime/Text.h"
#include "source/app/DiscordClient.h"
#include "source/app/GameDisplay.h"
#include "source/app/LoadingState.h"
#include "source/app/PLio.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/characters/BackgroundDancer.h"
#include "source/characters/BackgroundGirls.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/characters/DialogueBox.h"
#include "source/characters/HealthIcon.h"
#include "source/menus/FreeplayState.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/StoryMenuState.h"
#include "source/play/Note.h"
#include "source/play/PlayStateCommon.h"
#include "source/results/ResultsScreen.h"
#include "source/script/ModchartState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Highscore.h"
#include "source/song/Ratings.h"
#include "source/song/Replay.h"
#include "source/song/Song.h"
#include "source/util/CoolUtil.h"
#include "source/util/HelperFunctions.h"
#include "source/video/GlobalVideo.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::text::FlxText;
using zazovu::text::FlxTextBorderStyle;
using zazovu::tweens::FlxEase;
using zazovu::tweens::FlxTween;
using zazovu::tweens::TweenOptions;

namespace {

// The portal's medal for finishing a story week.
constexpr rt::Int WEEK_MEDAL = 60961;

std::string dashed(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '-');
    return text;
}

zazovu::FlxCameraList hudCameraList(const rt::Ref<zazovu::FlxCamera>& camHUD) { return rt::newList<rt::Ref<zazovu::FlxCamera>>({camHUD}); }

rt::Ref<FlxText> hudText(double x, double y, const std::string& content, rt::Int size) {
    auto text = rt::make<FlxText>(x, y, 0.0, content, size);
    text->scrollFactor.assign(0, 0);
    return text;
}

void formatHud(const rt::Ref<FlxText>& text, rt::Int size, const std::string& alignment) {
    text->setFormat(Paths::font("comic.ttf"), size, rt::Int(0xFFFFFFFFu), alignment, FlxTextBorderStyle::OUTLINE, rt::Int(0xFF000000u));
}

// How long notes can be in play together: a note comes in kNoteSpawnAhead before its time and
// is gone once judged, at the latest when it is too late; a second more covers a note the one
// after it keeps a while.
double inPlaySpan() { return playstate::kNoteSpawnAhead + Conductor::safeZoneOffset * 1.5 + 1000; }

// The most notes of the chart in play at once (only trail pieces, with `trailOnly`).
size_t notesAtOnce(const std::vector<rt::Ref<Note>>& notes, bool trailOnly) {
    std::vector<double> times;
    for (const auto& note : notes)
        if (note && (note->isSustainNote || !trailOnly)) times.push_back(note->strumTime);
    std::sort(times.begin(), times.end());
    return playstate::mostWithin(times, inPlaySpan());
}

// The longest frame name of the trail pieces' sheets.
size_t trailFrameNameLength(const std::vector<rt::Ref<Note>>& notes) {
    size_t longest = 0;
    for (const auto& note : notes)
        if (note && note->isSustainNote && note->frames) longest = std::max(longest, note->frames->longestName());
    return longest;
}

// The longest frame list among the animations of the sets the notes take theirs from.
size_t longestNoteAnimation(const std::vector<rt::Ref<Note>>& notes) {
    size_t longest = 0;
    const zazovu::animation::FlxAnimationSet* seen = nullptr;
    for (const auto& note : notes) {
        const auto* set = note && note->animation ? note->animation->_shared.get() : nullptr;
        if (!set || set == seen) continue;
        seen = set;
        for (const auto& definition : set->definitions()) longest = std::max(longest, definition.frames.size());
    }
    return longest;
}

rt::Int colourOf(const std::string& hex) {
    auto colour = zazovu::util::FlxColor::fromString("#" + hex);
    return colour ? rt::Int(*colour) : rt::Int(0xFFFFFFFFu);
}

}  // namespace

void PlayState::construct() {
    MusicBeatState::construct();
    instance = this;
}

PlayState::~PlayState() {
    if (instance == this) instance = nullptr;
}

void PlayState::destroy() {
    // However the screen is left, the stage and the window stop calling it.
    listenForKeys(false);
    removeFocusHandlers();
    if (FlxG::signals) FlxG::signals->postUpdate->remove(rt::Listener<void()>::bindRaw(this, &PlayState::fadePopUpsBehindSubState));
    releasePopUpGraphics();
    if (fastCarTimer_) fastCarTimer_->cancel();
    MusicBeatState::destroy();
    // What the screen made and its statics hold goes with it, not when the next screen makes
    // its own: the next screen's loads (the same song again, from the results) are not made on
    // top of the old characters and receptors, nor the song position bar, made again only at
    // the next song's start, which holds the screen itself.
    songPosBG = nullptr;
    songPosBar = nullptr;
    dad = nullptr;
    gf = nullptr;
    boyfriend = nullptr;
    strumLineNotes = nullptr;
    playerStrums = nullptr;
    cpuStrums = nullptr;
    webmHandler = nullptr;
    // Batches grow again as other screens need.
    zazovu::FlxCamera::fixQuadRoom(false);
    // The notes' frame copies went back as the notes were destroyed; they are not kept past the song.
    FlxSprite::keepFrameCopies(0);
    FlxSprite::keepDrawParts(0);
    zazovu::animation::FlxAnimationController::keepAnimations(0);
}

size_t PlayState::popUpsAtOnce(const std::vector<double>& headTimes, double reach, double shortLife, double longLife, size_t digits) {
    return 2 * playstate::mostWithin(headTimes, shortLife + 2 * reach) + digits * playstate::mostWithin(headTimes, longLife + 2 * reach);
}

size_t PlayState::runsAtOnce(std::vector<std::pair<double, const void*>> timedGraphics, double span) {
    std::stable_sort(timedGraphics.begin(), timedGraphics.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The notes of each graphic in the window; a chart's notes come in a few graphics.
    std::vector<std::pair<const void*, size_t>> counts;
    auto count = [&](const void* graphic) -> size_t& {
        for (auto& [known, n] : counts)
            if (known == graphic) return n;
        return counts.emplace_back(graphic, 0).second;
    };
    size_t most = 0;
    for (size_t first = 0, last = 0; last < timedGraphics.size(); ++last) {
        ++count(timedGraphics[last].second);
        while (timedGraphics[last].first - timedGraphics[first].first > span) --count(timedGraphics[first++].second);
        size_t commonest = 0;
        for (const auto& entry : counts) commonest = std::max(commonest, entry.second);
        const size_t inPlay = last - first + 1;
        most = std::max(most, std::min(inPlay, 2 * (inPlay - commonest) + 1));
    }
    return most;
}

void PlayState::planQuadBatches(size_t notesAtOnce) {
    // The stage and the HUD: twice the some 30 batches of a busy screen, as the menus draw.
    constexpr size_t screenBatches = 64, receptors = 8;
    // A batch's room: the busiest run of notes or pop-ups, within limits, so that a frame's few
    // large batches do not give every item the room of the largest.
    constexpr size_t leastRoom = 64, mostRoom = 256;
    std::vector<std::pair<double, const void*>> timed;
    timed.reserve(unspawnNotes ? unspawnNotes->size() : 0);
    if (unspawnNotes)
        for (const auto& note : *unspawnNotes)
            if (note) timed.emplace_back(note->strumTime, note->graphic.get());
    const size_t noteRuns = runsAtOnce(std::move(timed), inPlaySpan());
    const size_t popUps = spareSprites.size();
    const size_t room = std::clamp(std::max(notesAtOnce + receptors, popUps), leastRoom, mostRoom);
    auto cut = [room](size_t quads) { return (quads + room - 1) / room; };
    // The notes' runs, each cut where it fills its batch; the pop-ups on their sheet make runs
    // between the two timing texts, cut the same way, and off it a batch each.
    const size_t noteBatches = noteRuns + cut(notesAtOnce + receptors);
    const size_t popUpBatches = popUpSheet_.graphic() ? 3 + cut(popUps) : popUps;
    quadsInABatch_ = room;
    batchesAtMost_ = screenBatches + noteBatches + popUpBatches;
}

std::optional<std::string> PlayState::songKey(const std::string& song) { return Song::safeFolderKey(song); }

rt::Ref<PlayState> PlayState::get_instance() { return instance ? instance->self<PlayState>() : nullptr; }

void PlayState::set_instance(rt::Ref<PlayState> value) { instance = value.get(); }

void PlayState::listenForKeys(bool on) {
    auto stage = FlxG::get_stage();
    if (!stage || on == listeningForKeys) return;
    if (on)
        stage->addEventListener(platform::events::KeyboardEvent::KEY_DOWN,
                                platform::events::EventListener::bindWeak(self<PlayState>(), &PlayState::keyDownListener));
    else
        stage->removeEventListener(platform::events::KeyboardEvent::KEY_DOWN,
                                   platform::events::EventListener::bindRaw(this, &PlayState::keyDownListener));
    listeningForKeys = on;
}

void PlayState::keyDownListener(const rt::Ref<platform::events::Event>& event) {
    if (auto key = rt::cast<platform::events::KeyboardEvent>(event)) handleInput(key);
}

void PlayState::removeObject(rt::Ref<zazovu::FlxBasic> object) { remove(object, false); }

void PlayState::updatePresence() {
    std::string song = SONG ? SONG->song : std::string();
    DiscordClient::changePresence(detailsText + " " + song + " (" + storyDifficultyText + ") " + Ratings::GenerateLetterRank(accuracy),
                                  "\nAcc: " + rt::num::format(HelperFunctions::truncateFloat(accuracy, 2)) +
                                      "% | Score: " + rt::num::format(songScore) + " | Misses: " + rt::num::format(misses),
                                  iconRPC);
}

void PlayState::create() {
    instance = this;
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();

    // The counts of the play (the judgements add up over a story week): the highest combo too,
    // which the results screen shows for this play alone.
    resetCounts();
    repPresses = 0;
    repReleases = 0;
    readPlaySettings();

    if (!SONG) SONG = Song::loadFromJson("tutorial", "tutorial");
    // A chart that cannot be read at all leaves an empty song rather than no song.
    if (!SONG) SONG = rt::make<Song>("Tutorial", std::vector<rt::Ref<Section>>{}, 100.0);
    std::optional<std::string> key = songKey(SONG->song);
    removedVideo = false;
    findModchart(key);
    describeForPresence();
    makeCameras();

    Conductor::mapBPMChanges(*SONG);
    Conductor::changeBPM(SONG->bpm);
    platform::log::trace("INFORMATION ABOUT WHAT U PLAYIN WIT:\nFRAMES: " + rt::num::format(PlayStateChangeables::safeFrames) +
                         "\nZONE: " + rt::num::format(Conductor::safeZoneOffset) + "\nTS: " + rt::num::format(Conductor::timeScale) +
                         "\nBotPlay : " + (PlayStateChangeables::botPlay ? "true" : "false"));

    if (key && (*key == "senpai" || *key == "roses" || *key == "thorns")) {
        auto lines = CoolUtil::coolTextFile(Paths::txt(*key + "/" + *key + "Dialogue"));
        dialogue = std::make_shared<std::vector<std::string>>(lines);
    }

    buildStage(stageKeyFor(key.value_or("")), key.value_or(""));
    // The stage's pictures are uploaded and let go; what the heap holds free of them goes back
    // before the characters' are decoded (see below, before the notes).
    platform::system::returnFreedMemory();
    auto camPos = makeCharacters();
    takeReplaySettings();
    auto doof = makeDialogueBox();

    Conductor::songPosition = -5000;
    makeStrumLine();

    platform::log::trace(SONG->has(Song::SONG) ? "song looks gucci" : "song is null???");
    // The stage and the characters are made, their pictures decoded, uploaded and let go: what
    // the heap holds free of them goes back before the songs and the chart's notes are made, so
    // the load's peak is not made on top of it. Nothing plays yet.
    platform::system::returnFreedMemory();
    generateSong(SONG->song);
    platform::log::trace("generated");

    followCamera(*camPos);
    buildHud(doof);

    startingSong = true;
    platform::log::trace("starting");
    startIntro(doof);

    if (!loadRep) rep = rt::make<Replay>("na");
    listenForKeys(true);
    if (FlxG::signals)
        FlxG::signals->postUpdate->add(rt::Listener<void()>::bindWeak(self<PlayState>(), &PlayState::fadePopUpsBehindSubState));
    MusicBeatState::create();
}

void PlayState::readPlaySettings() {
    PlayStateChangeables::useDownscroll = SaveData::flag("downscroll");
    PlayStateChangeables::safeFrames = SaveData::field("frames").asInt();
    PlayStateChangeables::scrollSpeed = SaveData::field("scrollSpeed").asFloat();
    PlayStateChangeables::botPlay = SaveData::flag("botplay");
    PlayStateChangeables::Optimize = SaveData::flag("optimize");
}

void PlayState::findModchart(const std::optional<std::string>& key) {
    std::string modchartPath = key ? Paths::lua(*key + "/modchart") : std::string();
    // A song's script is a file of the game's folder, as a player drops it there: no manifest lists it.
    std::error_code noFile;
    executeModchart = key && std::filesystem::exists(modchartPath, noFile);
    if (executeModchart) PlayStateChangeables::Optimize = false;
    platform::log::trace(std::string("Mod chart: ") + (executeModchart ? "true" : "false") + " - " + modchartPath);
}

void PlayState::describeForPresence() {
    storyDifficultyText = CoolUtil::difficultyFromInt(storyDifficulty).value_or("");
    iconRPC = SONG->player2;
    if (iconRPC == "senpai-angry")
        iconRPC = "senpai";
    else if (iconRPC == "monster-christmas")
        iconRPC = "monster";
    else if (iconRPC == "mom-car")
        iconRPC = "mom";
    detailsText = isStoryMode ? "Story Mode: Week " + rt::num::format(storyWeek) : "Freeplay";
    detailsPausedText = "Paused - " + detailsText;
    updatePresence();
}

void PlayState::makeCameras() {
    camGame = rt::make<zazovu::FlxCamera>();
    camHUD = rt::make<zazovu::FlxCamera>();
    camHUD->bgColor = rt::Int(std::uint32_t(camHUD->bgColor) & 0x00FFFFFFu);
    FlxG::cameras->reset(camGame);
    FlxG::cameras->add(camHUD);
    zazovu::FlxCamera::set_defaultCameras(rt::newList<rt::Ref<zazovu::FlxCamera>>({camGame}));

    persistentUpdate = true;
    persistentDraw = true;
}

namespace {

// The girlfriend the chart names, else the week's; one the game has no character for is the plain one.
std::string girlfriendVersion() {
    std::string version;
    if (PlayState::SONG->has(Song::GF_VERSION) && !PlayState::SONG->gfVersion.empty()) {
        version = PlayState::SONG->gfVersion;
    } else {
        switch (PlayState::storyWeek) {
            case 4:
                version = "gf-car";
                break;
            case 5:
                version = "gf-christmas";
                break;
            case 6:
                version = "gf-pixel";
                break;
            case 7:
                version = "gf-chair";
                break;
            default:
                version = "gf";
        }
    }
    bool known = version == "gf-car" || version == "gf-chair" || version == "gf-christmas" || version == "gf-pixel";
    return known ? version : std::string("gf");
}

}  // namespace

rt::Ref<zazovu::math::FlxPoint> PlayState::makeCharacters() {
    gf = rt::make<Character>(400.0, 130.0, girlfriendVersion());
    gf->scrollFactor.assign(0.95, 0.95);
    dad = rt::make<Character>(100.0, 100.0, SONG->player2);
    auto camPos = dad->getGraphicMidpoint();
    placeOpponent(*camPos);
    boyfriend = rt::make<Boyfriend>(770.0, 450.0, SONG->player1);
    shiftCharactersForStage(*camPos);
    addCharactersForStage();
    return camPos;
}

void PlayState::placeOpponent(zazovu::math::FlxPoint& camPos) {
    const std::string& opponent = SONG->player2;
    if (opponent == "dad") {
        camPos.set_x(camPos.x + 400);
    } else if (opponent == "gf") {
        dad->setPosition(gf->x, gf->y);
        gf->visible = false;
        if (isStoryMode) {
            camPos.set_x(camPos.x + 600);
            tweenCamIn();
        }
    } else if (opponent == "monster") {
        dad->set_y(dad->y + 100);
    } else if (opponent == "monster-christmas") {
        dad->set_y(dad->y + 130);
    } else if (opponent == "parents-christmas") {
        dad->set_x(dad->x - 500);
    } else if (opponent == "zeno") {
        camPos.set_x(camPos.x + 600);
        dad->set_y(dad->y + 300);
    } else if (opponent == "redwend") {
        dad->setPosition(-375, 100);
    } else if (opponent == "senpai" || opponent == "senpai-angry") {
        dad->setPosition(dad->x + 150, dad->y + 360);
        auto mid = dad->getGraphicMidpoint();
        camPos.set(mid->x + 300, mid->y);
    } else if (opponent == "spirit") {
        dad->setPosition(dad->x - 150, dad->y + 100);
        auto mid = dad->getGraphicMidpoint();
        camPos.set(mid->x + 300, mid->y);
    } else if (opponent == "spooky") {
        dad->set_y(dad->y + 200);
    }
}

void PlayState::takeReplaySettings() {
    if (loadRep && rep) {
        PlayStateChangeables::useDownscroll = rep->replay.field("isDownscroll").asBool();
        PlayStateChangeables::safeFrames = rep->replay.field("sf").asInt();
        PlayStateChangeables::botPlay = true;
    }
    platform::log::trace("uh " + rt::num::format(PlayStateChangeables::safeFrames));
    platform::log::trace("SF CALC: " + rt::num::format(rt::Int(std::floor(PlayStateChangeables::safeFrames / 60.0 * 1000))));
}

rt::Ref<DialogueBox> PlayState::makeDialogueBox() {
    auto doof = rt::make<DialogueBox>(false, dialogue);
    doof->scrollFactor.assign(0, 0);
    rt::WeakRef<PlayState> weak = self<PlayState>();
    doof->finishThing = [weak] {
        if (auto play = weak.lock()) play->startCountdown();
    };
    return doof;
}

void PlayState::makeStrumLine() {
    strumLine = rt::make<FlxSprite>(0.0, 50.0);
    strumLine->makeGraphic(FlxG::width, 10);
    strumLine->scrollFactor.assign(0, 0);
    if (PlayStateChangeables::useDownscroll) strumLine->set_y(FlxG::height - 165);

    strumLineNotes = rt::make<SpriteGroup>();
    add(strumLineNotes);
    playerStrums = rt::make<SpriteGroup>();
    cpuStrums = rt::make<SpriteGroup>();
}

void PlayState::followCamera(const zazovu::math::FlxPoint& start) {
    camFollow = rt::make<zazovu::FlxObject>(0.0, 0.0, 1.0, 1.0);
    camFollow->setPosition(start.x, start.y);
    if (prevCamFollow) {
        camFollow = prevCamFollow;
        prevCamFollow = nullptr;
    }
    add(camFollow);

    // The lerp of a game of 120 frames a second, whatever the frame-rate cap: the play's camera
    // has always followed at this rate.
    FlxG::camera->follow(camFollow, zazovu::FlxCameraFollowStyle::LOCKON, 0.04 * 30 / 120);
    FlxG::camera->set_zoom(defaultCamZoom);
    FlxG::camera->focusOn(camFollow->getPosition());
    FlxG::worldBounds->set(0, 0, FlxG::width, FlxG::height);
    FlxG::fixedTimestep = false;
}

void PlayState::startIntro(const rt::Ref<DialogueBox>& doof) {
    if (!isStoryMode) {
        startCountdown();
        return;
    }
    std::string intro = rt::text::lowerCase(dashed(curSong));
    if (intro == "winter-horrorland") {
        lightsOnIntro();
    } else if (intro == "senpai" || intro == "thorns") {
        schoolIntro(doof);
    } else if (intro == "roses") {
        FlxG::sound->play(Paths::sound("ANGRY"));
        schoolIntro(doof);
    } else {
        startCountdown();
    }
}

void PlayState::buildHud(const rt::Ref<DialogueBox>& doof) {
    const double H = FlxG::height, W = FlxG::width;
    const bool down = PlayStateChangeables::useDownscroll;
    const bool showSongPosition = SaveData::flag("songPosition");
    auto hud = hudCameraList(camHUD);

    if (showSongPosition) {
        songPosBG = rt::make<FlxSprite>(0.0, 10.0);
        songPosBG->loadGraphic(Paths::image("healthBar"));
        if (down) songPosBG->set_y(H * 0.9 + 45);
        songPosBG->screenCenter(zazovu::util::FlxAxes::X);
        songPosBG->scrollFactor.assign(0, 0);
        add(songPosBG);

        songPosBar = rt::make<zazovu::ui::FlxBar>(songPosBG->x + 4, songPosBG->y + 4, zazovu::ui::FlxBarFillDirection::LEFT_TO_RIGHT,
                                                  rt::Int(songPosBG->width - 8), rt::Int(songPosBG->height - 8), self<PlayState>(),
                                                  "songPositionBar", 0, 90000);
        songPosBar->scrollFactor.assign(0, 0);
        songPosBar->createFilledBar(rt::Int(0xFF808080u), rt::Int(0xFF00FF00u));
        add(songPosBar);

        std::string title = SONG->song;
        auto name = hudText(songPosBG->x + songPosBG->width / 2 - 5.0 * double(title.size()), songPosBG->y, title, 16);
        if (down) name->set_y(name->y - 3);
        formatHud(name, 16, "right");
        add(name);
        name->set_cameras(hud);
    }

    healthBarBG = rt::make<FlxSprite>(0.0, H * 0.9);
    healthBarBG->loadGraphic(Paths::image("healthBar"));
    if (down) healthBarBG->set_y(50);
    healthBarBG->screenCenter(zazovu::util::FlxAxes::X);
    healthBarBG->scrollFactor.assign(0, 0);
    add(healthBarBG);

    healthBar =
        rt::make<zazovu::ui::FlxBar>(healthBarBG->x + 4, healthBarBG->y + 4, zazovu::ui::FlxBarFillDirection::RIGHT_TO_LEFT,
                                     rt::Int(healthBarBG->width - 8), rt::Int(healthBarBG->height - 8), self<PlayState>(), "health", 0, 2);
    healthBar->scrollFactor.assign(0, 0);
    healthBar->createFilledBar(colourOf(dad->iconColor), colourOf(boyfriend->iconColor));
    add(healthBar);

    std::string mark = SONG->song + " - " + CoolUtil::difficultyFromInt(storyDifficulty).value_or("");
    if (GameDisplay::watermarks) mark += " | VE " + MainMenuState::veskEngineVer;
    veskEngineWatermark = hudText(4, healthBarBG->y + 50, mark, 16);
    formatHud(veskEngineWatermark, 16, "right");
    add(veskEngineWatermark);
    if (down) veskEngineWatermark->set_y(H * 0.9 + 45);

    scoreTxt = hudText(W / 2 - 235, healthBarBG->y + 50, "", 20);
    // As long as the score line is built for (PlayStateUpdate), so that it never grows mid-song.
    scoreTxt->reserveText(256);
    scoreTxt->screenCenter(zazovu::util::FlxAxes::X);
    originalX = scoreTxt->x;
    formatHud(scoreTxt, 16, "center");
    add(scoreTxt);

    double labelX = healthBarBG->x + healthBarBG->width / 2 - 75;
    double labelY = down ? healthBarBG->y + 100 : healthBarBG->y - 100;
    auto label = [&](const std::string& content) {
        auto text = hudText(labelX, labelY, content, 20);
        formatHud(text, 42, "right");
        text->setBorderStyle(FlxTextBorderStyle::OUTLINE, rt::Int(0xFF000000u), 4, 2);
        return text;
    };
    replayTxt = label("REPLAY");
    if (loadRep) add(replayTxt);
    botPlayState = label("BOTPLAY");
    if (PlayStateChangeables::botPlay && !loadRep) add(botPlayState);

    iconP1 = rt::make<HealthIcon>(SONG->player1, true);
    iconP1->set_y(healthBar->y - iconP1->height / 2);
    add(iconP1);
    iconP2 = rt::make<HealthIcon>(SONG->player2, false);
    iconP2->set_y(healthBar->y - iconP2->height / 2);
    add(iconP2);

    strumLineNotes->set_cameras(hud);
    notes->set_cameras(hud);
    healthBar->set_cameras(hud);
    healthBarBG->set_cameras(hud);
    iconP1->set_cameras(hud);
    iconP2->set_cameras(hud);
    scoreTxt->set_cameras(hud);
    doof->set_cameras(hud);
    if (showSongPosition) {
        songPosBG->set_cameras(hud);
        songPosBar->set_cameras(hud);
    }
    veskEngineWatermark->set_cameras(hud);
    if (loadRep) replayTxt->set_cameras(hud);
}

void PlayState::lightsOnIntro() {
    auto blackScreen = rt::make<FlxSprite>(0.0, 0.0);
    blackScreen->makeGraphic(rt::Int(FlxG::width * 2), rt::Int(FlxG::height * 2), rt::Int(0xFF000000u));
    add(blackScreen);
    blackScreen->scrollFactor.assign(0, 0);
    camHUD->visible = false;
    rt::WeakRef<PlayState> weak = self<PlayState>();
    rt::make<zazovu::util::FlxTimer>()->start(0.1, [weak, blackScreen](rt::Ref<zazovu::util::FlxTimer>) {
        auto play = weak.lock();
        if (!play) return;
        play->remove(blackScreen);
        FlxG::sound->play(Paths::sound("Lights_Turn_On"));
        play->camFollow->set_y(-2050);
        play->camFollow->set_x(play->camFollow->x + 200);
        FlxG::camera->focusOn(play->camFollow->getPosition());
        FlxG::camera->set_zoom(1.5);
        rt::make<zazovu::util::FlxTimer>()->start(0.8, [weak](rt::Ref<zazovu::util::FlxTimer>) {
            auto play = weak.lock();
            if (!play) return;
            play->camHUD->visible = true;
            TweenOptions options;
            options.ease = FlxEase::quadInOut;
            options.onComplete = [weak](rt::Ref<FlxTween>) {
                if (auto play = weak.lock()) play->startCountdown();
            };
            FlxTween::tween(FlxG::camera, rt::Dynamic::record({{"zoom", play->defaultCamZoom}}), 2.5, options);
        });
    });
}

void PlayState::generateSong(const std::string&) {
    Conductor::changeBPM(SONG->bpm);
    curSong = SONG->song;

    vocals = rt::make<zazovu::system::FlxSound>();
    if (SONG->needsVoices) vocals->loadEmbedded(Paths::voices(SONG->song));
    platform::log::trace("loaded vocals");
    FlxG::sound->list->add(vocals);

    notes = rt::make<NoteGroup>();
    add(notes);

    if (auto key = songKey(SONG->song)) readOffsetFile(*key);

    double globalOffset = SaveData::field("offset").asFloat();
    // Notes whose lane code is negative: the codes 0 to 7 name a lane of one side or the other,
    // and a negative one (or one that is no finite number) names none. Such a note is left out
    // and reported, not guessed into a lane (it would show in one that its key cannot hit).
    size_t leftOut = 0, firstLeftOutSection = 0;
    double firstLeftOutTime = 0;
    for (size_t sectionIndex = 0; sectionIndex < SONG->notes.size(); ++sectionIndex) {
        const auto& section = SONG->notes[sectionIndex];
        if (!section) continue;
        for (const SongNote& entry : section->sectionNotes) {
            if (!std::isfinite(entry.lane) || std::trunc(entry.lane) < 0) {
                if (leftOut++ == 0) firstLeftOutSection = sectionIndex, firstLeftOutTime = entry.strumTime;
                continue;
            }
            double time = std::max(0.0, entry.strumTime + globalOffset + songOffset);
            // The lane is the whole part of the code modulo 4, and the side is told from the code
            // as read: 3.5 is lane 3 of the other side.
            rt::Int lane = rt::num::toInt(std::fmod(entry.lane, 4));
            bool gottaHitNote = entry.lane > 3 ? !section->mustHitSection : section->mustHitSection;
            rt::Ref<Note> previous = unspawnNotes->empty() ? nullptr : unspawnNotes->back();

            auto head = rt::make<Note>(time, lane, previous, false, entry.noteType);
            head->sustainLength = entry.sustainLength;
            head->scrollFactor.assign(0, 0);
            unspawnNotes->push_back(head);

            rt::Int trailNotes = rt::Int(std::floor(head->sustainLength / Conductor::stepCrochet));
            for (rt::Int k = 0; k < trailNotes; ++k) {
                previous = unspawnNotes->back();
                auto trail = rt::make<Note>(time + Conductor::stepCrochet * k + Conductor::stepCrochet, lane, previous, true);
                trail->scrollFactor.assign(0, 0);
                unspawnNotes->push_back(trail);
                trail->mustPress = gottaHitNote;
                if (gottaHitNote) trail->set_x(trail->x + FlxG::width / 2.0);
            }
            head->mustPress = gottaHitNote;
            if (gottaHitNote) head->set_x(head->x + FlxG::width / 2.0);
        }
    }

    if (leftOut > 0)
        platform::log::trace(SONG->song + ": " + std::to_string(leftOut) +
                             " chart note(s) with a negative lane code left out, the first at " + rt::num::format(firstLeftOutTime) +
                             " ms in section " + std::to_string(firstLeftOutSection));

    std::stable_sort(unspawnNotes->begin(), unspawnNotes->end(),
                     [this](const rt::Ref<Note>& a, const rt::Ref<Note>& b) { return sortByShit(a, b) < 0; });
    if (loadRep)
        replayPlayback();
    else
        prepareReplayRecord();
    prepareNotesInPlay();
    generatedMusic = true;
}

void PlayState::prepareNotesInPlay() {
    const size_t atOnce = notesAtOnce(*unspawnNotes, false);
    preparePopUps(atOnce);
    // A song's busiest frames (pop-ups over the notes and the stage) draw more batches than
    // the menus before it: copies of the default shader's values for them are made now.
    planQuadBatches(atOnce);
    zazovu::graphics::tile::FlxDrawQuadsItem::prepareDefaultFills(batchesAtMost_, quadsInABatch_);
    // The notes in play are kept in the group and sorted on every beat: room for all of them at once.
    notes->reserveMembers(atOnce);
    notes->reserveSort(atOnce);
    // A note hands the points and rectangles it took from their pools back when it is destroyed
    // (a trail piece's clip rectangle; its other points are made in its own block or left as
    // values, and a put leaves those alone): room for them now, so the pools do not grow during
    // the song. A pool holds at most what was out of it at once, and only the notes in play
    // take from them, so room for those is enough: a room for every note of the chart (16 points
    // and 4 rectangles each) came to 16 MB at 50,000 notes.
    zazovu::math::FlxPoint::get_pool()->reserve(16 * atOnce);
    auto rects = zazovu::math::FlxRect::get_pool();
    rects->reserve(4 * atOnce);
    // A trail piece holds a clip rectangle from that pool while it lives, once first clipped, and
    // makes its own frame copy, which its clip is cut into: rectangles (and the few a clip takes
    // for a moment) and copies for as many as are ever in play at once are made now and go round.
    const size_t trailsAtOnce = notesAtOnce(*unspawnNotes, true);
    constexpr size_t clipScratch = 8;
    if (size_t(rects->get_length()) < trailsAtOnce + clipScratch)
        rects->preAllocate(rt::Int(trailsAtOnce + clipScratch - size_t(rects->get_length())));
    FlxSprite::keepFrameCopies(trailsAtOnce, trailFrameNameLength(*unspawnNotes));
    // A note takes its matrix, colour transform and flash points and rectangles at its first
    // draw: sets for as many as are ever in play at once are made now and go round.
    FlxSprite::keepDrawParts(atOnce);
    // A note makes the animation it plays at its first update: animations for as many as are
    // ever in play at once are made now and go round.
    zazovu::animation::FlxAnimationController::keepAnimations(atOnce, longestNoteAnimation(*unspawnNotes));
}

namespace {

// The offset a file name stands for ("-15.offset": -15, read as strtod reads the text before
// the first ".off"); nothing for a name that is no offset file or begins with no number.
std::optional<double> offsetOfName(std::string_view name) {
    constexpr std::string_view suffix = ".offset";
    if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) return std::nullopt;
    std::string number(name.substr(0, name.find(".off")));
    char* end = nullptr;
    double value = std::strtod(number.c_str(), &end);
    if (end == number.c_str()) return std::nullopt;
    return value;
}

}  // namespace

void PlayState::readOffsetFile(const std::string& key) {
    // Each song starts from no offset of its own: one left by the previous song does not carry.
    songOffset = 0;
    // The first offset file of a folder by name (listing order is the file system's; sorting
    // makes the choice among several repeatable). The platform's listing reports a link as a
    // link: only plain files are taken.
    auto firstIn = [](const std::string& folder, bool& listed) -> std::optional<std::string> {
        std::vector<std::string> names;
        listed = platform::storage::listFolder(folder, [&](std::string_view name, platform::storage::EntryKind kind) {
            if (kind == platform::storage::EntryKind::File && offsetOfName(name)) names.emplace_back(name);
        });
        if (names.empty()) return std::nullopt;
        return *std::min_element(names.begin(), names.end());
    };
    // The player's own file first: the song's data folder below the working folder, where the
    // pause screen renames it as the offset is changed.
    const std::string folder = "assets/data/" + key + "/";
    bool listed = false;
    if (auto name = firstIn(folder, listed)) {
        platform::log::trace("Found offset file: " + folder + *name);
        songOffset = *offsetOfName(*name);
        return;
    }
    // None there: one beside the song's chart, in the folder the assets find the chart in (a
    // mod's before the game's own). The working folder then gets a file of that offset, the
    // one the pause screen renames.
    for (rt::Int difficulty : {1, 0, 2}) {
        std::string path = platform::assets::Assets::getPath(Paths::json(key + "/" + Highscore::formatSong(key, difficulty)));
        size_t slash = path.rfind('/');
        if (path.empty() || slash == std::string::npos) continue;
        std::string chartFolder = path.substr(0, slash + 1);
        bool found = false;
        if (chartFolder == folder) continue;
        if (auto name = firstIn(chartFolder, found)) {
            platform::log::trace("Found offset file: " + chartFolder + *name);
            songOffset = *offsetOfName(*name);
            break;
        }
    }
    if (!listed) return;
    platform::log::trace("Offset file not found. Creating one @: " + folder);
    char name[64];
    std::snprintf(name, sizeof name, "%.15g", songOffset);
    try {
        platform::storage::SaveFile::writeAtomically(folder + name + ".offset", "");
    } catch (const rt::Failure& failure) {
        // The song plays with its offset all the same; only the pause screen cannot rename it.
        platform::log::trace("cannot write the offset file: " + failure.value().toString());
    }
}

rt::Int PlayState::sortByShit(rt::Ref<Note> a, rt::Ref<Note> b) {
    if (a->strumTime < b->strumTime) return -1;
    if (a->strumTime > b->strumTime) return 1;
    return 0;
}

void PlayState::generateStaticArrows(rt::Int player) {
    std::string style = SONG && SONG->has(Song::NOTE_STYLE) && !SONG->noteStyle.empty() ? SONG->noteStyle
                        : storyWeek == 6                                                ? "pixel"
                                                                                        : "normal";
    static const char* const directions[] = {"LEFT", "DOWN", "UP", "RIGHT"};
    static const char* const lower[] = {"left", "down", "up", "right"};
    for (rt::Int i = 0; i < 4; ++i) {
        auto babyArrow = rt::make<FlxSprite>(0.0, strumLine ? strumLine->y : 0.0);
        if (PlayStateChangeables::Optimize && player == 0) continue;
        if (style == "pixel") {
            babyArrow->loadGraphic(Paths::image("weeb/pixelUI/arrows-pixels"), true, 17, 17);
            babyArrow->animation->add("green", {6});
            babyArrow->animation->add("red", {7});
            babyArrow->animation->add("blue", {5});
            babyArrow->animation->add("purplel", {4});
            babyArrow->setGraphicSize(rt::Int(babyArrow->width * daPixelZoom));
            babyArrow->updateHitbox();
            babyArrow->antialiasing = false;
            babyArrow->set_x(babyArrow->x + Note::swagWidth * i);
            babyArrow->animation->add("static", {i});
            babyArrow->animation->add("pressed", {4 + i, 8 + i}, 12, false);
            babyArrow->animation->add("confirm", {12 + i, 16 + i}, i == 2 ? 12 : 24, false);
        } else {
            babyArrow->set_frames(Paths::getSparrowAtlas("NOTE_assets"));
            babyArrow->animation->addByPrefix("green", "arrowUP");
            babyArrow->animation->addByPrefix("blue", "arrowDOWN");
            babyArrow->animation->addByPrefix("purple", "arrowLEFT");
            babyArrow->animation->addByPrefix("red", "arrowRIGHT");
            babyArrow->antialiasing = true;
            babyArrow->setGraphicSize(rt::Int(babyArrow->width * 0.7));
            babyArrow->set_x(babyArrow->x + Note::swagWidth * i);
            babyArrow->animation->addByPrefix("static", std::string("arrow") + directions[i]);
            babyArrow->animation->addByPrefix("pressed", std::string(lower[i]) + " press", 24, false);
            babyArrow->animation->addByPrefix("confirm", std::string(lower[i]) + " confirm", 24, false);
        }
        babyArrow->updateHitbox();
        babyArrow->scrollFactor.assign(0, 0);

        if (!isStoryMode) {
            babyArrow->set_y(babyArrow->y - 10);
            babyArrow->set_alpha(0);
            TweenOptions options;
            options.ease = FlxEase::circOut;
            options.startDelay = 0.5 + 0.2 * i;
            FlxTween::tween(babyArrow, rt::Dynamic::record({{"y", babyArrow->y + 10}, {"alpha", 1}}), 1, options);
        }
        babyArrow->ID = i;
        if (player == 0)
            cpuStrums->add(babyArrow);
        else if (player == 1)
            playerStrums->add(babyArrow);

        babyArrow->animation->play("static");
        babyArrow->set_x(babyArrow->x + 50);
        babyArrow->set_x(babyArrow->x + (FlxG::width / 2.0) * player);
        if (PlayStateChangeables::Optimize) babyArrow->set_x(babyArrow->x - 275);

        cpuStrums->forEach([](rt::Ref<FlxSprite> spr) {
            if (spr) spr->centerOffsets();
        });
        strumLineNotes->add(babyArrow);
    }
}

bool PlayState::NearlyEquals(rt::Float value1, rt::Float value2, rt::Float unimportantDifference) {
    auto round1 = [](rt::Float v) { return std::floor(v * 10 + 0.5) / 10; };
    return std::abs(round1(value1) - round1(value2)) < unimportantDifference;
}

void PlayState::noteCheck(rt::Ref<rt::Array> controlArray, rt::Ref<Note> note) {
    if (!note) return;
    double window = std::floor(PlayStateChangeables::safeFrames / 60.0 * 1000);
    note->rating = Ratings::CalculateRating(Conductor::songPosition - note->strumTime, window);
    if (!controlArray || note->noteData < 0 || size_t(note->noteData) >= controlArray->size()) return;
    if ((*controlArray)[size_t(note->noteData)].asBool()) goodNoteHit(note, mashing > getKeyPresses(note));
}

void PlayState::focusOut() {
    if (paused) return;
    persistentUpdate = false;
    persistentDraw = true;
    paused = true;
    if (FlxG::sound->music) {
        FlxG::sound->music->pause();
        if (vocals) vocals->pause();
    }
    const rt::ClassInfo* pause = rt::ClassInfo::byName("PauseSubState");
    if (!pause || !boyfriend) return;
    auto at = boyfriend->getScreenPosition();
    if (auto screen = rt::cast<zazovu::FlxSubState>(pause->create({at->x, at->y}))) openSubState(screen);
}

void PlayState::focusIn() {}

namespace {

void switchByName(const char* name, const std::function<rt::Ref<zazovu::FlxState>()>& otherwise, bool throughLoading) {
    rt::Ref<zazovu::FlxState> next;
    if (auto info = rt::ClassInfo::byName(name)) next = rt::cast<zazovu::FlxState>(info->create());
    if (!next) next = otherwise();
    if (throughLoading)
        LoadingState::loadAndSwitchState(next);
    else
        FlxG::switchState(next);
}

}  // namespace

void PlayState::endSong() {
    // A song ends once. The end is reached from the music's completion and by name, and the
    // results screen may stay open over the screen for as long as the player likes: a second
    // end would save a second replay and score for the same play.
    if (endingSong) return;
    endingSong = true;
    stopPlay();
    const rt::Int score = saveResults();

    // A playback ends with its replay. The results screen, where one follows, shows the replay
    // and ends it when it is left; where the game goes straight on, it ends here, or the next
    // song would show the replay again and save nothing of the player's.
    if (offsetTesting) {
        FlxG::sound->playMusic(Paths::music("freakyMenu"));
        offsetTesting = false;
        PlaySession::endPlayback();
        switchByName(
            "OptionsMenu", [] { return rt::make<MainMenuState>(); }, true);
        SaveData::setField("offset", offsetTest);
        return;
    }
    if (isStoryMode) {
        campaignScore += score;
        if (!storyPlaylist->empty()) {
            auto finished = std::find(storyPlaylist->begin(), storyPlaylist->end(), storyPlaylist->front());
            storyPlaylist->erase(finished);
        }
        if (storyPlaylist->empty())
            endStoryWeek();
        else
            startNextStorySong();
        return;
    }

    platform::log::trace("WENT BACK TO FREEPLAY??");
    showResultsOr([] { FlxG::switchState(rt::make<FreeplayState>()); });
}

void PlayState::showResultsOr(void (*leave)()) {
    paused = true;
    if (FlxG::sound->music) FlxG::sound->music->stop();
    if (vocals) vocals->stop();
    if (SaveData::flag("scoreScreen")) {
        openSubState(rt::make<ResultsScreen>());
        return;
    }
    PlaySession::endPlayback();
    leave();
}

void PlayState::stopPlay() {
    listenForKeys(false);
    if (useVideo) {
        GlobalVideo::callCurrent("stop");
        removeFocusHandlers();
        if (videoSprite) removeObject(videoSprite);
    }
    // The week's summary counts the misses of every song of the week.
    if (isStoryMode) campaignMisses = rt::num::add(campaignMisses, misses);
    if (!loadRep) {
        if (rep) rep->SaveReplay(rt::Dynamic(savedNotes()), rt::toDynamic(saveJudge), replayAna);
    } else {
        PlayStateChangeables::botPlay = false;
        PlayStateChangeables::scrollSpeed = 1;
        PlayStateChangeables::useDownscroll = false;
    }
    rt::Dynamic cap = SaveData::field("fpsCap");
    if (!cap.isNull() && cap.asFloat() > 290) GameDisplay::setFPSCap(290);
    if (luaModchart) {
        luaModchart->die();
        luaModchart = nullptr;
    }
    canPause = false;
    // The play is over: nothing of it goes on under the results screen, and the music's end,
    // which ended the song, has nothing left to call.
    persistentUpdate = false;
    if (auto& music = FlxG::sound->music) {
        music->onComplete = nullptr;
        music->set_volume(0);
        music->pause();
    }
    if (vocals) {
        vocals->set_volume(0);
        vocals->pause();
    }
}

rt::Int PlayState::saveResults() {
    // What the results screen shows of the play, through the session.
    PlaySession::playScore = songScore;
    PlaySession::playAccuracy = accuracy;
    std::string scoreKey = ResultsScreen::songKey(SONG->song);
    rt::Int roundedScore = rt::Int(std::round(double(songScore)));
    // Highscore itself refuses results while a replay plays back or bot play is on.
    if (SONG->validScore) {
        Highscore::saveScore(scoreKey, roundedScore, storyDifficulty);
        Highscore::saveCombo(scoreKey, Ratings::GenerateLetterRank(accuracy), storyDifficulty);
    }
    return roundedScore;
}

void PlayState::endStoryWeek() {
    transIn = zazovu::effects::transition::FlxTransitionableState::defaultTransIn;
    transOut = zazovu::effects::transition::FlxTransitionableState::defaultTransOut;
    showResultsOr([] {
        FlxG::sound->playMusic(Paths::music("freakyMenu"));
        FlxG::switchState(rt::make<MainMenuState>());
    });
    if (luaModchart) {
        luaModchart->die();
        luaModchart = nullptr;
    }
    if (SONG->validScore) {
        // The week's medal; nothing happens while the portal is not logged in.
        PLio::unlockMedal(WEEK_MEDAL);
        Highscore::saveWeekScore(storyWeek, campaignScore, storyDifficulty);
    }
    // The next week opens, and the save keeps a copy of the list.
    StoryMenuState::unlockWeekAfter(storyWeek);
}

void PlayState::startNextStorySong() {
    std::string next = storyPlaylist->front();
    std::string chartKey = Highscore::formatSong(ResultsScreen::songKey(next), storyDifficulty);
    platform::log::trace("LOADING NEXT SONG");
    platform::log::trace(chartKey);
    if (rt::text::lowerCase(dashed(next)) == "eggnog") {
        auto blackShit = rt::make<FlxSprite>(-FlxG::width * FlxG::camera->zoom, -FlxG::height * FlxG::camera->zoom);
        blackShit->makeGraphic(FlxG::width * 3, FlxG::height * 3, rt::Int(0xFF000000u));
        blackShit->scrollFactor.assign(0, 0);
        add(blackShit);
        camHUD->visible = false;
        FlxG::sound->play(Paths::sound("Lights_Shut_off"));
    }
    zazovu::effects::transition::FlxTransitionableState::skipNextTransIn = true;
    zazovu::effects::transition::FlxTransitionableState::skipNextTransOut = true;
    prevCamFollow = camFollow;
    SONG = Song::loadFromJson(chartKey, next);
    if (FlxG::sound->music) FlxG::sound->music->stop();
    LoadingState::loadAndSwitchState(rt::make<PlayState>());
}

RT_REGISTER(PlayState, "PlayState", MusicBeatState) {
    c.staticProperty("instance", static_cast<rt::Ref<PlayState>*>(nullptr), &PlayState::get_instance, &PlayState::set_instance);
    RT_STATIC(c, curStage);
    RT_STATIC(c, SONG);
    RT_STATIC(c, isStoryMode);
    RT_STATIC(c, storyWeek);
    RT_STATIC(c, storyPlaylist);
    RT_STATIC(c, storyDifficulty);
    RT_STATIC(c, weekSong);
    RT_STATIC(c, weekScore);
    RT_STATIC(c, shits);
    RT_STATIC(c, bads);
    RT_STATIC(c, goods);
    RT_STATIC(c, sicks);
    RT_STATIC(c, songPosBG);
    RT_STATIC(c, songPosBar);
    RT_STATIC(c, rep);
    RT_STATIC(c, loadRep);
    RT_STATIC(c, noteBools);
    RT_STATIC(c, dad);
    RT_STATIC(c, gf);
    RT_STATIC(c, boyfriend);
    RT_STATIC(c, prevCamFollow);
    RT_STATIC(c, strumLineNotes);
    RT_STATIC(c, playerStrums);
    RT_STATIC(c, cpuStrums);
    RT_STATIC(c, misses);
    RT_STATIC(c, campaignMisses);
    RT_STATIC(c, offsetTesting);
    RT_STATIC(c, campaignScore);
    RT_STATIC(c, daPixelZoom);
    RT_STATIC(c, theFunne);
    RT_STATIC(c, repPresses);
    RT_STATIC(c, repReleases);
    RT_STATIC(c, timeCurrently);
    RT_STATIC(c, timeCurrentlyR);
    RT_STATIC(c, songOffset);
    RT_STATIC(c, highestCombo);
    RT_STATIC(c, luaModchart);
    RT_STATIC(c, songRate);
    RT_STATIC(c, webmHandler);
    RT_FIELD(c, resyncingVocals);
    RT_FIELD(c, halloweenLevel);
    RT_FIELD(c, songLength);
    RT_FIELD(c, veskEngineWatermark);
    RT_FIELD(c, storyDifficultyText);
    RT_FIELD(c, iconRPC);
    RT_FIELD(c, detailsText);
    RT_FIELD(c, detailsPausedText);
    RT_FIELD(c, vocals);
    RT_FIELD(c, originalX);
    RT_FIELD(c, notes);
    RT_FIELD(c, unspawnNotes);
    RT_FIELD(c, strumLine);
    RT_FIELD(c, curSection);
    RT_FIELD(c, camFollow);
    RT_FIELD(c, screenShake);
    RT_FIELD(c, camZooming);
    RT_FIELD(c, curSong);
    RT_FIELD(c, gfSpeed);
    RT_FIELD(c, health);
    RT_FIELD(c, combo);
    RT_FIELD(c, accuracy);
    RT_FIELD(c, accuracyDefault);
    RT_FIELD(c, totalNotesHit);
    RT_FIELD(c, totalNotesHitDefault);
    RT_FIELD(c, totalPlayed);
    RT_FIELD(c, ss);
    RT_FIELD(c, healthBarBG);
    RT_FIELD(c, healthBar);
    RT_FIELD(c, songPositionBar);
    RT_FIELD(c, generatedMusic);
    RT_FIELD(c, startingSong);
    RT_FIELD(c, iconP1);
    RT_FIELD(c, iconP2);
    RT_FIELD(c, camHUD);
    RT_FIELD(c, camGame);
    RT_FIELD(c, notesHitArray);
    RT_FIELD(c, currentFrames);
    RT_FIELD(c, dialogue);
    RT_FIELD(c, halloweenBG);
    RT_FIELD(c, isHalloween);
    RT_FIELD(c, phillyCityLights);
    RT_FIELD(c, phillyTrain);
    RT_FIELD(c, trainSound);
    RT_FIELD(c, limo);
    RT_FIELD(c, table);
    RT_FIELD(c, grpLimoDancers);
    RT_FIELD(c, fastCar);
    RT_FIELD(c, songName);
    RT_FIELD(c, upperBoppers);
    RT_FIELD(c, bottomBoppers);
    RT_FIELD(c, santa);
    RT_FIELD(c, fc);
    RT_FIELD(c, bgGirls);
    RT_FIELD(c, wiggleShit);
    RT_FIELD(c, talking);
    RT_FIELD(c, songScore);
    RT_FIELD(c, songScoreDef);
    RT_FIELD(c, scoreTxt);
    RT_FIELD(c, replayTxt);
    RT_FIELD(c, defaultCamZoom);
    RT_FIELD(c, funneEffect);
    RT_FIELD(c, inCutscene);
    RT_FIELD(c, triggeredAlready);
    RT_FIELD(c, allowedToHeadbang);
    RT_FIELD(c, botPlayState);
    c.fieldBy(
        "saveNotes", [](PlayState& p) { return rt::Dynamic(p.handOutSavedNotes()); },
        [](PlayState& p, const rt::Dynamic& v) { p.replaceSavedNotes(rt::fromDynamic<rt::Ref<rt::Array>>(v)); });
    RT_FIELD(c, saveJudge);
    RT_FIELD(c, replayAna);
    RT_FIELD(c, executeModchart);
    RT_FIELD(c, startTimer);
    RT_FIELD(c, perfectMode);
    RT_FIELD(c, luaWiggles);
    RT_FIELD(c, previousFrameTime);
    RT_FIELD(c, lastReportedPlayheadPosition);
    RT_FIELD(c, songTime);
    RT_FIELD(c, songStarted);
    RT_FIELD(c, paused);
    RT_FIELD(c, startedCountdown);
    RT_FIELD(c, canPause);
    RT_FIELD(c, nps);
    RT_FIELD(c, maxNPS);
    RT_FIELD(c, stopUpdate);
    RT_FIELD(c, removedVideo);
    RT_FIELD(c, endingSong);
    RT_FIELD(c, hits);
    RT_FIELD(c, offsetTest);
    RT_FIELD(c, timeShown);
    RT_FIELD(c, currentTimingShown);
    RT_FIELD(c, upHold);
    RT_FIELD(c, downHold);
    RT_FIELD(c, rightHold);
    RT_FIELD(c, leftHold);
    RT_FIELD(c, fuckingVolume);
    RT_FIELD(c, useVideo);
    RT_FIELD(c, playingDathing);
    RT_FIELD(c, videoSprite);
    RT_FIELD(c, mashing);
    RT_FIELD(c, mashViolations);
    RT_FIELD(c, etternaModeScore);
    RT_FIELD(c, fastCarCanDrive);
    RT_FIELD(c, trainMoving);
    RT_FIELD(c, trainFrameTiming);
    RT_FIELD(c, trainCars);
    RT_FIELD(c, trainFinishing);
    RT_FIELD(c, trainCooldown);
    RT_FIELD(c, startedMoving);
    RT_FIELD(c, danced);
    RT_FIELD(c, lightningStrikeBeat);
    RT_FIELD(c, lightningOffset);
    RT_FIELD(c, curLight);
    RT_METHOD(c, addObject);
    RT_METHOD(c, removeObject);
    RT_METHOD(c, create);
    RT_METHOD(c, schoolIntro);
    RT_METHOD(c, startCountdown);
    RT_METHOD(c, getKey);
    RT_METHOD(c, handleInput);
    RT_METHOD(c, startSong);
    RT_METHOD(c, wendomad);
    RT_METHOD(c, glitchyWoh);
    RT_METHOD(c, teleportShit);
    RT_METHOD(c, teleportBack);
    RT_METHOD(c, generateSong);
    RT_METHOD(c, sortByShit);
    RT_METHOD(c, generateStaticArrows);
    RT_METHOD(c, tweenCamIn);
    RT_METHOD(c, openSubState);
    RT_METHOD(c, closeSubState);
    RT_METHOD(c, resyncVocals);
    RT_METHOD(c, update);
    RT_METHOD(c, endSong);
    RT_METHOD(c, popUpScore);
    RT_METHOD(c, NearlyEquals);
    RT_METHOD(c, keyShit);
    RT_METHOD(c, findByTime);
    RT_METHOD(c, findByTimeIndex);
    RT_METHOD(c, focusOut);
    RT_METHOD(c, focusIn);
    RT_METHOD(c, backgroundVideo);
    RT_METHOD(c, noteMiss);
    RT_METHOD(c, updateAccuracy);
    RT_METHOD(c, getKeyPresses);
    RT_METHOD(c, noteCheck);
    RT_METHOD(c, goodNoteHit);
    RT_METHOD(c, resetFastCar);
    RT_METHOD(c, fastCarDrive);
    RT_METHOD(c, trainStart);
    RT_METHOD(c, updateTrainPos);
    RT_METHOD(c, trainReset);
    RT_METHOD(c, lightningStrikeShit);
    RT_METHOD(c, stepHit);
    RT_METHOD(c, beatHit);
    RT_METHOD(c, crashLol);
}
