/*
 * Builds the record of a finished play, writes it as JSON to a file of its own in the replays
 * folder, and reads such files back whole or as a summary. Both kinds of reading go through
 * `readReplayFile`, which checks the name, passes on a size limit and turns a failure into a trace
 * and `false`. The record is replaced only after its text was read successfully, so a failed read
 * leaves the previous one standing. `SaveReplay` loads its own file right after writing it, so the
 * object then holds what the file gives, with the live analysis put back.
 */
#include "source/song/Replay.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/log/Trace.h"
#include "platform/storage/PlainFile.h"
#include "platform/storage/SaveFile.h"
#include "runtime/Failure.h"
#include "runtime/Json.h"
#include "runtime/JsonEvents.h"
#include "runtime/Utf8.h"
#include "source/session/PlaySession.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"

namespace {

double now() {
    // A set `clock` wins over the system's time and so fixes both the timestamp and the file name
    // of a save.
    if (Replay::clock) return Replay::clock();
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

rt::Dynamic dateOf(double timeMs) {
    auto date = rt::make<rt::Date>();
    date->time = timeMs;
    return rt::Dynamic(date);
}

// Null when there is no save object, so a caller must be ready for null; `SaveReplay` then takes
// the chart's own scroll speed.
rt::Dynamic savedSetting(const char* name) {
    auto& save = zazovu::FlxG::save;
    return save ? save->data.field(name) : rt::Dynamic();
}

// A name the replays folder can hold as one file: no separators, nothing that names the
// folder itself or its parent.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is spelled out because the set ends in a NUL, which would otherwise end the
    // literal early and let a name with a NUL inside pass.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool reservedInFileNames(char32_t c) {
    // U+FFFD is Unicode's replacement character; a name that carries it gets an underscore there,
    // like the control characters.
    return c < 0x20 || c == 0x7F || c == 0xFFFD || std::u32string_view(U"/\\:*?\"<>|").find(c) != std::u32string_view::npos;
}

// Collects the top-level fields of a JSON object whose values are plain (text, number, bool,
// null); nested lists and objects are passed over without being built.
class TopLevelFields : public rt::JsonEventHandler {
public:
    std::shared_ptr<rt::Record> fields = std::make_shared<rt::Record>();
    // Set once the text opens with an object; `loadSummary` refuses a text that leaves it false.
    bool object = false;

    bool null() override { return plain(rt::Dynamic()); }
    bool boolean(bool value) override { return plain(rt::Dynamic(value)); }
    // Through the reader of whole texts, so numbers take exactly the forms a full read gives.
    bool number(std::string_view token) override { return depth_ != 1 || plain(rt::Json::parse(token)); }
    bool string(std::string_view value) override { return plain(rt::Dynamic(std::string(value))); }
    bool key(std::string_view name) override {
        // Keys of nested objects are passed over, since `plain` stores values at depth 1 only.
        if (depth_ == 1) key_.assign(name);
        return true;
    }
    // For {"a":1,"b":{"c":2}} the depth runs 1, 2, 1, 0: `a` is stored at depth 1, while `c`
    // arrives at depth 2 and is dropped.
    bool startObject() override {
        if (depth_ == 0) object = true;
        ++depth_;
        return true;
    }
    bool endObject() override {
        --depth_;
        return true;
    }
    bool startArray() override {
        ++depth_;
        return object;  // a top-level list is no replay: stop at once
    }
    bool endArray() override {
        --depth_;
        return true;
    }

private:
    // Returning false stops the reading. A value deeper than 1 returns true without being stored,
    // so the scan goes on past the note lists.
    bool plain(const rt::Dynamic& value) {
        if (depth_ == 1) fields->set(key_, value);
        return depth_ != 0;  // a plain top-level value is no replay either
    }
    int depth_ = 0;
    std::string key_;
};

// Returns true only when the file was read and `use` ran to its end. An `rt::Failure` thrown
// inside `use` is caught here as well, so a callback reports a bad text by failing.
bool readReplayFile(const std::string& path, size_t limit, const std::function<void(const std::string& file, std::string_view text)>& use) {
    std::string file = Replay::workingDirectory() + Replay::FOLDER + path;
    platform::log::trace("loading " + file + " replay...");
    try {
        // Checked inside the `try`, so a refused name is traced like an unreadable file. An empty
        // path is refused here too.
        if (!isPlainFileName(path)) rt::fail("not a replay file name: \"" + path + "\"");
        std::string error;
        auto text = platform::storage::PlainFile::tryRead(file, &error, limit);
        if (!text) rt::fail("cannot read replay \"" + file + "\": " + error);
        use(file, *text);
        return true;
    } catch (const rt::Failure& failure) {
        platform::log::trace("failed!\n" + failure.message());
        return false;
    }
}

}  // namespace

