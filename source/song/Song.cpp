#include "source/song/Song.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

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
        string_ = value;
        return scalar(Token::String);
    }
    bool key(std::string_view key) override {
        switch (state_) {
            case State::Top: member_ = key == "song" ? Member::TopSong : Member::Unknown; break;
            case State::Song: member_ = songMember(key); break;
            case State::Section: member_ = sectionMember(key); break;
            default: return false;
        }
        return true;
    }
    bool startObject() override {
        if (++depth_ > rt::Json::maxDepth) return false;
        switch (state_) {
            case State::Root: state_ = State::Top; return true;
            case State::Top:
                if (member_ == Member::Unknown) return skip();
                if (song) return false;  // a repeated "song" member: left to the loose reading
                song = rt::make<Song>();
                song->present = 0;
                song->needsVoices = false;
                song->speed = 0;
                song->player1.clear();
                song->player2.clear();
                state_ = State::Song;
                return true;
            case State::Song: return member_ == Member::Unknown ? skip() : false;
            case State::Notes: {
                auto section = rt::make<Section>();
                section->present = 0;
                section->lengthInSteps = 0;
                section->mustHitSection = false;
                song->notes.push_back(section);
                section_ = section.get();
                state_ = State::Section;
                return true;
            }
            case State::Section: return member_ == Member::Unknown ? skip() : false;
            case State::Skip: ++skipDepth_; return true;
            default: return false;
        }
    }
    bool endObject() override {
        --depth_;
        switch (state_) {
            case State::Top: state_ = State::Done; return true;
            case State::Song: state_ = State::Top; return true;
            case State::Section: state_ = State::Notes; return true;
            case State::Skip: return unskip();
            default: return false;
        }
    }
    bool startArray() override {
        if (++depth_ > rt::Json::maxDepth) return false;
        switch (state_) {
            case State::Top: return member_ == Member::Unknown ? skip() : false;
            case State::Song:
                if (member_ == Member::Unknown) return skip();
                if (member_ != Member::Notes) return false;
                song->notes.clear();
                song->present |= Song::NOTES;
                state_ = State::Notes;
                return true;
            case State::Section:
                if (member_ == Member::Unknown) return skip();
                if (member_ != Member::SectionNotes) return false;
                entries_.clear();
                section_->present |= Section::SECTION_NOTES;
                state_ = State::Entries;
                return true;
            case State::Entries:
                entry_ = SongNote{};
                state_ = State::Entry;
                return true;
            case State::Skip: ++skipDepth_; return true;
            default: return false;
        }
    }
    bool endArray() override {
        --depth_;
        switch (state_) {
            case State::Notes: state_ = State::Song; return true;
            case State::Entries:
                // Gathered apart and copied once, so a section's notes take one allocation.
                section_->sectionNotes.assign(entries_.begin(), entries_.end());
                state_ = State::Section;
                return true;
            case State::Entry:
                entries_.push_back(entry_);
                state_ = State::Entries;
                return true;
            case State::Skip: return unskip();
            default: return false;
        }
    }

    bool finished() const { return state_ == State::Done && song; }

