/*
 * Reads chart JSON into typed song, section and note records, writes them back, and checks whether
 * a chart can be played. `loadFromJson` finds and trims the text, and `parseJSONshit` tries the
 * typed event reader first, then loose values where that declines. Both readings clear a record's
 * members before filling them and set a bit in `present` for each one found; writing and by-name
 * access go by those bits. The song name and `unplayableReason` are checked last, on the finished
 * chart.
 */
#include "source/song/Song.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <type_traits>

#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "runtime/Json.h"
#include "runtime/JsonEvents.h"
#include "runtime/JsonScan.h"
#include "runtime/Text.h"
#include "source/app/Paths.h"

namespace {

// A file size for a message: "109.4 MB".
std::string sizeText(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    return text;
}

// Reads a chart text from the JSON reader's events into the typed records, without building
// loose values. It takes only the shapes the chart editor writes (each member of its own kind);
// anything else stops it, and the caller reads the text through loose values instead, so both
// readings agree by construction.
class TypedChartReader final : public rt::JsonEventHandler {
public:
    // Made when the "song" object opens and filled as events come, so it may be half read when the
    // reading stops; `finished` tells whether it is whole.
    rt::Ref<Song> song;

    bool null() override { return scalar(Token::Null); }
    bool boolean(bool b) override {
        boolean_ = b;
        return scalar(Token::Bool);
    }
    bool number(std::string_view token) override {
        number_ = rt::readJsonNumber(token);
        return scalar(Token::Number);
    }
    bool string(std::string_view value) override {
        // Only a view is kept, with no copy; `scalar` uses it up within this same call.
        string_ = value;
        return scalar(Token::String);
    }
    bool key(std::string_view key) override {
        // Looks the name up in the record that is open and keeps its index for the value that
        // follows. `memberIndex` gives -1 for a name the record does not have, which is
        // `kUnknown`.
        switch (state_) {
            case State::Top:
                member_ = key == "song" ? kTopSong : kUnknown;
                break;
            case State::Song:
                member_ = chartrecord::memberIndex<Song>(key);
                break;
            case State::Section:
                member_ = chartrecord::memberIndex<Section>(key);
                break;
            default:
                return false;
        }
        return true;
    }
    bool startObject() override {
        // Past the JSON reader's own depth limit the typed reading gives up and leaves the verdict
        // to the loose one.
        if (++depth_ > rt::Json::maxDepth) return false;
        switch (state_) {
            case State::Root:
                state_ = State::Top;
                return true;
            case State::Top:
                if (member_ == kUnknown) return skip();
                if (song) return false;  // a repeated "song" member: left to the loose reading
                song = rt::make<Song>();
                // A new record starts with initial values and some bits set. Clearing it first
                // makes a member the text lacks read the same here as in `readMembers`.
                chartrecord::clearMembers(*song);
                state_ = State::Song;
                return true;
            case State::Song:
                return member_ == kUnknown ? skip() : false;
            case State::Notes: {
                auto section = rt::make<Section>();
                chartrecord::clearMembers(*section);
                // Added as soon as it opens. The reference in `notes` keeps the section alive
                // while `section_` points at it.
                song->notes.push_back(section);
                section_ = section.get();
                state_ = State::Section;
                return true;
            }
            case State::Section:
                return member_ == kUnknown ? skip() : false;
            case State::Skip:
                ++skipDepth_;
                return true;
            default:
                return false;
        }
    }
    // Closing an object returns to the state that opened it; the next key then sets `member_`
    // anew.
    bool endObject() override {
        --depth_;
        switch (state_) {
            case State::Top:
                state_ = State::Done;
                return true;
            case State::Song:
                state_ = State::Top;
                return true;
            case State::Section:
                state_ = State::Notes;
                return true;
            case State::Skip:
                return unskip();
            default:
                return false;
        }
    }
    bool startArray() override {
        if (++depth_ > rt::Json::maxDepth) return false;
        switch (state_) {
            case State::Top:
                return member_ == kUnknown ? skip() : false;
            case State::Song:
                if (member_ == kUnknown) return skip();
                if (member_ != Song::MemberIndex::NOTES) return false;
                song->notes.clear();
                // Set when the list opens, so an empty list counts as present and is written back.
                song->present |= Song::NOTES;
                state_ = State::Notes;
                return true;
            case State::Section:
                if (member_ == kUnknown) return skip();
                if (member_ != Section::MemberIndex::SECTION_NOTES) return false;
                // One buffer serves all sections: clearing a vector keeps its capacity, so later
                // sections rarely make it grow.
                entries_.clear();
                section_->present |= Section::SECTION_NOTES;
                state_ = State::Entries;
                return true;
            case State::Entries:
                // Starts a fresh entry, whose `count` tells `scalar` which position the next
                // number fills.
                entry_ = SongNote{};
                state_ = State::Entry;
                return true;
            case State::Skip:
                ++skipDepth_;
                return true;
            default:
                return false;
        }
    }
    bool endArray() override {
        --depth_;
        switch (state_) {
            case State::Notes:
                state_ = State::Song;
                return true;
            case State::Entries:
                // Gathered apart and copied once, so a section's notes take one allocation.
                section_->sectionNotes.assign(entries_.begin(), entries_.end());
                state_ = State::Section;
                return true;
            case State::Entry:
                entries_.push_back(entry_);
                state_ = State::Entries;
                return true;
            case State::Skip:
                return unskip();
            default:
                return false;
        }
    }

