// The play screen's key input and hit judgement: the stage's key listener, the per-frame held,
// gamepad and bot handling, the scoring of a hit with its pop-up, and the charge of a miss.
#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxTextBorderStyle.h"
#include "engine/util/FlxAxes.h"
#include "platform/Lib.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/log/Trace.h"
#include "platform/sound/Sound.h"
#include "runtime/Num.h"
#include "runtime/Text.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/controls/Controls.h"
#include "source/controls/KeyBinds.h"
#include "source/controls/PlayerSettings.h"
#include "source/play/Note.h"
#include "source/play/PlayState.h"
#include "source/play/PlayStateCommon.h"
#include "source/script/ModchartState.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/ConvertScore.h"
#include "source/song/EtternaFunctions.h"
#include "source/song/Ratings.h"
#include "source/song/Replay.h"
#include "source/song/ReplayNote.h"
#include "source/song/ReplayPlayback.h"
#include "source/song/Song.h"
#include "source/util/HelperFunctions.h"

using playstate::animName;
using playstate::hookable;
using playstate::kSing;
using zazovu::FlxSprite;
using zazovu::input::keyboard::FlxKey;

namespace {

const char* const kMiss[] = {"singLEFTmiss", "singDOWNmiss", "singUPmiss", "singRIGHTmiss"};
const char* const kLaneNames[] = {"left", "down", "up", "right"};

// Receptors play their animation and centre their offsets; a confirm stands 13 px up and left
// except on the pixel stages.
void alignReceptor(FlxSprite& receptor) {
    receptor.centerOffsets();
    if (animName(receptor) == "confirm" && !PlayState::curStage.starts_with("school")) {
        receptor.offset.storeX(receptor.offset.x() - 13);
        receptor.offset.storeY(receptor.offset.y() - 13);
    }
}

}  // namespace

rt::Float PlayState::safeZoneWidth() { return std::floor(PlayStateChangeables::safeFrames / 60.0 * 1000); }

rt::Dynamic PlayState::getKey(rt::Int charCode) {
    for (const auto& [name, code] : FlxKey::fromStringMap())
        if (code == charCode) return rt::Dynamic(name);
    return {};
}

void PlayState::handleInput(rt::Ref<platform::events::KeyboardEvent> evt) {
    if (PlayStateChangeables::botPlay || loadRep || paused || !evt) return;
    const rt::Int lane = KeyBinds::laneOfKey(evt->keyCode);
    if (evt->keyLocation == 3)
        platform::log::trace(std::string(1, static_cast<char>(evt->charCode)) + " " +
                             FlxKey::toString(evt->keyCode).value_or(std::string()));
    if (lane == -1) return;

    PressRecord press = pressRecord(lane);
    std::vector<rt::Ref<Note>>& hittable = gatherHitCandidates(lane);
    sortByHitOrder(hittable);
    if (!hittable.empty()) hitNote(hittable.front(), true, &press);
    hittable.clear();
    replayAna->record(press);
}

std::vector<rt::Ref<Note>>& PlayState::gatherHitCandidates(rt::Int lane) {
    std::vector<rt::Ref<Note>>& found = hittable_;
    found.clear();
    if (!notes) return found;
    // The live notes in group order, walked in place: a visitor would be made on the heap.
    for (rt::Int i = 0; i < notes->length; ++i) {
        const auto& note = (*notes->members)[static_cast<size_t>(i)];
        if (!note || !note->exists || !note->alive) continue;
        if (!note->canBeHit || !note->mustPress || note->tooLate || note->wasGoodHit) continue;
        if (lane == ANY_LANE ? note->noteData < 0 || note->noteData > 3 : note->noteData != lane) continue;
        found.push_back(note);
    }
    return found;
}

bool PlayState::hitsBefore(const Note& a, const Note& b) { return std::trunc(a.strumTime - b.strumTime) < 0; }

void PlayState::sortByHitOrder(std::vector<rt::Ref<Note>>& list) {
    // A stable insertion sort: the lists are a few notes long, and a library stable sort takes
    // a buffer from the heap on every press.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && hitsBefore(*list[j], *list[j - 1]); --j) std::swap(list[j], list[j - 1]);
}

void PlayState::keyShit() {
    const LaneKeys keys = readLaneKeys();
    const bool anyHeld = keys.anyHeld();
    if (anyHeld && generatedMusic && notes) hitHeldTrails(keys);
    const bool keyboardPressed =
        zazovu::FlxG::keys && zazovu::FlxG::keys->justPressed && zazovu::FlxG::keys->justPressed->check(FlxKey::ANY);
    if (KeyBinds::gamepad && !keyboardPressed) padPresses(keys);
    if (PlayStateChangeables::botPlay && notes && strumLine) botHits();

    if (boyfriend && boyfriend->holdTimer > Conductor::stepCrochet * 4 * 0.001 && (!anyHeld || PlayStateChangeables::botPlay)) {
        const std::string current = animName(*boyfriend);
        if (current.starts_with("sing") && !(current.size() >= 4 && current.compare(current.size() - 4, 4, "miss") == 0))
            boyfriend->playAnim("idle");
    }

    if (playerStrums)
        playerStrums->forEach([&](const rt::Ref<FlxSprite>& receptor) {
            if (!receptor->animation) return;
            const rt::Int lane = receptor->ID;
            const bool inLane = lane >= 0 && lane < 4;
            if (inLane && keys.pressed[lane] && animName(*receptor) != "confirm") receptor->animation->play(std::string("pressed"));
            if (!inLane || !keys.held[lane]) receptor->animation->play(std::string("static"));
            alignReceptor(*receptor);
        });
}