private:
    enum class State { Root, Top, Song, Notes, Section, Entries, Entry, Skip, Done };
    enum class Token { Null, Bool, Number, String };
    enum class Member {
        Unknown, TopSong,
        Song, Notes, Bpm, NeedsVoices, Speed, Player1, Player2, GfVersion, NoteStyle, Stage, ValidScore,
        SectionNotes, LengthInSteps, TypeOfSection, MustHitSection, SectionBpm, ChangeBpm, AltAnim,
    };

    State state_ = State::Root;
    State skipReturn_ = State::Root;
    int skipDepth_ = 0;
    int depth_ = 0;
    Member member_ = Member::Unknown;
    Section* section_ = nullptr;
    SongNote entry_;
    std::vector<SongNote> entries_;
    bool boolean_ = false;
    rt::JsonNumber number_;
    std::string_view string_;

    static Member songMember(std::string_view key) {
        static constexpr std::pair<std::string_view, Member> names[] = {
            {"song", Member::Song}, {"notes", Member::Notes}, {"bpm", Member::Bpm}, {"needsVoices", Member::NeedsVoices},
            {"speed", Member::Speed}, {"player1", Member::Player1}, {"player2", Member::Player2}, {"gfVersion", Member::GfVersion},
            {"noteStyle", Member::NoteStyle}, {"stage", Member::Stage}, {"validScore", Member::ValidScore},
        };
        for (auto& [name, member] : names)
            if (name == key) return member;
        return Member::Unknown;
    }
    static Member sectionMember(std::string_view key) {
        static constexpr std::pair<std::string_view, Member> names[] = {
            {"sectionNotes", Member::SectionNotes}, {"lengthInSteps", Member::LengthInSteps}, {"typeOfSection", Member::TypeOfSection},
            {"mustHitSection", Member::MustHitSection}, {"bpm", Member::SectionBpm}, {"changeBPM", Member::ChangeBpm}, {"altAnim", Member::AltAnim},
        };
        for (auto& [name, member] : names)
            if (name == key) return member;
        return Member::Unknown;
    }

    bool skip() {
        skipReturn_ = state_;
        skipDepth_ = 1;
        state_ = State::Skip;
        return true;
    }
    bool unskip() {
        if (--skipDepth_ == 0) state_ = skipReturn_;
        return true;
    }

    bool text(std::string& field, Song::Member bit, Token token) {
        if (token != Token::String) return false;
        field.assign(string_);
        song->present |= bit;
        return true;
    }

    bool scalar(Token token) {
        switch (state_) {
            case State::Root: return false;  // not an object: the loose reading reports it
            case State::Top: return member_ == Member::Unknown;
            case State::Skip: return true;
            case State::Entry:
                if (token != Token::Number) return false;
                switch (entry_.count) {
                    case 0: entry_.strumTime = number_.asFloat(); break;
                    case 1: entry_.lane = number_.asInt(); break;
                    case 2: entry_.sustainLength = number_.asFloat(); break;
                    case 3: entry_.noteType = number_.asInt(); break;
                    default: return true;  // past the fourth position: not kept
                }
                ++entry_.count;
                return true;
            case State::Song: return songScalar(token);
            case State::Section: return sectionScalar(token);
            default: return false;
        }
    }

    bool songScalar(Token token) {
        Song& s = *song;
        switch (member_) {
            case Member::Unknown: return true;
            case Member::Song: return text(s.song, Song::SONG, token);
            case Member::Player1: return text(s.player1, Song::PLAYER1, token);
            case Member::Player2: return text(s.player2, Song::PLAYER2, token);
            case Member::GfVersion: return text(s.gfVersion, Song::GF_VERSION, token);
            case Member::NoteStyle: return text(s.noteStyle, Song::NOTE_STYLE, token);
            case Member::Stage: return text(s.stage, Song::STAGE, token);
            case Member::Bpm:
                if (token != Token::Number) return false;
                s.bpm = number_.asFloat();
                s.present |= Song::BPM;
                return true;
            case Member::Speed:
                if (token != Token::Number) return false;
                s.speed = number_.asFloat();
                s.present |= Song::SPEED;
                return true;
            case Member::NeedsVoices:
                if (token != Token::Bool) return false;
                s.needsVoices = boolean_;
                s.present |= Song::NEEDS_VOICES;
                return true;
            case Member::ValidScore:
                if (token != Token::Bool) return false;
                s.validScore = boolean_;
                s.present |= Song::VALID_SCORE;
                return true;
            default: return false;  // "notes" that is not an array
        }
    }

    bool sectionScalar(Token token) {
        Section& s = *section_;
        switch (member_) {
            case Member::Unknown: return true;
            case Member::LengthInSteps:
            case Member::TypeOfSection:
            case Member::SectionBpm:
                if (token != Token::Number) return false;
                if (member_ == Member::LengthInSteps) {
                    s.lengthInSteps = number_.asInt();
                    s.present |= Section::LENGTH_IN_STEPS;
                } else if (member_ == Member::TypeOfSection) {
                    s.typeOfSection = number_.asInt();
                    s.present |= Section::TYPE_OF_SECTION;
                } else {
                    s.bpm = number_.asFloat();
                    s.present |= Section::BPM;
                }
                return true;
            case Member::MustHitSection:
            case Member::ChangeBpm:
            case Member::AltAnim: {
                if (token != Token::Bool) return false;
                bool& field = member_ == Member::MustHitSection ? s.mustHitSection : member_ == Member::ChangeBpm ? s.changeBPM : s.altAnim;
                field = boolean_;
                s.present |= member_ == Member::MustHitSection ? Section::MUST_HIT_SECTION : member_ == Member::ChangeBpm ? Section::CHANGE_BPM : Section::ALT_ANIM;
                return true;
            }
            default: return false;  // "sectionNotes" that is not an array
        }
    }
};