void Replay::construct(std::string path_) {
    path = std::move(path_);
    // Placeholder values for all ten fields, so a replay whose file cannot be read still answers
    // for each of them.
    auto record = std::make_shared<rt::Record>();
    record->set("timestamp", dateOf(now()));
    record->set("noteSpeed", 1.5);
    record->set("replayGameVer", version);
    record->set("songNotes", rt::Dynamic::array());
    record->set("sf", Conductor::safeFrames);
    record->set("ana", rt::make<Analysis>());
    record->set("isDownscroll", false);
    record->set("songDiff", 1);
    record->set("songName", "No Song Found");
    record->set("songJudgements", rt::Dynamic::array());
    replay = record;
}

void Replay::SaveReplay(rt::Dynamic notearray, rt::Dynamic judge, rt::Ref<Analysis> ana) {
    const rt::Ref<Song>& chart = PlaySession::SONG;
    std::string songName = chart ? chart->song : std::string();
    rt::Dynamic scrollSpeed = savedSetting("scrollSpeed");

    auto record = std::make_shared<rt::Record>();
    record->set("timestamp", dateOf(now()));
    // A saved scroll speed counts only above 1. With 2.4 saved and a chart at 3, 2.4 is recorded;
    // with 1 saved, 3 is; with neither a saved speed nor a chart, 0.
    record->set("noteSpeed", !scrollSpeed.isNull() && scrollSpeed.asFloat() > 1 ? scrollSpeed.asFloat() : chart ? chart->speed : 0.0);
    record->set("replayGameVer", version);
    record->set("songNotes", notearray);
    record->set("sf", Conductor::safeFrames);
    record->set("ana", ana);
    record->set("isDownscroll", savedSetting("downscroll"));
    record->set("songDiff", PlaySession::storyDifficulty);
    record->set("songName", songName);
    record->set("songJudgements", judge);
    std::string text = rt::Json::stringify(rt::Dynamic(record));

    std::string fileName = fileNameFor(songName, now());
    // `FOLDER` ends in a slash, which the normal form keeps, so `folder.parent_path()` is the
    // replays folder itself and equals the parent of a file lying directly in it.
    std::filesystem::path folder = std::filesystem::path(workingDirectory() + FOLDER).lexically_normal();
    std::filesystem::path file = (folder / fileName).lexically_normal();
    bool saved = false;
    try {
        // The name is built to stay inside the folder; this only guards that rule.
        if (file.parent_path() != folder.parent_path()) rt::fail("replay file name leaves the replays folder: \"" + fileName + "\"");
        platform::storage::SaveFile::makeDirectories(folder.string());
        platform::storage::SaveFile::writeAtomically(file.string(), text);
        saved = true;
    } catch (const rt::Failure& failure) {
        platform::log::trace("cannot save the replay: " + failure.message());
    }
    // A replay that could not be written still holds the play, so the results screen shows it;
    // its path keeps naming no new file.
    if (saved) path = fileName;
    // `load` must not run after a failed save: `path` would still name the earlier file, and its
    // record would replace the play just finished. On either failure the record built above is
    // used.
    if (!saved || !load()) {
        replay = record;
        return;
    }
    // The text holds the analysis as plain JSON, so the live object is put back in its place.
    if (auto read = replay.rec()) read->set("ana", ana);
}

void Replay::LoadFromJSON() { load(); }