PlayState::LaneKeys PlayState::readLaneKeys() {
    LaneKeys keys;
    if (auto controls = PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr) {
        const bool held[4] = {controls->get_LEFT(), controls->get_DOWN(), controls->get_UP(), controls->get_RIGHT()};
        const bool pressed[4] = {controls->get_LEFT_P(), controls->get_DOWN_P(), controls->get_UP_P(), controls->get_RIGHT_P()};
        const bool released[4] = {controls->get_LEFT_R(), controls->get_DOWN_R(), controls->get_UP_R(), controls->get_RIGHT_R()};
        std::copy(held, held + 4, keys.held);
        std::copy(pressed, pressed + 4, keys.pressed);
        std::copy(released, released + 4, keys.released);
    }
    if (hookable())
        for (int i = 0; i < 4; ++i)
            if (keys.pressed[i]) {
                const rt::Dynamic lane[] = {kLaneNames[i]};
                luaModchart->executeHook("keyPressed", lane);
            }
    // The bot plays alone: the keys the player holds or presses count for nothing.
    if (PlayStateChangeables::botPlay) keys = LaneKeys{};
    return keys;
}

void PlayState::hitHeldTrails(const LaneKeys& keys) {
    // Every hittable piece of a held lane. Collected first, since a hit leaves the group.
    std::vector<rt::Ref<Note>>& held = hittable_;
    held.clear();
    notes->forEachAlive([&](const rt::Ref<Note>& note) {
        if (note->isSustainNote && note->canBeHit && note->mustPress && note->noteData >= 0 && note->noteData < 4 &&
            keys.held[note->noteData])
            held.push_back(note);
    });
    for (auto& note : held) goodNoteHit(note);
    held.clear();
}

void PlayState::padPresses(const LaneKeys& keys) {
    // The analysis records of this frame's pad presses; keyboard presses record theirs as
    // they arrive (handleInput), so a keyboard frame makes none.
    PressRecord slots[4];
    for (rt::Int i = 0; i < 4; ++i)
        if (keys.pressed[i]) slots[i] = pressRecord(i);
    if (keys.anyPressed() && generatedMusic && notes) {
        if (boyfriend) boyfriend->holdTimer = 0;
        // Lists kept by the screen: a pad press makes nothing, as a key press does not.
        keepOneNoteALane();
        for (auto& note : padDiscards_) {
            note->kill();
            notes->remove(note, true);
            note->destroy();
        }
        sortByHitOrder(padCandidates_);
        hitPadCandidates(keys, slots);
        padCandidates_.clear();
        padDiscards_.clear();
    }
    if (!loadRep)
        for (rt::Int i = 0; i < 4; ++i)
            if (keys.pressed[i]) replayAna->record(slots[i]);
}

void PlayState::keepOneNoteALane() {
    std::vector<rt::Ref<Note>>& candidates = padCandidates_;
    std::vector<rt::Ref<Note>>& discards = padDiscards_;
    candidates.clear();
    discards.clear();
    bool settled[4] = {};
    for (const auto& note : gatherHitCandidates(ANY_LANE)) {
        if (settled[note->noteData]) continue;
        auto same =
            std::find_if(candidates.begin(), candidates.end(), [&](const rt::Ref<Note>& c) { return c->noteData == note->noteData; });
        if (same == candidates.end()) {
            candidates.push_back(note);
            continue;
        }
        settled[note->noteData] = true;
        if (std::fabs(note->strumTime - (*same)->strumTime) < 10) {
            discards.push_back(note);
        } else if (hitsBefore(*note, **same)) {
            candidates.erase(same);
            candidates.push_back(note);
        }
    }
    hittable_.clear();
}

void PlayState::hitPadCandidates(const LaneKeys& keys, PressRecord (&slots)[4]) {
    std::vector<rt::Ref<Note>>& candidates = padCandidates_;
    if (perfectMode) {
        if (!candidates.empty()) goodNoteHit(candidates.front());
    } else if (!candidates.empty()) {
        if (!SaveData::flag("ghost"))
            for (rt::Int lane = 0; lane < 4; ++lane) {
                bool has = std::any_of(candidates.begin(), candidates.end(), [&](const rt::Ref<Note>& c) { return c->noteData == lane; });
                if (keys.pressed[lane] && !has) noteMiss(lane, nullptr);
            }
        for (auto& note : candidates) {
            if (!keys.pressed[note->noteData]) continue;
            if (mashViolations != 0) --mashViolations;
            if (scoreTxt) scoreTxt->set_color(static_cast<rt::Int>(0xFFFFFFFFu));
            hitNote(note, true, &slots[note->noteData]);
        }
    } else if (!SaveData::flag("ghost")) {
        for (rt::Int lane = 0; lane < 4; ++lane)
            if (keys.pressed[lane]) noteMiss(lane, nullptr);
    }
}

void PlayState::botHits() {
    // Every note of the player past the receptor line. Collected first, since a hit leaves the
    // group. A bot leaves the notes that hurt when hit (the ruler's, the crash's) to pass, as a
    // player does, and they pass without a charge; a replay shown hits what the recorded play hit.
    const rt::Float line = strumLine->y;
    std::vector<rt::Ref<Note>>& due = botDue_;
    due.clear();
    for (rt::Int i = 0; i < notes->length; ++i) {
        const auto& note = (*notes->members)[static_cast<size_t>(i)];
        if (!note || !note->exists || !note->alive) continue;
        const bool passed = PlayStateChangeables::useDownscroll ? note->y > line : note->y < line;
        const bool hurts = note->noteType == 2 || note->noteType == 3;
        if (passed && note->mustPress && (note->canBeHit || note->tooLate) && (loadRep || !hurts)) due.push_back(note);
    }
    // A replay's misses of presses that hit no note are charged as the song reaches them,
    // before the frame's hits, as the play charged them.
    if (loadRep)
        while (auto lane = replayPlayback().takeMissDue(Conductor::songPosition)) noteMiss(*lane, nullptr);
    for (auto& note : due) {
        if (!note->exists || note->wasGoodHit) continue;
        std::optional<HitJudgement> recorded;
        if (loadRep) {
            if (note->replayMissDrawn || !(recorded = takeReplayEntry(*note, true))) continue;
        }
        hitNote(note, true, nullptr, recorded ? &*recorded : nullptr);
        if (boyfriend) boyfriend->holdTimer = note->sustainLength;
    }
    due.clear();
}