std::string textOf(const rt::Dynamic& value) { return rt::Convert<std::string>::from(value); }

}  // namespace

// ---- note entries and sections ---------------------------------------------------------------

rt::Dynamic SongNote::toDynamic() const {
    auto entry = std::make_shared<rt::Array>();
    entry->reserve(count);
    if (count > 0) entry->push_back(rt::Dynamic(strumTime));
    if (count > 1) entry->push_back(rt::Dynamic(static_cast<int>(lane)));
    if (count > 2) entry->push_back(rt::Dynamic(sustainLength));
    if (count > 3) entry->push_back(rt::Dynamic(static_cast<int>(noteType)));
    return rt::Dynamic(entry);
}

SongNote SongNote::fromDynamic(const rt::Dynamic& value) {
    SongNote note;
    auto entry = value.arr();
    if (!entry) return note;
    size_t n = std::min<size_t>(entry->size(), 4);
    if (n > 0) note.strumTime = (*entry)[0].asFloat();
    if (n > 1) note.lane = (*entry)[1].asInt();
    if (n > 2) note.sustainLength = (*entry)[2].asFloat();
    if (n > 3) note.noteType = (*entry)[3].asInt();
    note.count = static_cast<std::uint8_t>(n);
    return note;
}

void Section::construct(rt::Int length) { lengthInSteps = length; }

rt::Dynamic Section::toDynamic() const {
    auto record = std::make_shared<rt::Record>();
    if (has(SECTION_NOTES)) {
        auto entries = std::make_shared<rt::Array>();
        entries->reserve(sectionNotes.size());
        for (auto& note : sectionNotes) entries->push_back(note.toDynamic());
        record->appendNew("sectionNotes", rt::Dynamic(entries));
    }
    if (has(LENGTH_IN_STEPS)) record->appendNew("lengthInSteps", rt::Dynamic(static_cast<int>(lengthInSteps)));
    if (has(TYPE_OF_SECTION)) record->appendNew("typeOfSection", rt::Dynamic(static_cast<int>(typeOfSection)));
    if (has(MUST_HIT_SECTION)) record->appendNew("mustHitSection", rt::Dynamic(mustHitSection));
    if (has(BPM)) record->appendNew("bpm", rt::Dynamic(bpm));
    if (has(CHANGE_BPM)) record->appendNew("changeBPM", rt::Dynamic(changeBPM));
    if (has(ALT_ANIM)) record->appendNew("altAnim", rt::Dynamic(altAnim));
    return rt::Dynamic(record);
}

