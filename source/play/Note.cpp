#include "source/play/Note.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/FlxG.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/animation/FlxAnimationSet.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/session/PlaySession.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"
#include "source/util/HelperFunctions.h"

namespace {

const char* const kColours[] = {"purple", "blue", "green", "red"};

// Every note of a sheet adds the same animations: the first makes them and the rest take its set,
// each making its own copy only of those it plays. A set is taken only while its frames live.
template <class Add>
void addNoteAnimations(zazovu::FlxSprite& note, const std::string& sheet, Add add) {
    static std::map<std::string, std::shared_ptr<const zazovu::animation::FlxAnimationSet>, std::less<>> sets;
    auto& set = sets[sheet];
    if (set && set->isFor(note.frames)) {
        note.animation->useShared(set);
        return;
    }
    add(*note.animation);
    set = note.animation->share();
}

// The atlas of a note sheet, as Paths::getSparrowAtlas answers it. A chart's notes ask for the
// same few sheets thousands of times, and each ask looks up the asset ids through the asset
// libraries (some fifty allocations and a few file checks); the answer is kept while the same
// level is set and the picture it was read from is still the one cached under its key, which
// is when the ask would give the same frames again.
rt::Ref<zazovu::graphics::frames::FlxAtlasFrames> noteSheetAtlas(const std::string& sheet) {
    struct Kept {
        std::weak_ptr<zazovu::graphics::frames::FlxAtlasFrames> frames;
        std::optional<std::string> level;
    };
    static std::map<std::string, Kept, std::less<>> kept;
    Kept& entry = kept[sheet];
    if (auto frames = entry.frames.lock(); frames && entry.level == Paths::currentLevel) {
        auto graphic = frames->get_parent();
        if (graphic && graphic->key && zazovu::FlxG::bitmap && zazovu::FlxG::bitmap->get(*graphic->key) == graphic) return frames;
    }
    auto frames = Paths::getSparrowAtlas(sheet);
    entry = {frames, Paths::currentLevel};
    return frames;
}

}  // namespace

void Note::construct(double time, rt::Int data, const rt::Ref<Note>& prev, bool sustainNote, rt::Int type) {
    FlxSprite::construct();
    prevNote_ = prev;
    noteType = type;
    isSustainNote = sustainNote;
    set_x(x + 50);
    // Far above the screen until the play screen places it.
    set_y(y - 2000);
    strumTime = time < 0 ? 0 : time;
    noteData = data;

    const bool pixel = PlaySession::SONG && PlaySession::SONG->noteStyle == "pixel";
    if (pixel) {
        loadGraphic(rt::Dynamic(Paths::image("weeb/pixelUI/arrows-pixels", std::string("week6"))), true, 17, 17);
        const bool special = noteType == 2;
        addNoteAnimations(*this, special ? "pixel special" : "pixel", [&](zazovu::animation::FlxAnimationController& a) {
            a.add("greenScroll", {special ? 22 : 6});
            a.add("redScroll", {special ? 23 : 7});
            a.add("blueScroll", {special ? 21 : 5});
            a.add("purpleScroll", {special ? 20 : 4});
        });
        if (isSustainNote) {
            loadGraphic(rt::Dynamic(Paths::image("weeb/pixelUI/arrowEnds", std::string("week6"))), true, 7, 6);
            addNoteAnimations(*this, "pixel ends", [](zazovu::animation::FlxAnimationController& a) {
                a.add("purpleholdend", {4});
                a.add("greenholdend", {6});
                a.add("redholdend", {7});
                a.add("blueholdend", {5});
                a.add("purplehold", {0});
                a.add("greenhold", {2});
                a.add("redhold", {3});
                a.add("bluehold", {1});
            });
        }
        setGraphicSize(rt::num::toInt(get_width() * PlaySession::daPixelZoom));
        updateHitbox();
    } else {
        const char* sheet = noteType == 2   ? "da schoolhouse/notes/NOTE_ruler"
                            : noteType == 3 ? "da schoolhouse/notes/BSOD_NOTES_ASSETS"
                                            : "NOTE_assets";
        set_frames(noteSheetAtlas(sheet));
        const bool bsod = noteType == 3;
        addNoteAnimations(*this, sheet, [&](zazovu::animation::FlxAnimationController& a) {
            a.addByPrefix("greenScroll", bsod ? "bsod green0" : "green0");
            a.addByPrefix("redScroll", bsod ? "bsod red0" : "red0");
            a.addByPrefix("blueScroll", bsod ? "bsod cyan0" : "blue0");
            a.addByPrefix("purpleScroll", bsod ? "bsod purple0" : "purple0");
            // "pruple" is how the atlases spell it.
            a.addByPrefix("purpleholdend", "pruple end hold");
            a.addByPrefix("greenholdend", "green hold end");
            a.addByPrefix("redholdend", "red hold end");
            a.addByPrefix("blueholdend", "blue hold end");
            a.addByPrefix("purplehold", "purple hold piece");
            a.addByPrefix("greenhold", "green hold piece");
            a.addByPrefix("redhold", "red hold piece");
            a.addByPrefix("bluehold", "blue hold piece");
        });
        setGraphicSize(rt::num::toInt(get_width() * 0.7));
        updateHitbox();
        set_antialiasing(true);
    }

    if (noteData >= 0 && noteData <= 3) {
        set_x(x + swagWidth * noteData);
        animation->play(std::string(kColours[noteData]) + "Scroll");
    }

    if (SaveData::flag("downscroll") && isSustainNote) set_flipY(true);

    if (isSustainNote) {
        set_alpha(0.6);
        set_x(x + get_width() / 2);
        if (noteData >= 0 && noteData <= 3) animation->play(std::string(kColours[noteData]) + "holdend");
        updateHitbox();
        set_x(x - get_width() / 2);
        if (PlaySession::curStage.rfind("school", 0) == 0) set_x(x + 30);

        Note& prev = previous();
        if (prev.isSustainNote) {
            if (prev.noteData >= 0 && prev.noteData <= 3) prev.animation->play(std::string(kColours[prev.noteData]) + "hold");
            rt::Dynamic saved = SaveData::field("scrollSpeed");
            // A player who never set a scroll speed plays at the chart's.
            double speed = !saved.isNull() && saved.asFloat() != 1 ? saved.asFloat() : (PlaySession::SONG ? PlaySession::SONG->speed : 1);
            double stretch = speed * (Conductor::stepCrochet / 100 * 1.5);
            // Pieces stand one step apart along the trail: a piece at least that long, and two
            // pixels more (over the smoothed edge rows), meets the next at any speed and with
            // any skin's piece height.
            const double apart = Note::SCROLL_PIXELS_PER_MS * Conductor::stepCrochet * Note::scrollSpeed();
            const double unit = prev.frameHeight * std::abs(prev.scale.y());
            if (unit > 0) stretch = std::max(stretch, (apart + 2) / unit);
            prev.scale.assign(prev.scale.x(), prev.scale.y() * stretch);
            prev.updateHitbox();
        }
    }
}