    // A top-level object without a "song" object also reaches `Done`, so the state alone is not
    // enough.
    bool finished() const { return state_ == State::Done && song; }

private:
    // Where the reading stands. {"song":{"notes":[{"sectionNotes":[[0,1,0]]}]}} goes from `Root`
    // through `Top`, `Song`, `Notes`, `Section` and `Entries` to `Entry`, then back the same way
    // to `Top` and on to `Done`.
    enum class State { Root, Top, Song, Notes, Section, Entries, Entry, Skip, Done };
    enum class Token { Null, Bool, Number, String };
    // The member being read: an index into the record's description, or one of these.
    static constexpr int kUnknown = -1;
    // Differs from `kUnknown` and from every index, so a "song" given as a plain value or a list
    // is refused rather than passed over.
    static constexpr int kTopSong = -2;

    State state_ = State::Root;
    // The state `unskip` goes back to.
    State skipReturn_ = State::Root;
    int skipDepth_ = 0;
    // Counts all open objects and lists; `skipDepth_` counts only those inside a skipped value.
    int depth_ = 0;
    int member_ = kUnknown;
    Section* section_ = nullptr;
    SongNote entry_;
    std::vector<SongNote> entries_;
    bool boolean_ = false;
    rt::JsonNumber number_;
    std::string_view string_;

    bool skip() {
        skipReturn_ = state_;
        // Starts at 1 for the bracket just opened. Skipping [1,[2]] runs 1, 2, 1, 0, and the 0
        // ends the skip.
        skipDepth_ = 1;
        state_ = State::Skip;
        return true;
    }
    bool unskip() {
        if (--skipDepth_ == 0) state_ = skipReturn_;
        return true;
    }

    // A scalar member of its own kind; false for any other kind, and for a list given as a scalar.
    template <class T>
    bool take(T& field, Token token) {
        // Nothing is converted between kinds. A tempo written as the text "120" returns false,
        // which stops this reading and leaves the conversion to the loose one. The same goes for a
        // known member given as null.
        if constexpr (std::is_same_v<T, std::string>) {
            if (token != Token::String) return false;
            field.assign(string_);
        } else if constexpr (std::is_same_v<T, double>) {
            if (token != Token::Number) return false;
            field = number_.asFloat();
        } else if constexpr (std::is_same_v<T, rt::Int>) {
            if (token != Token::Number) return false;
            field = number_.asInt();
        } else if constexpr (std::is_same_v<T, bool>) {
            if (token != Token::Bool) return false;
            field = boolean_;
        } else {
            // The list members land here: they are filled through `startArray`, not from a scalar.
            return false;
        }
        return true;
    }