// Absent members (and members given as null) hold what a loose read of them gives: 0, false, empty.
rt::Ref<Section> Section::fromDynamic(const rt::Dynamic& value) {
    auto section = rt::make<Section>();
    section->present = 0;
    section->lengthInSteps = 0;
    section->mustHitSection = false;
    auto record = value.rec();
    if (!record) return section;
    auto given = [&](const char* name, Member bit) {
        if (record->get(name).isNull()) return false;
        section->present |= bit;
        return true;
    };
    if (given("sectionNotes", SECTION_NOTES))
        if (auto entries = record->get("sectionNotes").arr()) {
            section->sectionNotes.reserve(entries->size());
            for (auto& entry : *entries) section->sectionNotes.push_back(SongNote::fromDynamic(entry));
        }
    if (given("lengthInSteps", LENGTH_IN_STEPS)) section->lengthInSteps = record->get("lengthInSteps").asInt();
    if (given("typeOfSection", TYPE_OF_SECTION)) section->typeOfSection = record->get("typeOfSection").asInt();
    if (given("mustHitSection", MUST_HIT_SECTION)) section->mustHitSection = record->get("mustHitSection").asBool();
    if (given("bpm", BPM)) section->bpm = record->get("bpm").asFloat();
    if (given("changeBPM", CHANGE_BPM)) section->changeBPM = record->get("changeBPM").asBool();
    if (given("altAnim", ALT_ANIM)) section->altAnim = record->get("altAnim").asBool();
    return section;
}

// ---- charts -----------------------------------------------------------------------------------

void Song::construct(std::string name, std::vector<rt::Ref<Section>> sections, double tempo) {
    song = std::move(name);
    notes = std::move(sections);
    bpm = tempo;
}

std::string Song::folderKey(const std::string& folder) {
    std::string key = folder;
    std::replace(key.begin(), key.end(), ' ', '-');
    rt::text::lowerCaseInPlace(key);
    if (key == "dad-battle") return "vivuririr";
    if (key == "philly-nice") return "philly";
    return key;
}

namespace {

// Why a chart record read through loose values cannot be played for the kind of a member: a
// tempo (the song's, or a section's that changes it) or a scroll speed that is not a number.
// Such members read as 0, which would be reported as a tempo of 0, not as what was written.
std::string wrongKind(const rt::Dynamic& record) {
    auto written = [](const rt::Dynamic& value) {
        std::string text = rt::Json::stringify(value);
        return text.size() > 40 ? text.substr(0, 37) + "..." : text;
    };
    auto notNumber = [&](const rt::Dynamic& value) { return !value.isNull() && !value.isNumber(); };
    auto song = record.rec();
    if (!song) return {};
    for (const char* member : {"bpm", "speed"})
        if (auto value = song->get(member); notNumber(value)) return std::string(member) + " is not a number: " + written(value);
    if (auto sections = song->get("notes").arr())
        for (size_t i = 0; i < sections->size(); ++i)
            if (auto section = (*sections)[i].rec(); section && section->get("changeBPM").asBool())
                if (auto value = section->get("bpm"); notNumber(value))
                    return "section " + std::to_string(i) + ": bpm is not a number: " + written(value);
    return {};
}

}  // namespace

rt::Ref<Song> Song::fromDynamic(const rt::Dynamic& value) {
    auto record = value.rec();
    if (!record) return nullptr;
    auto chart = rt::make<Song>();
    chart->present = 0;
    chart->needsVoices = false;
    chart->speed = 0;
    chart->player1.clear();
    chart->player2.clear();
    auto given = [&](const char* name, Member bit) {
        if (record->get(name).isNull()) return false;
        chart->present |= bit;
        return true;
    };
    if (given("song", SONG)) chart->song = textOf(record->get("song"));
    if (given("notes", NOTES))
        if (auto sections = record->get("notes").arr()) {
            chart->notes.reserve(sections->size());
            for (auto& section : *sections) chart->notes.push_back(Section::fromDynamic(section));
        }
    if (given("bpm", BPM)) chart->bpm = record->get("bpm").asFloat();
    if (given("needsVoices", NEEDS_VOICES)) chart->needsVoices = record->get("needsVoices").asBool();
    if (given("speed", SPEED)) chart->speed = record->get("speed").asFloat();
    if (given("player1", PLAYER1)) chart->player1 = textOf(record->get("player1"));
    if (given("player2", PLAYER2)) chart->player2 = textOf(record->get("player2"));
    if (given("gfVersion", GF_VERSION)) chart->gfVersion = textOf(record->get("gfVersion"));
    if (given("noteStyle", NOTE_STYLE)) chart->noteStyle = textOf(record->get("noteStyle"));
    if (given("stage", STAGE)) chart->stage = textOf(record->get("stage"));
    if (given("validScore", VALID_SCORE)) chart->validScore = record->get("validScore").asBool();
    chart->wrongKind_ = wrongKind(value);
    return chart;
}