ReplayPlayback& PlayState::replayPlayback() {
    if (replayPlayback_) return *replayPlayback_;
    replayPlayback_ = std::make_shared<ReplayPlayback>(rep ? rep->replay : rt::Dynamic());
    std::vector<ReplayPlayback::PlayedNote> played;
    auto take = [&](const rt::Ref<Note>& note) {
        if (note && note->alive && note->mustPress) played.push_back({note->strumTime, note->noteData, note->isSustainNote});
    };
    if (notes)
        for (rt::Int i = 0; i < notes->length; ++i) take((*notes->members)[static_cast<size_t>(i)]);
    for (const auto& note : *unspawnNotes) take(note);
    std::stable_sort(played.begin(), played.end(), [](const auto& a, const auto& b) { return a.strumTime < b.strumTime; });
    replayPlayback_->setAsideNotelessMisses(played, Conductor::safeZoneOffset);
    return *replayPlayback_;
}

std::optional<PlayState::HitJudgement> PlayState::takeReplayEntry(const Note& note, bool traced) {
    auto entry = replayPlayback().takeNearest(note.strumTime, note.noteData, note.isSustainNote, Conductor::safeZoneOffset);
    if (traced) {
        // The bot step writes what its look-up found: the recorded note, or null.
        auto recorded = rep ? rep->replay.field("songNotes").arr() : nullptr;
        platform::log::trace(entry && recorded && entry->index < recorded->size() ? (*recorded)[entry->index].toString() : "null");
    }
    if (!entry) return std::nullopt;
    return HitJudgement{entry->offset, std::move(entry->judgement)};
}

rt::Dynamic PlayState::findByTime(rt::Float time) {
    rt::Int index = findByTimeIndex(time);
    if (index < 0) return {};
    return (*rep->replay.field("songNotes").arr())[static_cast<size_t>(index)];
}

rt::Int PlayState::findByTimeIndex(rt::Float time) {
    if (!rep) return -1;
    auto list = rep->replay.field("songNotes").arr();
    if (!list) return -1;
    for (size_t i = 0; i < list->size(); ++i) {
        const ReplayNote entry = ReplayNote::fromDynamic((*list)[i]);
        if (entry.timed && entry.strumTime == time) return static_cast<rt::Int>(i);
    }
    return -1;
}

rt::Int PlayState::getKeyPresses(rt::Ref<Note>) {
    rt::Int possible = 0;
    if (notes)
        notes->forEachAlive([&](const rt::Ref<Note>& note) {
            if (note->canBeHit && note->mustPress && !note->tooLate) ++possible;
        });
    return possible == 1 ? 2 : possible;
}

void PlayState::goodNoteHit(rt::Ref<Note> note, bool resetMashViolation) { hitNote(note, resetMashViolation, nullptr); }

PlayState::HitJudgement PlayState::judgeHit(Note& note, const HitJudgement* recorded) {
    HitJudgement judged{Conductor::songPosition - note.strumTime, {}};
    if (loadRep) {
        std::optional<HitJudgement> entry;
        if (recorded)
            entry = *recorded;
        else if (note.replayMissDrawn)
            entry = HitJudgement{safeZoneWidth(), "miss"};
        else
            entry = takeReplayEntry(note);
        // A recorded miss holds its note in play until it goes too late and is charged there,
        // as it was when the play was recorded; handed the next recorded entry of its lane on
        // a later frame, it would take a later note's hit and shift every judgement after it.
        if (entry && entry->rating == "miss") note.replayMissDrawn = true;
        // A replay scores the recorded timing, not the frame on which the playback reached the
        // note; a note the replay does not hold is judged as it is met.
        if (entry) judged.offset = entry->offset;
        judged.rating = entry && !entry->rating.empty() ? entry->rating : Ratings::CalculateRating(judged.offset);
    } else if (PlayStateChangeables::botPlay) {
        // Bot play hits every note dead on, whatever the saved setting says.
        judged.rating = "sick";
    } else {
        judged.rating = Ratings::CalculateRating(judged.offset);
    }
    note.rating = judged.rating;
    return judged;
}

void PlayState::recordHit(const Note& note, const HitJudgement& judged, PressRecord* press) {
    if (press) {
        press->hit = true;
        press->hitJudge = judged.rating;
        press->hasNearest = true;
        press->nearestTime = note.strumTime;
        press->nearestLane = note.noteData;
        press->nearestSustain = note.sustainLength;
    }
    if (judged.rating == "miss" || note.wasGoodHit || loadRep || !note.mustPress) return;
    const double sustain = note.isSustainNote ? ReplayNote::HOLD_PIECE : note.sustainLength;
    recordReplayEntry(ReplayNote{note.strumTime, sustain, note.noteData, judged.offset}, judged.rating);
}

