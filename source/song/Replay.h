#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "source/song/Analysis.h"

// One finished play of a song: the name of its file in the replays folder and the replay
// record (a loose record of ten named fields, as the file holds it). Written by the play
// screen at the end of a song, read back for the results screen and for playback.
class Replay : public rt::Object {
    RT_CLASS(Replay)
public:
    // The format version this build writes and accepts.
    static inline std::string version = "1.2";
    // The moment saves are stamped with, in ms since 1970-01-01 UTC; tests set their own.
    static inline std::function<double()> clock;
    // Where replay files live, below the working directory.
    static constexpr const char* FOLDER = "assets/replays/";

    // The file's name inside the replays folder; "na" before a play was saved.
    std::string path;
    rt::Dynamic replay;

    void construct(std::string path);

    // Writes the finished play to a new replay file and makes this the replay of that file.
    // The record keeps the two lists themselves and, once read back, the live analysis.
    void SaveReplay(rt::Dynamic notearray, rt::Dynamic judge, rt::Ref<Analysis> ana);
    // Replaces the record with the one read from the file named by `path`; on failure traces
    // why and keeps the record it had.
    void LoadFromJSON();
    // The replay of that file; the defaults when it cannot be read.
    static rt::Ref<Replay> LoadReplay(std::string path);

    // The record of a replay file's text; fails with the JSON reader's message.
    static rt::Dynamic readRecord(std::string_view text);
    // Whether the record was written by this format version.
    bool isCurrent() const;
    // The record's hit window in whole ms: floor("sf" ÷ 60 × 1000).
    static rt::Int hitWindowOf(const rt::Dynamic& record);

    // The song name as a piece of a file name: no folder separators, no characters file systems
    // reserve, no leading or trailing dots or blanks, at most MAX_SONG_NAME bytes; never empty.
    static std::string safeSongName(std::string_view song);
    static constexpr size_t MAX_SONG_NAME = 120;
    // "replay-" + safe song name + "-time" + whole ms + ".veskReplay".
    static std::string fileNameFor(std::string_view song, double timeMs);
    // The working directory with a "/" at its end.
    static std::string workingDirectory();

    // Reads and parses the file named by `path`; true when `replay` was replaced. A file larger
    // than MAX_PLAYED_FILE_SIZE is refused.
    bool load();
    // Replaces the record with the plain top-level fields of the file named by `path` (song,
    // difficulty, date, version; no note or judgement lists), read without building the rest;
    // a file larger than MAX_LISTED_FILE_SIZE is refused. True when `replay` was replaced.
    bool loadSummary();

    // A replay of the longest song with every key press recorded is well under a megabyte;
    // anything far larger is not one of ours, and a whole read costs many times its size.
    static constexpr size_t MAX_PLAYED_FILE_SIZE = size_t(16) << 20;
    // A summary costs the file's size once, while it is scanned.
    static constexpr size_t MAX_LISTED_FILE_SIZE = size_t(256) << 20;
};