    template <class Record>
    bool memberScalar(Record& record, Token token) {
        // The value of an unknown member is ignored and the reading goes on.
        if (member_ == kUnknown) return true;
        bool taken = false;
        chartrecord::visitMember<Record>(size_t(member_), [&](const auto& member) {
            taken = take(record.*member.field, token);
            // The bit is set only for a value that was taken, so `present` never claims a member
            // that was refused.
            if (taken) record.present |= member.bit;
        });
        return taken;
    }

    bool scalar(Token token) {
        switch (state_) {
            case State::Root:
                return false;  // not an object: the loose reading reports it
            case State::Top:
                // A plain value is ignored under an unknown name, but refused for "song", which
                // must be an object.
                return member_ == kUnknown;
            case State::Skip:
                return true;
            case State::Entry:
                // A null, bool or text inside a note entry ends the typed reading; the loose one
                // converts it instead.
                if (token != Token::Number) return false;
                // `count` is both the number of positions read and the next one to fill: [1200, 5,
                // 300] sets time, lane and sustain and ends at 3.
                switch (entry_.count) {
                    case 0:
                        entry_.strumTime = number_.asFloat();
                        break;
                    case 1:
                        entry_.lane = number_.asFloat();
                        break;
                    case 2:
                        entry_.sustainLength = number_.asFloat();
                        break;
                    case 3:
                        entry_.noteType = number_.asInt();
                        break;
                    default:
                        return true;  // past the fourth position: not kept
                }
                ++entry_.count;
                return true;
            case State::Song:
                return memberScalar(*song, token);
            case State::Section:
                return memberScalar(*section_, token);
            default:
                return false;
        }
    }
};

// A member's value read loosely from a chart record (numbers by the by-name conversions), and
// written back as the chart file holds it.
template <class T>
T readLoose(const rt::Dynamic& value) {
    if constexpr (std::is_same_v<T, std::string>)
        return rt::Convert<std::string>::from(value);
    else if constexpr (std::is_same_v<T, double>)
        return value.asFloat();
    else if constexpr (std::is_same_v<T, rt::Int>)
        return value.asInt();
    else if constexpr (std::is_same_v<T, bool>)
        return value.asBool();
    else if constexpr (std::is_same_v<T, std::vector<SongNote>>) {
        std::vector<SongNote> notes;
        // A value that is not a list gives no notes.
        if (auto entries = value.arr()) {
            notes.reserve(entries->size());
            for (auto& entry : *entries) notes.push_back(SongNote::fromDynamic(entry));
        }
        return notes;
    } else {
        static_assert(std::is_same_v<T, std::vector<rt::Ref<Section>>>, "a chart member of a kind with no loose reading");
        std::vector<rt::Ref<Section>> sections;
        if (auto records = value.arr()) {
            sections.reserve(records->size());
            // `Section::fromDynamic` returns a section for any value, so a bad element still takes
            // its place and later sections keep their index.
            for (auto& record : *records) sections.push_back(Section::fromDynamic(record));
        }
        return sections;
    }
}

// The counterpart of `readLoose`: lists are rebuilt element by element in the form the chart file
// has, and other values are wrapped as they are.
template <class T>
rt::Dynamic writeLoose(const T& value) {
    if constexpr (std::is_same_v<T, std::vector<SongNote>>) {
        auto entries = std::make_shared<rt::Array>();
        entries->reserve(value.size());
        for (auto& note : value) entries->push_back(note.toDynamic());
        return rt::Dynamic(entries);
    } else if constexpr (std::is_same_v<T, std::vector<rt::Ref<Section>>>) {
        auto records = std::make_shared<rt::Array>();
        records->reserve(value.size());
        // A null section is written as null, not left out, so the ones after it keep their place.
        for (auto& section : value) records->push_back(section ? section->toDynamic() : rt::Dynamic());
        return rt::Dynamic(records);
    } else {
        return rt::Dynamic(value);
    }
}

// Absent members (and members given as null) hold what a loose read of them gives: 0, false, empty.
template <class Record>
void readMembers(Record& into, const rt::Record& record) {
    chartrecord::clearMembers(into);
    chartrecord::forEachMember<Record>([&](const auto& member) {
        const rt::Dynamic value = record.get(member.name);
        // Null counts as absent: the bit stays clear and the member is not written back.
        if (value.isNull()) return;
        into.present |= member.bit;
        into.*member.field = readLoose<chartrecord::TypeOf<decltype(member)>>(value);
    });
}

template <class Record>
rt::Dynamic writeMembers(const Record& from) {
    auto record = std::make_shared<rt::Record>();
    chartrecord::forEachMember<Record>([&](const auto& member) {
        // Walks the members in the description's order and writes those whose bit is set, so a
        // member that was absent on reading does not appear in the output.
        if (from.present & member.bit) record->appendNew(member.name, writeLoose(from.*member.field));
    });
    return rt::Dynamic(record);
}

}  // namespace