void PlayState::hitNote(const rt::Ref<Note>& note, bool resetMashViolation, PressRecord* press, const HitJudgement* recorded) {
    if (!note) return;
    if (mashing != 0) mashing = 0;
    const HitJudgement judged = judgeHit(*note, recorded);
    recordHit(*note, judged, press);
    if (judged.rating == "miss") return;

    if (!note->isSustainNote) notesHitArray->insert(notesHitArray->begin(), rt::Dynamic(static_cast<rt::Float>(platform::Lib::getTimer())));
    if (!resetMashViolation && mashViolations >= 1) --mashViolations;
    if (mashViolations < 0) mashViolations = 0;
    if (note->wasGoodHit) return;

    if (note->isSustainNote) {
        totalNotesHit += 1;
    } else {
        scoreHit(*note, judged);
        combo = rt::num::add(combo, 1);
        // The pop-up shows the combo this hit continues; the highest is the one it reached.
        highestCombo = std::max(highestCombo, combo);
    }
    const rt::Int lane = note->noteData;
    if (boyfriend && lane >= 0 && lane < 4) boyfriend->playAnim(kSing[lane], true);
    if (hookable()) {
        const rt::Dynamic sung[] = {rt::Dynamic(lane), Conductor::songPosition};
        luaModchart->executeHook("playerOneSing", sung);
    }
    if (playerStrums)
        playerStrums->forEach([&](const rt::Ref<FlxSprite>& receptor) {
            if (receptor->ID == std::abs(lane) && receptor->animation) receptor->animation->play(std::string("confirm"), true);
        });
    note->wasGoodHit = true;
    if (vocals) vocals->set_volume(1);
    note->kill();
    if (notes) notes->remove(note, true);
    note->destroy();
    updateAccuracy();
}

void PlayState::noteMiss(rt::Int direction, rt::Ref<Note> daNote) {
    if (boyfriend && boyfriend->stunned) return;
    health -= 0.04;
    if (combo > 5 && gf && gf->animOffsets.count("sad")) gf->playAnim("sad");
    combo = 0;
    misses = rt::num::add(misses, 1);
    if (!loadRep) {
        const rt::Float time = daNote ? daNote->strumTime : Conductor::songPosition;
        recordReplayEntry(ReplayNote{time, 0, direction, safeZoneWidth()}, "miss");
    }
    if (SaveData::field("accuracyMod").isNumber() && SaveData::field("accuracyMod").asFloat() == 1) totalNotesHit -= 1;
    songScore = rt::num::sub(songScore, 10);
    if (zazovu::FlxG::sound && zazovu::FlxG::random) {
        const rt::Int which = zazovu::FlxG::random->int_(1, 3);
        const rt::Float volume = zazovu::FlxG::random->float_(0.1, 0.2);
        const rt::Dynamic& sound = missSounds_[std::clamp<rt::Int>(which, 1, 3) - 1];
        zazovu::FlxG::sound->play(sound.isNull() ? rt::Dynamic(Paths::sound("missnote" + std::to_string(which))) : sound, volume);
    }
    if (boyfriend && direction >= 0 && direction < 4) boyfriend->playAnim(kMiss[direction], true);
    if (hookable()) {
        const rt::Dynamic missed[] = {rt::Dynamic(direction), Conductor::songPosition};
        luaModchart->executeHook("playerOneMiss", missed);
    }
    updateAccuracy();
}

void PlayState::prepareReplayRecord() {
    // Presses that hit nothing record a miss of their own, beyond the notes.
    constexpr size_t extraPresses = 64;
    size_t entries = extraPresses;
    for (const auto& note : *unspawnNotes)
        if (note && note->mustPress) ++entries;
    const size_t wanted = savedNoteCount() + entries;
    laterRecords_.reserve(wanted);
    saveJudge->reserve(wanted);
    // Every key-down is a press, the keyboard's repeat of a held key too (about every 30 ms
    // once it is held half a second): room for those along the holds as well.
    const size_t presses = entries + heldKeyRepeats(*unspawnNotes, Conductor::stepCrochet);
    if (replayAna) replayAna->reserve(presses);
}

size_t PlayState::heldKeyRepeats(const std::vector<rt::Ref<Note>>& notes, double stepCrochet) {
    constexpr double repeatMs = 30;
    const double step = std::max(0.0, stepCrochet);
    // The player's pieces by lane, then by time, so that each lane's held time is walked in order.
    std::vector<std::pair<rt::Int, double>> pieces;
    for (const auto& note : notes)
        if (note && note->mustPress && note->isSustainNote) pieces.emplace_back(note->noteData, note->strumTime);
    std::sort(pieces.begin(), pieces.end());
    size_t repeats = 0;
    double heldUntil = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto [lane, time] = pieces[i];
        const bool laneGoesOn = i > 0 && pieces[i - 1].first == lane;
        const double held = laneGoesOn && heldUntil > time - step ? time - heldUntil : step;
        if (held <= 0) continue;
        repeats += static_cast<size_t>(std::ceil(held / repeatMs));
        heldUntil = time;
    }
    return repeats;
}

PressRecord PlayState::pressRecord(rt::Int lane) {
    PressRecord press;
    press.hitTime = Conductor::songPosition;
    press.key = lane;
    return press;
}

void PlayState::recordReplayEntry(const ReplayNote& note, const std::string& judgement) {
    if (saveNotesHandedOut_)
        saveNotes_->push_back(note.toDynamic());
    else
        laterRecords_.push_back(note);
    saveJudge->push_back(judgement);
}

const rt::Ref<rt::Array>& PlayState::savedNotes() {
    if (!laterRecords_.empty()) {
        saveNotes_->reserve(saveNotes_->size() + laterRecords_.size());
        for (const ReplayNote& note : laterRecords_) saveNotes_->push_back(note.toDynamic());
        laterRecords_.clear();
    }
    return saveNotes_;
}

const rt::Ref<rt::Array>& PlayState::handOutSavedNotes() {
    saveNotesHandedOut_ = true;
    return savedNotes();
}