rt::Dynamic Song::toDynamic() const {
    auto record = std::make_shared<rt::Record>();
    if (has(SONG)) record->appendNew("song", rt::Dynamic(song));
    if (has(NOTES)) {
        auto sections = std::make_shared<rt::Array>();
        sections->reserve(notes.size());
        for (auto& section : notes) sections->push_back(section ? section->toDynamic() : rt::Dynamic());
        record->appendNew("notes", rt::Dynamic(sections));
    }
    if (has(BPM)) record->appendNew("bpm", rt::Dynamic(bpm));
    if (has(NEEDS_VOICES)) record->appendNew("needsVoices", rt::Dynamic(needsVoices));
    if (has(SPEED)) record->appendNew("speed", rt::Dynamic(speed));
    if (has(PLAYER1)) record->appendNew("player1", rt::Dynamic(player1));
    if (has(PLAYER2)) record->appendNew("player2", rt::Dynamic(player2));
    if (has(GF_VERSION)) record->appendNew("gfVersion", rt::Dynamic(gfVersion));
    if (has(NOTE_STYLE)) record->appendNew("noteStyle", rt::Dynamic(noteStyle));
    if (has(STAGE)) record->appendNew("stage", rt::Dynamic(stage));
    if (has(VALID_SCORE)) record->appendNew("validScore", rt::Dynamic(validScore));
    return rt::Dynamic(record);
}

rt::Ref<Song> Song::readTyped(std::string_view text) {
    {
        // The direct pass takes what the editor writes; the general event reader the rest.
        TypedChartReader handler;
        switch (rt::scanJsonEvents(text, handler)) {
            case rt::JsonScanResult::Read: return handler.finished() ? handler.song : nullptr;
            case rt::JsonScanResult::Stopped: return nullptr;
            case rt::JsonScanResult::Unsure: break;
        }
    }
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
        chart = fromDynamic(parsed.field("song"));
        if (!chart) {
            if (error) *error = "no \"song\" record";
            return nullptr;
        }
    }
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
        if (!failed && bytes > MAX_TEXT_BYTES) return report(sizeText(bytes) + ", more than the " + sizeText(MAX_TEXT_BYTES) + " a chart may have");
    }
    std::optional<std::string> text = platform::assets::Assets::getText(id);
    if (!text) return report("no such asset");
    if (text->size() > MAX_TEXT_BYTES) return report(sizeText(text->size()) + ", more than the " + sizeText(MAX_TEXT_BYTES) + " a chart may have");
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) return report("the file is empty");
    // Whatever follows the closing brace (a line break, a NUL, text) is not part of the chart.
    size_t close = text->find_last_of('}');
    if (close == std::string::npos) return report("the file holds no JSON object (it has no \"}\")");
    std::string_view chartText = close == std::string::npos ? std::string_view() : std::string_view(*text).substr(0, close + 1);
    size_t first = chartText.find_first_not_of(" \t\r\n");
    chartText = first == std::string_view::npos ? std::string_view() : chartText.substr(first);
    std::string reason;
    rt::Ref<Song> chart = parseJSONshit(chartText, &reason);
    if (!chart) return report(reason);
    // The song's audio is found by its name: a name that leaves the songs folder finds none,
    // and a play without its music would never move on.
    if (!Paths::namesSongFolder(chart->song)) return report("the song name \"" + chart->song + "\" names no song folder");
    if (std::string unplayable = chart->unplayableReason(); !unplayable.empty()) return report(unplayable);
    return chart;
}