// ---- note entries and sections ---------------------------------------------------------------

namespace {

// A whole lane code is written as an integer, as charts hold it; any other as the number it is.
rt::Dynamic laneCodeValue(double code) {
    // A lane of 5.0 is written as 5, while 5.5 stays as it is. NaN fails the first test and
    // infinity the second, so the cast only sees values that fit.
    if (code == std::trunc(code) && std::fabs(code) <= 2147483647.0) return rt::Dynamic(static_cast<int>(code));
    return rt::Dynamic(code);
}

}  // namespace

rt::Dynamic SongNote::toDynamic() const {
    auto entry = std::make_shared<rt::Array>();
    // Writes as many positions as `count` says, so an entry read with three does not gain a note
    // type.
    entry->reserve(count);
    if (count > 0) entry->push_back(rt::Dynamic(strumTime));
    if (count > 1) entry->push_back(laneCodeValue(lane));
    if (count > 2) entry->push_back(rt::Dynamic(sustainLength));
    if (count > 3) entry->push_back(rt::Dynamic(static_cast<int>(noteType)));
    return rt::Dynamic(entry);
}

SongNote SongNote::fromDynamic(const rt::Dynamic& value) {
    SongNote note;
    auto entry = value.arr();
    if (!entry) return note;
    // Positions past the fourth are dropped; those not given keep the defaults of `SongNote`, and
    // `count` records how many were there.
    size_t n = std::min<size_t>(entry->size(), 4);
    if (n > 0) note.strumTime = (*entry)[0].asFloat();
    if (n > 1) note.lane = (*entry)[1].asFloat();
    if (n > 2) note.sustainLength = (*entry)[2].asFloat();
    if (n > 3) note.noteType = (*entry)[3].asInt();
    note.count = static_cast<std::uint8_t>(n);
    return note;
}

void Section::construct(rt::Int length) { lengthInSteps = length; }

rt::Dynamic Section::toDynamic() const { return writeMembers(*this); }

// Never gives null. A value that is no record becomes a section with every member cleared and
// absent.
rt::Ref<Section> Section::fromDynamic(const rt::Dynamic& value) {
    auto section = rt::make<Section>();
    if (auto record = value.rec())
        readMembers(*section, *record);
    else
        chartrecord::clearMembers(*section);
    return section;
}

// ---- charts -----------------------------------------------------------------------------------

void Song::construct(std::string name, std::vector<rt::Ref<Section>> sections, double tempo) {
    song = std::move(name);
    notes = std::move(sections);
    bpm = tempo;
}

// The special names are compared after blanks became hyphens and letters became small, so "Philly
// Nice" and "philly-nice" both give "philly", and "Dad Battle" gives "vivuririr".
std::string Song::folderKey(const std::string& folder) {
    std::string key = folder;
    std::replace(key.begin(), key.end(), ' ', '-');
    rt::text::lowerCaseInPlace(key);
    if (key == "dad-battle") return "vivuririr";
    if (key == "philly-nice") return "philly";
    return key;
}