void PlayState::replaceSavedNotes(rt::Ref<rt::Array> list) {
    savedNotes();
    saveNotes_ = list ? std::move(list) : std::make_shared<rt::Array>();
    saveNotesHandedOut_ = true;
}

void PlayState::updateAccuracy() {
    totalPlayed = rt::num::add(totalPlayed, 1);
    accuracy = std::max(0.0, totalNotesHit / totalPlayed * 100);
    accuracyDefault = std::max(0.0, totalNotesHitDefault / totalPlayed * 100);
}

void PlayState::popUpScore(rt::Ref<Note> daNote) {
    if (daNote) scoreHit(*daNote, {Conductor::songPosition - daNote->strumTime, daNote->rating});
}

void PlayState::scoreHit(Note& daNote, const HitJudgement& judged) {
    if (vocals) vocals->set_volume(1);
    scoreJudgement(daNote, judged.rating, judged.offset);
    const bool pixel = curStage.starts_with("school");
    const bool botShown = !(PlayStateChangeables::botPlay && !loadRep);
    auto rating = popUpJudgement(judged.rating, pixel);
    auto timing = showTiming(judged.rating, judged.offset, botShown);
    auto comboSprite = popUpCombo(rating, timing, pixel, botShown);
    popUpComboDigits(rating, pixel);
    const rt::Float crochet = Conductor::crochet;
    popUpPieces.push_back({rating, PopUpPiece::Kind::Judgement, crochet * 0.001, 0, nullptr});
    popUpPieces.push_back({comboSprite, PopUpPiece::Kind::Combo, crochet * 0.001, 0, rating});
    curSection = rt::num::add(curSection, 1);
}

void PlayState::scoreJudgement(Note& daNote, const std::string& judgement, rt::Float noteDiff) {
    const rt::Float wife = EtternaFunctions::wife3(-noteDiff, Conductor::timeScale);
    rt::Float score = 350;
    rt::Dynamic mode = SaveData::field("accuracyMod");
    const bool curveAccuracy = mode.isNumber() && mode.asFloat() == 1;
    const bool plainAccuracy = mode.isNull() || (mode.isNumber() && mode.asFloat() == 0);
    if (curveAccuracy) totalNotesHit += wife;

    if (daNote.noteType == 2) {
        if (zazovu::FlxG::sound) zazovu::FlxG::sound->play(rt::Dynamic(Paths::sound("ruler_slap")), 1, false);
        health -= 0.6;
        if (boyfriend) boyfriend->playAnim("ow", true, false, 0);
        screenShake = true;
        misses = rt::num::add(misses, 1);
        auto self = this->self<PlayState>();
        rt::make<zazovu::util::FlxTimer>()->start(0.1, [self](rt::Ref<zazovu::util::FlxTimer>) { self->screenShake = false; });
    } else if (daNote.noteType == 3) {
        crashLol();
    } else if (judgement == "sick") {
        if (health < 2) health += 0.1;
        if (plainAccuracy) totalNotesHit += 1;
        sicks = rt::num::add(sicks, 1);
    } else if (judgement == "good") {
        score = 200;
        ss = false;
        goods = rt::num::add(goods, 1);
        if (health < 2) health += 0.04;
        if (plainAccuracy) totalNotesHit += 0.75;
    } else if (judgement == "bad") {
        score = 0;
        health -= 0.06;
        ss = false;
        bads = rt::num::add(bads, 1);
        if (plainAccuracy) totalNotesHit += 0.5;
    } else if (judgement == "shit") {
        score = -300;
        combo = 0;
        misses = rt::num::add(misses, 1);
        health -= 0.2;
        ss = false;
        shits = rt::num::add(shits, 1);
        if (plainAccuracy) totalNotesHit += 0.25;
    }
    songScore = rt::num::add(songScore, static_cast<rt::Int>(std::floor(score + 0.5)));
    songScoreDef = rt::num::add(songScoreDef, static_cast<rt::Int>(std::floor(ConvertScore::convertScore(noteDiff) + 0.5)));
}

rt::Ref<zazovu::FlxSprite> PlayState::popUpJudgement(const std::string& judgement, bool pixel) {
    const rt::Float comboX = zazovu::FlxG::width * 0.55;
    auto& random = *zazovu::FlxG::random;
    auto rating = popUpSprite(judgement, pixel);
    rating->screenCenter();
    rating->set_y(rating->y - 50);
    rating->set_x(comboX - 125);
    if (SaveData::flag("changedHit")) {
        rating->set_x(SaveData::field("changedHitX").asFloat());
        rating->set_y(SaveData::field("changedHitY").asFloat());
    }
    rating->acceleration.storeY(550);
    rating->velocity.storeY(rating->velocity.y() - random.int_(140, 175));
    rating->velocity.storeX(rating->velocity.x() - random.int_(0, 10));
    return rating;
}

