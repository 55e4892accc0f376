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
#include "source/song/RecordMembers.h"

// One note entry of a section, read by position: [strum time, lane, sustain length, note type].
// `count` is how many of the four positions the chart gave (a note type not given counts as 0);
// positions past the fourth are not kept, since nothing reads them.
struct SongNote {
    double strumTime = 0;
    // The lane code as the chart gives it, 0 to 7: the lane is its whole part modulo 4, and a
    // code above 3 (3.5 too) is a note of the other side. Kept as read, so that the side is
    // told from the code itself and a chart written back loses nothing.
    double lane = 0;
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
// and by name an absent member reads as null. Its members are described once, in the list
// below (see RecordMembers.h); the readers, writers, copies and by-name table follow it.
class Section : public rt::Object {
    RT_CLASS(Section)
public:
    // flag, type, name, a new section's value, whether a new section has it
#define SECTION_RECORD_MEMBERS(X)                                   \
    X(SECTION_NOTES, std::vector<SongNote>, sectionNotes, {}, true) \
    X(LENGTH_IN_STEPS, rt::Int, lengthInSteps, 16, true)            \
    X(TYPE_OF_SECTION, rt::Int, typeOfSection, 0, true)             \
    X(MUST_HIT_SECTION, bool, mustHitSection, true, true)           \
    X(BPM, double, bpm, 0, false)                                   \
    X(CHANGE_BPM, bool, changeBPM, false, false)                    \
    X(ALT_ANIM, bool, altAnim, false, false)
    CHART_RECORD_MEMBERS(Section, SECTION_RECORD_MEMBERS)
#undef SECTION_RECORD_MEMBERS

    static inline rt::Int COPYCAT = 0;

    void construct(rt::Int lengthInSteps = 16);

    rt::Dynamic toDynamic() const;
    static rt::Ref<Section> fromDynamic(const rt::Dynamic& record);
};

// A whole chart record (the value of the chart file's "song" member).
class Song : public rt::Object {
    RT_CLASS(Song)
public:
    // flag, type, name, a new chart's value, whether a new chart has it
#define SONG_RECORD_MEMBERS(X)                               \
    X(SONG, std::string, song, {}, true)                     \
    X(NOTES, std::vector<rt::Ref<Section>>, notes, {}, true) \
    X(BPM, double, bpm, 0, true)                             \
    X(NEEDS_VOICES, bool, needsVoices, true, true)           \
    X(SPEED, double, speed, 1, true)                         \
    X(PLAYER1, std::string, player1, "bf", true)             \
    X(PLAYER2, std::string, player2, "dad", true)            \
    X(GF_VERSION, std::string, gfVersion, {}, true)          \
    X(NOTE_STYLE, std::string, noteStyle, {}, true)          \
    X(STAGE, std::string, stage, {}, true)                   \
    X(VALID_SCORE, bool, validScore, false, false)
    CHART_RECORD_MEMBERS(Song, SONG_RECORD_MEMBERS)
#undef SONG_RECORD_MEMBERS

    // The largest chart the loader reads, and the most notes and hold pieces a chart may give:
    // the play screen makes a sprite of each, all at the song's set-up, about 2 KB apiece with
    // what it makes for them, so the limit keeps a song's notes near 100 MB at worst. The busiest charts played (some
    // 20,000 heads and their trails over ten minutes) fit, and a chart's text takes 20 to 40
    // bytes a note, so 8 MB holds every chart that can be played and bounds what its reading
    // takes before the notes are counted.
    static constexpr size_t MAX_TEXT_BYTES = size_t(8) << 20;
    static constexpr size_t MAX_PLAYED_NOTES = 50000;

    void construct(std::string song = {}, std::vector<rt::Ref<Section>> notes = {}, double bpm = 0);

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
    // The folder key of a song name when it is a safe folder name (letters, digits, "-", "_" and
    // ".", not starting with "."); null for a name that would lead out of the folder. The song's
    // offset files and script, and the editor's saves, are named by it.
    static std::optional<std::string> safeFolderKey(const std::string& song);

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