std::optional<std::string> Song::safeFolderKey(const std::string& song) {
    std::string key = folderKey(song);
    // Refusing a leading dot rules out "." and "..", which the character test below would let
    // through.
    if (key.empty() || key.front() == '.') return std::nullopt;
    // `unsigned char` matters: `isalnum` is undefined for negative values, which bytes above 127
    // can be in a plain `char`. Separators fail the test, so "a/b" gives nothing.
    for (unsigned char ch : key)
        if (!(std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.')) return std::nullopt;
    return key;
}

namespace {

// Why a chart record read through loose values cannot be played for the kind of a member: a
// tempo (the song's, or a section's that changes it) or a scroll speed that is not a number.
// Such members read as 0, which would be reported as a tempo of 0, not as what was written.
std::string wrongKind(const rt::Dynamic& record) {
    // Shortens the quoted value to at most 40 characters: 37 of its text and three dots.
    auto written = [](const rt::Dynamic& value) {
        std::string text = rt::Json::stringify(value);
        return text.size() > 40 ? text.substr(0, 37) + "..." : text;
    };
    // Null is let through, because a member given as null counts as absent; an absent song tempo
    // then reads as 0, and `unplayableReason` reports that.
    auto notNumber = [&](const rt::Dynamic& value) { return !value.isNull() && !value.isNumber(); };
    using chartrecord::memberName;
    auto song = record.rec();
    if (!song) return {};
    for (const char* member : {memberName<Song>(Song::BPM), memberName<Song>(Song::SPEED)})
        if (auto value = song->get(member); notNumber(value)) return std::string(member) + " is not a number: " + written(value);
    constexpr const char* tempo = memberName<Section>(Section::BPM);
    // Looks at a section's tempo only where the section changes it; elsewhere its kind does not
    // matter. The first problem found is the one returned.
    if (auto sections = song->get(memberName<Song>(Song::NOTES)).arr())
        for (size_t i = 0; i < sections->size(); ++i)
            if (auto section = (*sections)[i].rec(); section && section->get(memberName<Section>(Section::CHANGE_BPM)).asBool())
                if (auto value = section->get(tempo); notNumber(value))
                    return "section " + std::to_string(i) + ": " + tempo + " is not a number: " + written(value);
    return {};
}

}  // namespace

rt::Ref<Song> Song::fromDynamic(const rt::Dynamic& value) {
    auto record = value.rec();
    if (!record) return nullptr;
    auto chart = rt::make<Song>();
    readMembers(*chart, *record);
    // Works on the raw value, because the typed fields no longer show what was written. A chart
    // from `TypedChartReader` needs no such check, as that accepts only numbers for these members.
    chart->wrongKind_ = wrongKind(value);
    return chart;
}

rt::Dynamic Song::toDynamic() const { return writeMembers(*this); }

// Null means only that this reading declined the text, not that the chart is bad; `parseJSONshit`
// then goes through loose values, which also yields the error message.
rt::Ref<Song> Song::readTyped(std::string_view text) {
    {
        // The direct pass takes what the editor writes; the general event reader the rest.
        TypedChartReader handler;
        switch (rt::scanJsonEvents(text, handler)) {
            case rt::JsonScanResult::Read:
                return handler.finished() ? handler.song : nullptr;
            case rt::JsonScanResult::Stopped:
                return nullptr;
            case rt::JsonScanResult::Unsure:
                break;
        }
    }
    // A new reader, since the first one may already hold part of a chart and stand in the middle
    // of it.
    TypedChartReader handler;
    if (!rt::readJsonEvents(text, handler) || !handler.finished()) return nullptr;
    return handler.song;
}

rt::Ref<Song> Song::parseJSONshit(std::string_view text, std::string* error) {
    rt::Ref<Song> chart = readTyped(text);
    if (!chart) {
        rt::Dynamic parsed;
        try {
            parsed = rt::Json::parse(text);
        } catch (const rt::JsonParseError& failure) {
            // What is wrong and where, not the reader's character code.
            const bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
            if (error)
                *error = blank ? failure.reason
                               : failure.reason + " at line " + std::to_string(failure.line) + ", column " + std::to_string(failure.column);
            return nullptr;
        }
        // Null when the text has no "song" member or when that member is not a record.
        chart = fromDynamic(parsed.field("song"));
        if (!chart) {
            if (error) *error = "no \"song\" record";
            return nullptr;
        }
    }
    // Set together with its bit, whatever the text held, so the member also shows as present by
    // name and when the chart is written.
    chart->validScore = true;
    chart->present |= VALID_SCORE;
    return chart;
}

rt::Ref<Song> Song::loadFromJson(const std::string& chartName, const std::string& folder, std::string* error) {
    platform::log::trace(chartName);
    std::string key = folderKey(folder);
    std::string name = rt::text::lowerCase(chartName);
    platform::log::trace("loading " + key + "/" + name);
    std::string id = Paths::getPath("data/" + key + "/" + name + ".json", platform::assets::AssetType::TEXT);
    // Traces the reason, hands it to the caller if asked for, and returns null, so each failing
    // check below can return its result directly.
    auto report = [&](const std::string& reason) -> rt::Ref<Song> {
        std::string message = "cannot load chart \"" + id + "\": " + reason;
        platform::log::trace(message);
        if (error) *error = message;
        return nullptr;
    };
    // A file past the limit is refused before it is read.
    if (const std::string path = platform::assets::Assets::getPath(id); !path.empty()) {
        std::error_code failed;
        const auto bytes = std::filesystem::file_size(path, failed);
        if (!failed && bytes > MAX_TEXT_BYTES)
            return report(sizeText(bytes) + ", more than the " + sizeText(MAX_TEXT_BYTES) + " a chart may have");
    }
    std::optional<std::string> text = platform::assets::Assets::getText(id);
    if (!text) return report("no such asset");
    if (text->size() > MAX_TEXT_BYTES)
        return report(sizeText(text->size()) + ", more than the " + sizeText(MAX_TEXT_BYTES) + " a chart may have");
    // Tested before the search for a brace, so that a blank file gets a message of its own.
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) return report("the file is empty");
    // Whatever follows the closing brace (a line break, a NUL, text) is not part of the chart.
    size_t close = text->find_last_of('}');
    if (close == std::string::npos) return report("the file holds no JSON object (it has no \"}\")");
    std::string_view chartText = close == std::string::npos ? std::string_view() : std::string_view(*text).substr(0, close + 1);
    size_t first = chartText.find_first_not_of(" \t\r\n");
    // Blanks before the object go too: a line break, {"song":{}} and a trailing NUL leave just
    // {"song":{}}.
    chartText = first == std::string_view::npos ? std::string_view() : chartText.substr(first);
    std::string reason;
    rt::Ref<Song> chart = parseJSONshit(chartText, &reason);
    if (!chart) return report(reason);
    // The song's audio is found by its name: a name that leaves the songs folder finds none,
    // and a play without its music would never move on.
    if (!Paths::namesSongFolder(chart->song)) return report("the song name \"" + chart->song + "\" names no song folder");
    // Runs on every chart, whichever reading produced it, so no chart with a bad tempo or too many
    // notes is returned from here.
    if (std::string unplayable = chart->unplayableReason(); !unplayable.empty()) return report(unplayable);
    return chart;
}

size_t Song::playedNoteCount() const {
    // Divides by the tempo, so `unplayableReason` makes sure it is positive before it calls this.
    // At 120 bpm a step lasts 125 ms, so a hold of 300 ms has 2 whole pieces and the note counts
    // 3.
    const double stepMs = 60000.0 / bpm / 4;
    size_t count = 0;
    for (const auto& section : notes) {
        if (!section) continue;
        for (const SongNote& note : section->sectionNotes) {
            ++count;
            // As the play screen lays trails out: a piece per whole step of the hold.
            const double pieces = std::floor(note.sustainLength / stepMs);
            // A huge or infinite hold is cut to one past the limit before the cast, which would be
            // undefined for a value that does not fit. Negative and NaN holds fail the first test
            // and add no pieces.
            if (pieces >= 1) count += pieces > double(MAX_PLAYED_NOTES) ? MAX_PLAYED_NOTES + 1 : size_t(pieces);
            // Stops early, so a result above the limit means "too many" and is not the full count.
            if (count > MAX_PLAYED_NOTES) return count;
        }
    }
    return count;
}

// The order matters: a member of the wrong kind has been read as 0, so its own message must come
// before the tempo test, and the tempo must be known positive before notes are counted. An empty
// result means none of these checks found a problem.
std::string Song::unplayableReason() const {
    auto positive = [](double tempo) { return std::isfinite(tempo) && tempo > 0; };
    if (!wrongKind_.empty()) return wrongKind_;
    if (!positive(bpm)) return "its tempo (\"bpm\") is " + rt::num::format(bpm) + ", not a positive number";
    for (size_t i = 0; i < notes.size(); ++i)
        if (notes[i] && notes[i]->changeBPM && !positive(notes[i]->bpm))
            return "section " + std::to_string(i) + " changes the tempo to " + rt::num::format(notes[i]->bpm) + ", not a positive number";
    if (const size_t count = playedNoteCount(); count > MAX_PLAYED_NOTES)
        return "more than " + std::to_string(MAX_PLAYED_NOTES) + " notes and hold pieces (the most a chart may have)";
    return {};
}

// ---- by name ----------------------------------------------------------------------------------

namespace {

// A member read by name gives null while absent; writing null makes it absent again (and
// empties a section's notes). A section's notes read and write as the chart file holds them.
template <class T, class Member>
void optionalMember(rt::ClassBuilder<T>& c, const Member& member) {
    using V = typename Member::Type;
    c.fieldBy(
        member.name,
        [field = member.field, bit = member.bit](T& o) {
            // Absence is decided by the bit, not by the value, so a stored 0 or an empty text
            // reads as itself, not as null.
            if (!(o.present & bit)) return rt::Dynamic();
            if constexpr (std::is_same_v<V, std::vector<SongNote>>)
                return writeLoose(o.*field);
            else
                return rt::toDynamic(o.*field);
        },
        [field = member.field, bit = member.bit](T& o, const rt::Dynamic& v) {
            // A section's notes are emptied even when null follows; members of other kinds keep
            // their old value in the field and merely lose their bit.
            if constexpr (std::is_same_v<V, std::vector<SongNote>>) (o.*field).clear();
            if (v.isNull()) {
                o.present &= ~bit;
                return;
            }
            if constexpr (std::is_same_v<V, std::vector<SongNote>>)
                o.*field = readLoose<V>(v);
            else
                o.*field = rt::fromDynamic<V>(v);
            // Set after the value was converted and stored, so a conversion that throws does not
            // mark the member as present.
            o.present |= bit;
        });
}

// Goes by the same description as the readers and writers, so a row added to a record's member
// list becomes reachable by name too.
template <class T>
void registerMembers(rt::ClassBuilder<T>& c) {
    chartrecord::forEachMember<T>([&](const auto& member) { optionalMember(c, member); });
}

}  // namespace

RT_REGISTER(Section, "Section", rt::Object) {
    registerMembers(c);
    RT_STATIC(c, COPYCAT);
}

RT_REGISTER(Song, "Song", rt::Object) {
    registerMembers(c);
    // By name there is no error text to fill in: a failure comes back as null.
    c.staticFunction("loadFromJson",
                     [](const std::string& chartName, const std::string& folder) { return Song::loadFromJson(chartName, folder); });
    c.staticFunction("parseJSONshit", [](const std::string& text) { return Song::parseJSONshit(text); });
}