double Note::scrollSpeed() {
    const double setting = PlayStateChangeables::scrollSpeed;
    return HelperFunctions::truncateFloat(setting == 1 ? (PlaySession::SONG ? PlaySession::SONG->speed : 1) : setting, 2);
}

void Note::update(rt::Float elapsed) {
    FlxSprite::update(elapsed);
    const double position = Conductor::songPosition;
    const double zone = Conductor::safeZoneOffset;
    if (mustPress) {
        // A hold piece's window reaches half as far again on the late side.
        const double lateBound = isSustainNote ? zone * 1.5 : zone;
        if (isSustainNote)
            canBeHit = strumTime > position - lateBound && strumTime < position + zone * 0.5;
        else
            canBeHit = strumTime > position - lateBound && strumTime < position + zone;
        // Too late exactly where the hit window closes, whatever the window's size.
        if (strumTime < position - lateBound && !wasGoodHit) tooLate = true;
    } else {
        canBeHit = false;
        if (strumTime <= position) wasGoodHit = true;
    }
    if (tooLate && alpha > 0.3) set_alpha(0.3);
}

void Note::destroy() {
    prevNote_ = nullptr;
    FlxSprite::destroy();
}

RT_REGISTER(Note, "Note", zazovu::FlxSprite) {
    RT_FIELD(c, strumTime);
    RT_FIELD(c, mustPress);
    RT_FIELD(c, noteData);
    RT_FIELD(c, canBeHit);
    RT_FIELD(c, tooLate);
    RT_FIELD(c, wasGoodHit);
    c.fieldBy(
        "prevNote", [](Note& n) { return rt::Dynamic(n.get_prevNote()); },
        [](Note& n, const rt::Dynamic& v) { n.set_prevNote(rt::fromDynamic<rt::Ref<Note>>(v)); });
    RT_FIELD(c, modifiedByLua);
    RT_FIELD(c, sustainLength);
    RT_FIELD(c, isSustainNote);
    RT_FIELD(c, noteType);
    RT_FIELD(c, noteScore);
    RT_FIELD(c, ruler);
    RT_FIELD(c, rating);
    RT_STATIC(c, swagWidth);
    c.staticProperty(
        "PURP_NOTE", static_cast<rt::Int*>(nullptr), +[] { return Note::PURP_NOTE; }, nullptr);
    c.staticProperty(
        "BLUE_NOTE", static_cast<rt::Int*>(nullptr), +[] { return Note::BLUE_NOTE; }, nullptr);
    c.staticProperty(
        "GREEN_NOTE", static_cast<rt::Int*>(nullptr), +[] { return Note::GREEN_NOTE; }, nullptr);
    c.staticProperty(
        "RED_NOTE", static_cast<rt::Int*>(nullptr), +[] { return Note::RED_NOTE; }, nullptr);
}