rt::Ref<zazovu::text::FlxText> PlayState::showTiming(const std::string& judgement, rt::Float noteDiff, bool botShown) {
    // A replay shows the offset it scores by: the recorded one, or for a note the replay does
    // not hold the offset as computed.
    const rt::Float shown = PlayStateChangeables::botPlay && !loadRep ? 0 : HelperFunctions::truncateFloat(noteDiff, 3);

    if (currentTimingShown) {
        remove(currentTimingShown);
        currentTimingShown->kill();
        spareTexts.push_back(currentTimingShown);
    }
    rt::Ref<zazovu::text::FlxText> timing;
    // The text let go longest ago: the one just let go was drawn last frame, and the draw
    // still holds its graphic, so it could not redraw into the graphic it has.
    if (spareTexts.size() > 1 || (!spareTexts.empty() && spareTexts.front() != currentTimingShown)) {
        timing = spareTexts.front();
        spareTexts.erase(spareTexts.begin());
        timing->revive();
        timing->set_alpha(1);
        timing->velocity.assign(0, 0);
    } else {
        timing = rt::make<zazovu::text::FlxText>(0, 0, 0, std::string("0ms"));
    }
    timeShown = 0;
    if (judgement == "sick")
        timing->set_color(static_cast<rt::Int>(0xFF00FFFFu));
    else if (judgement == "good")
        timing->set_color(static_cast<rt::Int>(0xFF008000u));
    else if (judgement == "bad" || judgement == "shit")
        timing->set_color(static_cast<rt::Int>(0xFFFF0000u));
    timing->setBorderStyle(zazovu::text::FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF000000u), 1);
    timing->set_text(rt::num::format(shown) + "ms");
    timing->set_size(20);
    currentTimingShown = timing;

    if (shown >= 0.03 && offsetTesting) {
        for (int i = 0; i < 3 && !hits->empty(); ++i) hits->erase(hits->begin());
        for (int i = 0; i < 3 && !hits->empty(); ++i) hits->pop_back();
        hits->push_back(shown);
        rt::Float sum = 0;
        for (rt::Float h : *hits) sum += h;
        offsetTest = HelperFunctions::truncateFloat(sum / static_cast<rt::Float>(hits->size()), 2);
    }
    if (timing->alpha != 1) timing->set_alpha(1);
    if (botShown) add(timing);
    return timing;
}

rt::Ref<zazovu::FlxSprite> PlayState::popUpCombo(const rt::Ref<zazovu::FlxSprite>& rating, const rt::Ref<zazovu::text::FlxText>& timing,
                                                 bool pixel, bool botShown) {
    auto& random = *zazovu::FlxG::random;
    auto comboSprite = popUpSprite("combo", pixel);
    comboSprite->screenCenter();
    comboSprite->set_x(rating->x);
    comboSprite->set_y(rating->y + 100);
    comboSprite->acceleration.storeY(600);
    comboSprite->velocity.storeY(comboSprite->velocity.y() - 150);

    timing->screenCenter();
    timing->set_x(comboSprite->x + 100);
    timing->set_y(rating->y + 100);
    timing->acceleration.storeY(600);
    timing->velocity.storeY(timing->velocity.y() - 150);
    comboSprite->velocity.storeX(comboSprite->velocity.x() + random.int_(1, 10));
    timing->velocity.storeX(timing->velocity.x() + comboSprite->velocity.x());
    if (botShown) add(rating);

    if (!pixel) {
        rating->setGraphicSize(rt::num::toInt(rating->get_width() * 0.7));
        rating->set_antialiasing(true);
        comboSprite->setGraphicSize(rt::num::toInt(comboSprite->get_width() * 0.7));
        comboSprite->set_antialiasing(true);
    } else {
        rating->setGraphicSize(rt::num::toInt(rating->get_width() * daPixelZoom * 0.7));
        comboSprite->setGraphicSize(rt::num::toInt(comboSprite->get_width() * daPixelZoom * 0.7));
    }
    timing->updateHitbox();
    comboSprite->updateHitbox();
    rating->updateHitbox();
    if (camHUD) {
        const auto& hudOnly = hudCameras();
        timing->set_cameras(hudOnly);
        comboSprite->set_cameras(hudOnly);
        rating->set_cameras(hudOnly);
    }
    return comboSprite;
}

void PlayState::popUpComboDigits(const rt::Ref<zazovu::FlxSprite>& rating, bool pixel) {
    auto& random = *zazovu::FlxG::random;
    highestCombo = std::max(highestCombo, combo);
    // Three digits at least: two leading zeros under 10, one under 100.
    char digits[16];
    const std::string comboText = rt::num::format(combo);
    size_t count = 0;
    if (comboText.size() == 1) digits[count++] = '0';
    if (comboText.size() <= 2) digits[count++] = '0';
    for (char c : comboText)
        if (count < sizeof digits) digits[count++] = c >= '0' && c <= '9' ? c : '0';

    const rt::Float crochet = Conductor::crochet;
    for (size_t k = 0; k < count; ++k) {
        const char name[] = {'n', 'u', 'm', digits[k]};
        auto digit = popUpSprite(std::string_view(name, sizeof name), pixel);
        digit->screenCenter();
        digit->set_x(rating->x + 43 * static_cast<rt::Float>(k) - 50);
        digit->set_y(rating->y + 100);
        if (camHUD) digit->set_cameras(hudCameras());
        if (!pixel) {
            digit->set_antialiasing(true);
            digit->setGraphicSize(rt::num::toInt(digit->get_width() * 0.5));
        } else {
            digit->setGraphicSize(rt::num::toInt(digit->get_width() * daPixelZoom));
        }
        digit->updateHitbox();
        digit->acceleration.storeY(random.int_(200, 300));
        digit->velocity.storeY(digit->velocity.y() - random.int_(140, 160));
        digit->velocity.storeX(random.float_(-5, 5));
        add(digit);
        popUpPieces.push_back({digit, PopUpPiece::Kind::Digit, crochet * 0.002, 0, nullptr});
    }
}

namespace {

// The pictures a hit's pop-up shows.
const char* const popUpNames[] = {"sick", "good", "bad",  "shit", "combo", "num0", "num1", "num2",
                                  "num3", "num4", "num5", "num6", "num7",  "num8", "num9"};

}  // namespace