size_t Song::playedNoteCount() const {
    const double stepMs = 60000.0 / bpm / 4;
    size_t count = 0;
    for (const auto& section : notes) {
        if (!section) continue;
        for (const SongNote& note : section->sectionNotes) {
            ++count;
            // As the play screen lays trails out: a piece per whole step of the hold.
            const double pieces = std::floor(note.sustainLength / stepMs);
            if (pieces >= 1) count += pieces > double(MAX_PLAYED_NOTES) ? MAX_PLAYED_NOTES + 1 : size_t(pieces);
            if (count > MAX_PLAYED_NOTES) return count;
        }
    }
    return count;
}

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

// A member read by name gives null while absent; writing null makes it absent again.
template <class T, class V>
void optionalMember(rt::ClassBuilder<T>& c, const char* name, V T::*member, std::uint32_t bit) {
    c.fieldBy(
        name, [member, bit](T& o) { return (o.present & bit) ? rt::toDynamic(o.*member) : rt::Dynamic(); },
        [member, bit](T& o, const rt::Dynamic& v) {
            if (v.isNull()) {
                o.present &= ~bit;
                return;
            }
            o.*member = rt::fromDynamic<V>(v);
            o.present |= bit;
        });
}

}  // namespace

RT_REGISTER(Section, "Section", rt::Object) {
    c.fieldBy(
        "sectionNotes",
        [](Section& s) {
            if (!s.has(Section::SECTION_NOTES)) return rt::Dynamic();
            auto entries = std::make_shared<rt::Array>();
            for (auto& note : s.sectionNotes) entries->push_back(note.toDynamic());
            return rt::Dynamic(entries);
        },
        [](Section& s, const rt::Dynamic& v) {
            s.sectionNotes.clear();
            if (v.isNull()) {
                s.present &= ~Section::SECTION_NOTES;
                return;
            }
            if (auto entries = v.arr())
                for (auto& entry : *entries) s.sectionNotes.push_back(SongNote::fromDynamic(entry));
            s.present |= Section::SECTION_NOTES;
        });
    optionalMember(c, "lengthInSteps", &Section::lengthInSteps, Section::LENGTH_IN_STEPS);
    optionalMember(c, "typeOfSection", &Section::typeOfSection, Section::TYPE_OF_SECTION);
    optionalMember(c, "mustHitSection", &Section::mustHitSection, Section::MUST_HIT_SECTION);
    optionalMember(c, "bpm", &Section::bpm, Section::BPM);
    optionalMember(c, "changeBPM", &Section::changeBPM, Section::CHANGE_BPM);
    optionalMember(c, "altAnim", &Section::altAnim, Section::ALT_ANIM);
    RT_STATIC(c, COPYCAT);
}

RT_REGISTER(Song, "Song", rt::Object) {
    optionalMember(c, "song", &Song::song, Song::SONG);
    optionalMember(c, "notes", &Song::notes, Song::NOTES);
    optionalMember(c, "bpm", &Song::bpm, Song::BPM);
    optionalMember(c, "needsVoices", &Song::needsVoices, Song::NEEDS_VOICES);
    optionalMember(c, "speed", &Song::speed, Song::SPEED);
    optionalMember(c, "player1", &Song::player1, Song::PLAYER1);
    optionalMember(c, "player2", &Song::player2, Song::PLAYER2);
    optionalMember(c, "gfVersion", &Song::gfVersion, Song::GF_VERSION);
    optionalMember(c, "noteStyle", &Song::noteStyle, Song::NOTE_STYLE);
    optionalMember(c, "stage", &Song::stage, Song::STAGE);
    optionalMember(c, "validScore", &Song::validScore, Song::VALID_SCORE);
    // By name there is no error text to fill in: a failure comes back as null.
    c.staticFunction("loadFromJson", [](const std::string& chartName, const std::string& folder) { return Song::loadFromJson(chartName, folder); });
    c.staticFunction("parseJSONshit", [](const std::string& text) { return Song::parseJSONshit(text); });
}
