#pragma once
// The chart model: one song at one difficulty, its tempo, characters and stage, and its notes
// grouped into sections. Read from chart files by `loadFromJson`, straight into these typed
// records; scripts and the chart editor reach the same records by name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

// One note entry of a section, read by position: [strum time, lane, sustain length, note type].
// `count` is how many of the four positions the chart gave (a note type not given counts as 0);
// positions past the fourth are not kept, since nothing reads them.
struct SongNote {
    double strumTime = 0;
    rt::Int lane = 0;
    double sustainLength = 0;
    rt::Int noteType = 0;
    std::uint8_t count = 0;

    // The entry as the chart file holds it: an array of its `count` numbers.
    rt::Dynamic toDynamic() const;
    // The loose reading of one entry (numbers by the by-name conversions; a value that is not an
    // array is an entry with no positions).
    static SongNote fromDynamic(const rt::Dynamic& entry);
    friend bool operator==(const SongNote&, const SongNote&) = default;
};

// One section of a chart. Members a file left out stay absent: `has` answers which were given,
// and by name an absent member reads as null.
class Section : public rt::Object {
    RT_CLASS(Section)
public:
    enum Member : std::uint32_t {
        SECTION_NOTES = 1u << 0,
        LENGTH_IN_STEPS = 1u << 1,
        TYPE_OF_SECTION = 1u << 2,
        MUST_HIT_SECTION = 1u << 3,
        BPM = 1u << 4,
        CHANGE_BPM = 1u << 5,
        ALT_ANIM = 1u << 6,
    };

    std::vector<SongNote> sectionNotes;
    rt::Int lengthInSteps = 16;
    rt::Int typeOfSection = 0;
    bool mustHitSection = true;
    double bpm = 0;
    bool changeBPM = false;
    bool altAnim = false;
    std::uint32_t present = SECTION_NOTES | LENGTH_IN_STEPS | TYPE_OF_SECTION | MUST_HIT_SECTION;

    static inline rt::Int COPYCAT = 0;

    void construct(rt::Int lengthInSteps = 16);
    bool has(Member member) const { return (present & member) != 0; }

    rt::Dynamic toDynamic() const;
    static rt::Ref<Section> fromDynamic(const rt::Dynamic& record);
};

// A whole chart record (the value of the chart file's "song" member).
class Song : public rt::Object {
    RT_CLASS(Song)
public:
    enum Member : std::uint32_t {
        SONG = 1u << 0,
        NOTES = 1u << 1,
        BPM = 1u << 2,
        NEEDS_VOICES = 1u << 3,
        SPEED = 1u << 4,
        PLAYER1 = 1u << 5,
        PLAYER2 = 1u << 6,
        GF_VERSION = 1u << 7,
        NOTE_STYLE = 1u << 8,
        STAGE = 1u << 9,
        VALID_SCORE = 1u << 10,
    };

    std::string song;
    std::vector<rt::Ref<Section>> notes;
    double bpm = 0;
    bool needsVoices = true;
    double speed = 1;
    std::string player1 = "bf";
    std::string player2 = "dad";
    std::string gfVersion;
    std::string noteStyle;
    std::string stage;
    bool validScore = false;
    std::uint32_t present = SONG | NOTES | BPM | NEEDS_VOICES | SPEED | PLAYER1 | PLAYER2 | GF_VERSION | NOTE_STYLE | STAGE;

    // The largest chart the loader reads, and the most notes and hold pieces a chart may give:
    // the play screen makes a sprite of each, all at the song's set-up, some 8 KB apiece, so
    // the limit keeps a song's notes near 400 MB at worst. The busiest charts played (some
    // 20,000 heads and their trails over ten minutes) fit, and a chart's text takes 20 to 40
    // bytes a note, so 8 MB holds every chart that can be played and bounds what its reading
    // takes before the notes are counted.
    static constexpr size_t MAX_TEXT_BYTES = size_t(8) << 20;
    static constexpr size_t MAX_PLAYED_NOTES = 50000;

    void construct(std::string song = {}, std::vector<rt::Ref<Section>> notes = {}, double bpm = 0);
    bool has(Member member) const { return (present & member) != 0; }

    // The heads and hold pieces the play screen makes of the chart: a head, and a piece for
    // each whole step of its hold at the song's tempo. Counting stops past MAX_PLAYED_NOTES.
    size_t playedNoteCount() const;
    // Why the play screen cannot play the chart: a tempo (the song's, or a section's change)
    // that is not a positive number, which never lets the song clock start, a tempo or scroll
    // speed written as something else than a number, or more than MAX_PLAYED_NOTES notes and
    // pieces. Empty when it can.
    std::string unplayableReason() const;

    // The chart of `chartName` (song name with its difficulty suffix) in the song's `folder`, read
    // from "data/<folder key>/<chart name>.json". Null when the asset is missing, longer than
    // MAX_TEXT_BYTES, not a chart, or not playable (`unplayableReason`); the reason is traced
    // and, when asked for, written to `error`, so the calling screen can say so and carry on.
    static rt::Ref<Song> loadFromJson(const std::string& chartName, const std::string& folder, std::string* error = nullptr);
    // A chart text's record, marked valid; null (with the reason in `error`) when the text is not
    // JSON or has no "song" record.
    static rt::Ref<Song> parseJSONshit(std::string_view text, std::string* error = nullptr);

    // The folder key of a song folder: spaces as "-", lower case, two songs' folders renamed.
    static std::string folderKey(const std::string& folder);

    // The chart record through loose values: the whole text parsed into `Dynamic` first, then
    // read member by member. The typed reader gives the same records; this one is its reference.
    static rt::Ref<Song> fromDynamic(const rt::Dynamic& record);
    rt::Dynamic toDynamic() const;

    // Reads a chart text straight into the typed records; null when the text is not JSON, has no
    // "song" record, or holds a member of a kind the typed reader does not take (the caller then
    // reads it through loose values).
    static rt::Ref<Song> readTyped(std::string_view text);

private:
    // The first member the loose reading met of a kind the play cannot take (it then reads as 0).
    std::string wrongKind_;
};