void PlayState::preparePopUps(size_t notesAtOnce) {
    const bool pixel = curStage.starts_with("school");
    // A hit shows its judgement and "combo" for a beat and a fifth of a second, and three digits
    // or more (as many as the longest combo has) for two beats and a fifth: sprites for as many
    // as the player's notes can show at once, at the song's slowest tempo. A hit lands within
    // the safe zone of its note, and the fades run by the frames' time, which falls behind the
    // song's when a slow frame is cut short: half a second more on either side.
    std::vector<double> heads;
    if (unspawnNotes)
        for (const auto& note : *unspawnNotes)
            if (note && note->mustPress && !note->isSustainNote) heads.push_back(note->strumTime);
    std::sort(heads.begin(), heads.end());
    double slowest = SONG && SONG->bpm > 0 ? SONG->bpm : Conductor::bpm;
    if (SONG)
        for (const auto& section : SONG->notes)
            if (section && section->changeBPM && section->bpm > 0) slowest = std::min(slowest, section->bpm);
    const double crochet = std::max(Conductor::crochet, slowest > 0 ? 60000 / slowest : 0.0);
    const double reach = Conductor::safeZoneOffset + 500;
    const size_t digits = std::max<size_t>(3, std::to_string(heads.size()).size());
    const size_t sprites = std::max(std::size(popUpNames), popUpsAtOnce(heads, reach, crochet + 200, 2 * crochet + 200, digits));
    popUpPieces.reserve(sprites);
    spareSprites.reserve(sprites);
    // They join the screen's members while they show: room for all of them at once, besides
    // what the song's start adds (its position bar and name).
    if (members) reserveMembers(members->size() + 2 * sprites);
    // The notes in play at once bound the lists a press or the bot gathers.
    const size_t gathered = std::max<size_t>(256, notesAtOnce);
    hittable_.reserve(gathered);
    botDue_.reserve(gathered);
    // A pad press keeps one candidate a lane, and the duplicates it discards.
    padCandidates_.reserve(8);
    padDiscards_.reserve(gathered);
    // The hits of the last second, for the notes-a-second count.
    if (notesHitArray) notesHitArray->reserve(std::max<size_t>(256, playstate::mostWithin(heads, 1000 + 2 * reach)));
    if (camHUD) hudCameras();
    preparePopUpSprites(sprites, pixel);
    prepareMissSounds(reach);
}

void PlayState::preparePopUpSprites(size_t sprites, bool pixel) {
    std::vector<PopUpSheet::Picture> pictures;
    std::vector<rt::Ref<FlxSprite>> made;
    for (const char* name : popUpNames) {
        auto sprite = popUpSprite(name, pixel);
        if (sprite->graphic) pictures.push_back({name, sprite->graphic});
        made.push_back(std::move(sprite));
    }
    // On one sheet the pop-ups drawn one after another are one batch. Without it, a judgement or
    // digit may go unseen longer than the renderer keeps its texture (no "shit" for a while, a
    // combo short of three digits): its pixels stay in memory, so that showing it again uploads
    // them without reading and decoding the file mid-song. With it, the pictures' pixels can go.
    popUpSheetPixel_ = pixel;
    const bool sheet = pictures.size() == std::size(popUpNames) && popUpSheet_.build(pictures);
    for (const auto& picture : pictures) {
        auto& bitmap = picture.graphic->bitmap;
        if (!bitmap) continue;
        if (sheet)
            bitmap->releasePixels();
        else
            bitmap->setPixelSource(nullptr);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        // The sprites made for the pictures show them from the sheet too.
        if (auto frames = sheet ? popUpSheet_.framesOf(popUpNames[i]) : nullptr) made[i]->set_frames(frames);
        made[i]->kill();
        spareSprites.push_back(std::move(made[i]));
    }
    while (spareSprites.size() < sprites) {
        auto sprite = rt::make<FlxSprite>();
        sprite->kill();
        spareSprites.push_back(std::move(sprite));
    }
    // Two timing texts take turns, each made with the room its longest text needs.
    spareTexts.reserve(4);
    while (spareTexts.size() < 2) {
        auto text = rt::make<zazovu::text::FlxText>(0, 0, 0, std::string("-000.000ms"));
        text->set_size(20);
        text->setBorderStyle(zazovu::text::FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF000000u), 1);
        text->updateHitbox();
        text->kill();
        spareTexts.push_back(std::move(text));
    }
}

void PlayState::prepareMissSounds(double reach) {
    for (rt::Int i = 0; i < 3; ++i) {
        std::string path = Paths::sound("missnote" + std::to_string(i + 1));
        auto sound = zazovu::FlxG::sound ? zazovu::FlxG::sound->cache(path) : nullptr;
        missSounds_[i] = sound ? rt::Dynamic(sound) : rt::Dynamic(std::move(path));
    }
    // Misses close together play at once: channels for them now, so that none is made while
    // the song plays. As many as the player's notes that can go by missed while one sounds
    // (trails and notes spawned too late to hit among them), within limits: past a few dozen,
    // more quiet misses are not heard apart anyway.
    constexpr size_t fewestHeardAtOnce = 8, mostHeardAtOnce = 64;
    double missLength = 0;
    for (const auto& sound : missSounds_)
        if (auto loaded = sound.as<platform::sound::Sound>()) missLength = std::max(missLength, loaded->get_length());
    std::vector<double> missable;
    if (unspawnNotes)
        for (const auto& note : *unspawnNotes)
            if (note && note->mustPress && (note->noteType == 0 || note->noteType == 1)) missable.push_back(note->strumTime);
    std::sort(missable.begin(), missable.end());
    const size_t missesHeardAtOnce =
        std::clamp(playstate::mostWithin(missable, missLength + 2 * reach), fewestHeardAtOnce, mostHeardAtOnce);
    if (auto first = missSounds_[0].as<platform::sound::Sound>()) {
        first->prepareChannels(missesHeardAtOnce);
        // And the engine's sounds that play them, made once and left for recycling.
        std::vector<rt::Ref<zazovu::system::FlxSound>> made;
        for (size_t i = 0; i < missesHeardAtOnce && zazovu::FlxG::sound; ++i)
            if (auto sound = zazovu::FlxG::sound->play(missSounds_[0], 0)) made.push_back(std::move(sound));
        for (auto& sound : made) {
            sound->stop();
            sound->kill();
        }
    }
}