bool Replay::load() {
    // The assignment comes after `readRecord` returns; when that fails, `replay` has not been
    // touched.
    return readReplayFile(path, MAX_PLAYED_FILE_SIZE, [&](const std::string&, std::string_view text) { replay = readRecord(text); });
}

bool Replay::loadSummary() {
    return readReplayFile(path, MAX_LISTED_FILE_SIZE, [&](const std::string& file, std::string_view text) {
        TopLevelFields found;
        // Malformed text and a top-level value that is no object end in the same message, before
        // `replay` is assigned.
        if (!rt::readJsonEvents(text, found) || !found.object) rt::fail("cannot read replay \"" + file + "\": not a JSON record");
        replay = rt::Dynamic(found.fields);
    });
}

rt::Dynamic Replay::readRecord(std::string_view text) { return rt::Json::parse(text); }

rt::Ref<Replay> Replay::LoadReplay(std::string path) {
    auto rep = rt::make<Replay>(std::move(path));
    rep->LoadFromJSON();
    // After a failed read these lines show the placeholders of `construct`, "No Song Found" and 1.
    platform::log::trace("basic replay data:\nSong Name: " + rep->replay.field("songName").toString() +
                         "\nSong Diff: " + rep->replay.field("songDiff").toString());
    return rep;
}

bool Replay::isCurrent() const {
    rt::Dynamic recorded = replay.field("replayGameVer");
    // Compared as text, whatever type the file gave the field; a record without a version is not
    // current.
    return !recorded.isNull() && recorded.toString() == version;
}

rt::Int Replay::hitWindowOf(const rt::Dynamic& record) {
    // "sf" counts frames at 60 a second: 10 frames are 166.67 ms, which gives 166.
    double window = std::floor(record.field("sf").asFloat() / 60 * 1000);
    // The bounds keep the conversion to an integer defined; a NaN, infinite or huge window reads
    // as 0.
    return std::isfinite(window) && std::fabs(window) < 2147483647.0 ? rt::Int(window) : 0;
}

std::string Replay::safeSongName(std::string_view song) {
    std::string out;
    // `decode` moves `at` past one character, so `start` to `at` are its bytes, copied unchanged
    // unless the character is reserved.
    for (size_t at = 0; at < song.size();) {
        size_t start = at;
        char32_t c = rt::utf8::decode(song, at);
        std::string_view piece = reservedInFileNames(c) ? std::string_view("_") : song.substr(start, at - start);
        // Stops before a character that would not fit whole, so the cut never splits one: at 119
        // bytes a two-byte character ends the name.
        if (out.size() + piece.size() > MAX_SONG_NAME) break;
        out += piece;
    }
    // Leading dots would hide the file or name a parent; trailing dots and blanks are dropped
    // by some file systems, so two names would meet.
    size_t first = out.find_first_not_of(". ");
    size_t last = out.find_last_not_of(". ");
    // "..a/b " has become "..a_b " by now and leaves as "a_b"; a name of dots and blanks alone
    // comes out empty and turns into "song".
    out = first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
    return out.empty() ? "song" : out;
}

std::string Replay::fileNameFor(std::string_view song, double timeMs) {
    char digits[32];
    // `%.0f` prints whole ms without an exponent: 1234.9 gives "1234", and the song "Test" the
    // name "replay-Test-time1234.veskReplay".
    std::snprintf(digits, sizeof digits, "%.0f", std::isfinite(timeMs) ? std::floor(timeMs) : 0.0);
    return "replay-" + safeSongName(song) + "-time" + digits + ".veskReplay";
}

std::string Replay::workingDirectory() {
    std::error_code failure;
    std::string dir = std::filesystem::current_path(failure).string();
    if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += "/";
    return dir;
}

RT_REGISTER(Replay, "Replay", rt::Object) {
    RT_FIELD(c, path);
    RT_FIELD(c, replay);
    RT_STATIC(c, version);
    RT_METHOD(c, SaveReplay);
    RT_METHOD(c, LoadFromJSON);
    RT_STATIC_METHOD(c, LoadReplay);
    // Creation by name takes the path as an optional first argument.
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        return rt::make<Replay>(args.empty() ? std::string() : args[0].toString());
    });
}