rt::Ref<FlxSprite> PlayState::popUpSprite(std::string_view name, bool pixel) {
    rt::Ref<FlxSprite> sprite;
    if (!spareSprites.empty()) {
        sprite = spareSprites.back();
        spareSprites.pop_back();
        sprite->revive();
        sprite->velocity.assign(0, 0);
        sprite->acceleration.assign(0, 0);
        sprite->scale.assign(1, 1);
        sprite->set_alpha(1);
    } else {
        sprite = rt::make<FlxSprite>();
    }
    if (pixel == popUpSheetPixel_)
        if (auto frames = popUpSheet_.framesOf(name)) {
            sprite->set_frames(frames);
            return sprite;
        }
    auto known =
        std::find_if(popUpGraphics.begin(), popUpGraphics.end(), [&](const PopUpGraphic& g) { return g.pixel == pixel && g.name == name; });
    if (known != popUpGraphics.end()) {
        if (PopUpSheet::cached(known->graphic)) {
            sprite->loadGraphic(rt::Dynamic(known->graphic));
            return sprite;
        }
        // Dropped from the cache since: let it go and resolve the path again.
        PopUpSheet::releaseUse(known->graphic);
        popUpGraphics.erase(known);
    }
    const std::string image = pixel ? "weeb/pixelUI/" + std::string(name) + "-pixel" : std::string(name);
    const rt::Dynamic path(Paths::image(image));
    auto graphic = zazovu::FlxG::bitmap->add(path);
    if (!graphic || !graphic->key) {
        sprite->loadGraphic(path);
        return sprite;
    }
    // The screen holds a use of each picture for as long as it lives, so the cache does not
    // drop and decode it again each time the last pop-up showing it is reused for another.
    graphic->set_useCount(graphic->get_useCount() + 1);
    popUpGraphics.push_back({std::string(name), pixel, graphic});
    sprite->loadGraphic(rt::Dynamic(graphic));
    return sprite;
}

void PlayState::releasePopUpGraphics() {
    // The sprites and texts put aside or fading hold uses of the pictures they show (of the
    // sheet, all of them), which would keep those in the graphics cache past the screen.
    for (auto& sprite : spareSprites)
        if (sprite) sprite->destroy();
    spareSprites.clear();
    // Of the pieces fading, the combo sprites never join the screen's members.
    for (auto& piece : popUpPieces)
        if (piece.sprite) piece.sprite->destroy();
    popUpPieces.clear();
    for (auto& text : spareTexts)
        if (text && text != currentTimingShown) text->destroy();
    spareTexts.clear();
    for (auto& known : popUpGraphics) PopUpSheet::releaseUse(known.graphic);
    popUpGraphics.clear();
    popUpSheet_.release();
}

void PlayState::retirePopUp(const rt::Ref<FlxSprite>& sprite) {
    if (!sprite) return;
    remove(sprite);
    sprite->kill();
    spareSprites.push_back(sprite);
}

// The fades of the pop-up: linear from full to nothing over 0.2 s after their delay. Each
// frame of a judgement fade dims the timing text; the combo fade's end clears its hit's
// judgement and, once the text has dimmed long enough, the timing text.
void PlayState::advancePopUps(rt::Float elapsed) {
    constexpr rt::Float fadeTime = 0.2;
    for (size_t i = 0; i < popUpPieces.size();) {
        PopUpPiece& piece = popUpPieces[i];
        piece.elapsed += elapsed;
        const rt::Float running = piece.elapsed - piece.delay;
        if (running < 0) {
            ++i;
            continue;
        }
        const rt::Float progress = std::min(1.0, running / fadeTime);
        piece.sprite->set_alpha(1 - progress);
        if (piece.kind == PopUpPiece::Kind::Judgement && currentTimingShown) {
            currentTimingShown->set_alpha(currentTimingShown->alpha - 0.02);
            timeShown = rt::num::add(timeShown, 1);
        }
        if (progress < 1) {
            ++i;
            continue;
        }
        PopUpPiece done = std::move(piece);
        popUpPieces.erase(popUpPieces.begin() + static_cast<std::ptrdiff_t>(i));
        if (done.kind == PopUpPiece::Kind::Combo) {
            if (currentTimingShown && timeShown >= 20) {
                remove(currentTimingShown);
                currentTimingShown->kill();
                spareTexts.push_back(currentTimingShown);
                currentTimingShown = nullptr;
            }
            // The judgement ends with its hit's combo fade, which runs as long.
            auto partner =
                std::find_if(popUpPieces.begin(), popUpPieces.end(), [&](const PopUpPiece& p) { return p.sprite == done.partner; });
            if (partner != popUpPieces.end()) popUpPieces.erase(partner);
            retirePopUp(done.partner);
        }
        if (done.kind != PopUpPiece::Kind::Judgement) retirePopUp(done.sprite);
    }
}

void PlayState::fadePopUpsBehindSubState() {
    const bool advanced = popUpsAdvanced_;
    popUpsAdvanced_ = false;
    if (advanced || zazovu::FlxG::get_state().get() != this) return;
    advancePopUps(zazovu::FlxG::elapsed);
}

const zazovu::FlxCameraList& PlayState::hudCameras() {
    if (!hudCameras_ || hudCameras_->size() != 1 || (*hudCameras_)[0] != camHUD)
        hudCameras_ = rt::newList<rt::Ref<zazovu::FlxCamera>>({camHUD});
    return hudCameras_;
}
