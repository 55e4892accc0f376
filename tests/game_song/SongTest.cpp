/*
 * Checks the way from a chart's text to finished Song and Section records. Song::loadFromJson
 * finds the asset, refuses what cannot be played and says why, while Song::parseJSONshit takes a
 * text directly and accepts one without a tempo. There are two readings, a typed one and a loose
 * one through rt::Json and Song::fromDynamic, and much of the code holds them to the same result.
 * Records carry a mask named present beside their fields, so an absent member differs from a
 * written zero. The ChartAssets fixture resets the global asset registry before and after its
 * tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <type_traits>

#include <unistd.h>

#include "SongTestSupport.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "runtime/Json.h"
#include "source/app/Paths.h"
#include "source/editor/ChartEdits.h"
#include "source/song/Song.h"
#include "tests/support/ChartDifferences.h"

using platform::assets::Assets;
using songtest::TextLibrary;

namespace {

// The entries of three, four and two values let tests tell which trailing values were written and
// which were filled in as 0.
const char* kChart =
    R"({"song":{"song":"Bopeebo","bpm":100,"speed":1.8,"needsVoices":true,"player1":"bf","player2":"dad","validScore":false,)"
    R"("notes":[{"sectionNotes":[[0,1,0],[150.5,5,300,2],[300,2]],"lengthInSteps":16,"typeOfSection":0,"mustHitSection":true},)"
    R"({"sectionNotes":[],"lengthInSteps":8,"mustHitSection":false,"bpm":200,"changeBPM":true,"altAnim":true}]}})";

// Paths::currentLevel is global and sends lookups to a level's library first, so it is cleared
// along with the registry before the in-memory library becomes "default".
struct ChartAssets : ::testing::Test {
    rt::Ref<TextLibrary> library = rt::make<TextLibrary>();
    void SetUp() override {
        Assets::reset();
        Paths::currentLevel.reset();
        Assets::registerLibrary("default", library);
    }
    void TearDown() override { Assets::reset(); }
};

}  // namespace

TEST_F(ChartAssets, FindsTheChartByFolderKeyAndLowerCasedName) {
    struct Case {
        const char* chartName;
        const char* folder;
        const char* asset;
    };
    // The folder key is more than lower case: "Dad Battle" gives vivuririr and "Philly Nice" gives
    // philly. The chart name is merely lower-cased, so "Philly-Nice-easy" keeps its full form.
    for (auto c : {Case{"Bopeebo-Hard", "Bopeebo", "assets/data/bopeebo/bopeebo-hard.json"},
                   Case{"dad-battle", "Dad Battle", "assets/data/vivuririr/dad-battle.json"},
                   Case{"Philly-Nice-easy", "Philly Nice", "assets/data/philly/philly-nice-easy.json"},
                   Case{"Fresh", "FRESH", "assets/data/fresh/fresh.json"}}) {
        // The library holds one asset at a time, so a lookup under a different path finds nothing
        // and the load fails.
        library->texts = {{c.asset, kChart}};
        std::string error;
        auto chart = Song::loadFromJson(c.chartName, c.folder, &error);
        ASSERT_TRUE(chart) << c.chartName << ": " << error;
        EXPECT_EQ(chart->song, "Bopeebo") << c.chartName;
    }
}

TEST_F(ChartAssets, TracesTheChartNameAndTheAssetItReads) {
    library->texts = {{"assets/data/vivuririr/dad-battle-hard.json", kChart}};
    songtest::TraceCapture traces;
    ASSERT_TRUE(Song::loadFromJson("Dad-Battle-Hard", "dad battle"));
    // The first line is the name just as the caller gave it; the second shows the folder key and
    // the lower-cased name that the lookup uses.
    EXPECT_EQ(traces.lines.at(0), "Dad-Battle-Hard");
    EXPECT_EQ(traces.lines.at(1), "loading vivuririr/dad-battle-hard");
}

TEST_F(ChartAssets, BytesAfterTheClosingBraceAreDropped) {
    // The explicit lengths keep the NUL bytes, which would otherwise end the string early:
    // "\r\n\0xx" is five bytes.
    for (std::string tail :
         {std::string("\n"), std::string("\0", 1), std::string("garbage"), std::string("\r\n\0xx", 5), std::string("  ")}) {
        // Blanks in front of the opening brace are part of the text as well and must not disturb
        // the reading.
        library->texts = {{"assets/data/s/s.json", "  \n" + std::string(kChart) + tail}};
        std::string error;
        auto chart = Song::loadFromJson("s", "s", &error);
        ASSERT_TRUE(chart) << error;
        EXPECT_EQ(chart->notes.size(), 2u);
    }
}

TEST_F(ChartAssets, AMissingOrBrokenChartIsReportedWithWhatIsWrongAndWhere) {
    struct Case {
        const char* text;  // null: no such asset
        const char* error;
    };
    // Lines and columns count from 1 and tell where the trouble starts. In {"song":{"bpm":1,}} the
    // 1 stands at column 16, the comma at 17, and the brace found in place of a name at 18. When
    // the text runs out, the column is one past its end: the unclosed "open}} case has 23
    // characters and reports 24. Sections count from 0, so "section 1" is the second one.
    const Case cases[] = {
        {nullptr, "no such asset"},
        {"", "the file is empty"},
        {" \n\t\r\n", "the file is empty"},
        {"no braces at all", "the file holds no JSON object (it has no \"}\")"},
        {R"({"song":{"bpm":1e999}})", "number out of range at line 1, column 16"},
        {R"({"song":{"bpm":-1e400,"notes":[]}})", "number out of range at line 1, column 16"},
        {"{\n  \"song\": {\n    \"bpm\": 150,,\n    \"notes\": []\n  }\n}", "a member name is missing at line 3, column 16"},
        {R"({"song":{"bpm":1,}})", "a member name is missing at line 1, column 18"},
        {R"({"song":{"bpm" 1}})", "a \":\" is missing after a member name at line 1, column 16"},
        {R"({"song":{"bpm":1 "speed":2}})", "a \",\" or \"}\" is missing at line 1, column 18"},
        {R"({"song":{"notes":[{} {}]}})", "a \",\" or \"]\" is missing at line 1, column 22"},
        {R"({"song":{"bpm":1.}})", "a number without digits after its point at line 1, column 18"},
        {R"({"song": fast})", "unexpected \"fast\" where a value should be at line 1, column 10"},
        {R"({"song":{"song":"open}})", "a string that is not closed at line 1, column 24"},
        {R"({"song":{"song":"\q"}})", "an unknown escape in a string at line 1, column 18"},
        {R"({"song":{"bpm":150})", "the text ends before its value does at line 1, column 20"},
        {R"({"song":{"song":"s","bpm":"fast","notes":[]}})", "bpm is not a number: \"fast\""},
        {R"({"song":{"song":"s","bpm":150,"speed":true,"notes":[]}})", "speed is not a number: true"},
        {R"({"song":{"song":"s","bpm":150,"notes":[{"sectionNotes":[]},{"changeBPM":true,"bpm":[120]}]}})",
         "section 1: bpm is not a number: [120]"},
        {R"({"notsong":{}})", "no \"song\" record"},
        {R"({"song":12})", "no \"song\" record"},
    };
    for (const Case& c : cases) {
        library->texts.clear();
        // A null text leaves the library empty, which is the missing asset; an empty string is an
        // asset that exists without content.
        if (c.text) library->texts["assets/data/s/s.json"] = c.text;
        songtest::TraceCapture traces;
        std::string error;
        // The same sentence must reach the caller through the error parameter and the log through
        // a trace, so both are checked against this one string.
        const std::string expected = std::string("cannot load chart \"assets/data/s/s.json\": ") + c.error;
        EXPECT_EQ(Song::loadFromJson("s", "s", &error), nullptr) << expected;
        EXPECT_EQ(error, expected) << (c.text ? c.text : "(no asset)");
        EXPECT_TRUE(traces.has(expected)) << expected;
    }
}

namespace {

// The files of a folder, counting the reads of their contents.
struct ReadCountingFolder : platform::assets::FolderAssetLibrary {
    // Both ways of fetching contents add to this count and then delegate, so a size check that
    // fetched the file through either of them would show.
    int reads = 0;
    rt::Ref<rt::Bytes> getBytes(const std::string& id) override {
        ++reads;
        return FolderAssetLibrary::getBytes(id);
    }
    std::optional<std::string> getText(const std::string& id) override {
        ++reads;
        return FolderAssetLibrary::getText(id);
    }
};

// A chart of `notes` notes, one a step apart at 150 beats a minute, each held `sustain` ms,
// with the song's tempo given as the JSON text `bpm` and one section's change as `sectionBpm`.
std::string chartOf(size_t notes, const std::string& bpm = "150", double sustain = 0, const std::string& sectionBpm = "150") {
    // At 150 beats a minute a step lasts 60000 / 150 / 4 = 100 ms, hence i * 100 below. The tempo
    // goes in as raw text so that a case can put a string or null in its place.
    std::string text = R"({"song":{"song":"Big","bpm":)" + bpm + R"(,"notes":[{"mustHitSection":true,"sectionNotes":[)";
    for (size_t i = 0; i < notes; ++i)
        text +=
            (i ? "," : "") + std::string("[") + std::to_string(i * 100) + "," + std::to_string(i % 8) + "," + std::to_string(sustain) + "]";
    // The second section has no notes and carries a tempo change even by default, so a bad
    // sectionBpm is reported as section 1.
    return text + R"(]},{"mustHitSection":false,"changeBPM":true,"bpm":)" + sectionBpm + R"(,"sectionNotes":[]}]}})";
}

}  // namespace

TEST_F(ChartAssets, AChartThePlayScreenCannotPlayIsRefusedWithItsReason) {
    const std::string prefix = "cannot load chart \"assets/data/s/s.json\": ";
    const std::string tooMany = "more than 50000 notes and hold pieces (the most a chart may have)";
    struct Case {
        std::string text, error;  // error empty: the chart loads
    };
    // 25000 notes held for 100 ms make 25000 heads and 25000 pieces, which is 50000, the limit
    // itself, and they load; 25001 make 50002 and are refused. One hold of 1e12 ms would need 1e10
    // pieces, more than a 32-bit count can take. The last case is refused although its padding
    // follows the closing brace, so the size is measured before such a tail is dropped.
    const Case cases[] = {
        {chartOf(3), ""},
        // A tempo the song clock cannot start from.
        {chartOf(3, "0"), R"(its tempo ("bpm") is 0, not a positive number)"},
        {chartOf(3, "-120"), R"(its tempo ("bpm") is -120, not a positive number)"},
        // A tempo that is not a number is said to be one; a null one reads as none.
        {chartOf(3, "\"fast\""), R"(bpm is not a number: "fast")"},
        {chartOf(3, "null"), R"(its tempo ("bpm") is 0, not a positive number)"},
        {R"({"song":{"song":"NoTempo","notes":[]}})", R"(its tempo ("bpm") is 0, not a positive number)"},
        {chartOf(3, "150", 0, "0"), "section 1 changes the tempo to 0, not a positive number"},
        // The notes the play screen makes: heads, and a piece per whole step (100 ms) of a hold.
        {chartOf(Song::MAX_PLAYED_NOTES), ""},
        {chartOf(Song::MAX_PLAYED_NOTES + 1), tooMany},
        {chartOf(25000, "150", 100), ""},
        {chartOf(25001, "150", 100), tooMany},
        {chartOf(1, "150", 1e12), tooMany},
        // The text itself: past the limit it is not parsed.
        {chartOf(3) + std::string(Song::MAX_TEXT_BYTES, ' '), "8.0 MB, more than the 8.0 MB a chart may have"},
    };
    for (const Case& c : cases) {
        library->texts = {{"assets/data/s/s.json", c.text}};
        std::string error;
        auto chart = Song::loadFromJson("s", "s", &error);
        // Some of these texts run to megabytes, so a failure message shows just the first 60
        // characters.
        const std::string label = c.text.substr(0, 60);
        if (c.error.empty()) {
            EXPECT_TRUE(chart) << label << ": " << error;
        } else {
            EXPECT_FALSE(chart) << label;
            EXPECT_EQ(error, prefix + c.error) << label;
        }
    }
}

TEST_F(ChartAssets, AChartFileTooLargeIsRefusedUnread) {
    // A 109 MB file that takes no disk: refused by its size, so its text is never read.
    const auto folder = std::filesystem::temp_directory_path() / ("chart-size-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "assets/data/big");
    const auto file = folder / "assets/data/big/big.json";
    // The temporary stream closes at the end of this statement, so its byte is on file before the
    // next line stretches it. 109u << 20 is 109 * 1048576 bytes, which the message gives as 109.0
    // MB.
    std::ofstream(file) << "{";
    std::filesystem::resize_file(file, 109u << 20);
    // Drops the in-memory library that SetUp registered, so the counting folder can stand as
    // "default".
    Assets::reset();
    auto counting = rt::make<ReadCountingFolder>(folder.string());
    Assets::registerLibrary("default", counting);
    std::string error;
    EXPECT_FALSE(Song::loadFromJson("big", "big", &error));
    EXPECT_EQ(error, "cannot load chart \"assets/data/big/big.json\": 109.0 MB, more than the 8.0 MB a chart may have");
    EXPECT_EQ(counting->reads, 0);
    std::filesystem::remove_all(folder);
}

TEST_F(ChartAssets, ACurrentLevelsChartComesFirst) {
    auto week = rt::make<TextLibrary>();
    // Both libraries can answer for this chart, and the differing song names tell which one did.
    week->texts = {{"assets/week2/data/s/s.json", R"({"song":{"song":"FromWeek","bpm":100}})"}};
    Assets::registerLibrary("week2", week);
    library->texts = {{"assets/data/s/s.json", R"({"song":{"song":"Plain","bpm":100}})"}};
    Paths::currentLevel = "week2";
    auto chart = Song::loadFromJson("s", "s");
    // Put back before the ASSERT, which may leave the test early; TearDown does not touch the
    // current level.
    Paths::currentLevel.reset();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->song, "FromWeek");
}

TEST(Song, EveryLoadIsValidAndMissingMembersStayMissing) {
    // The text says validScore is false and the load turns it to true. It also has no tempo, which
    // parsing accepts although loadFromJson would refuse it.
    auto chart = Song::parseJSONshit(R"({"song":{"song":"X","validScore":false,"notes":[{"sectionNotes":[[5,1,0]]}]}})");
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->validScore);
    for (auto member : {Song::GF_VERSION, Song::NOTE_STYLE, Song::STAGE, Song::SPEED, Song::BPM})
        EXPECT_FALSE(chart->has(member)) << member;
    EXPECT_TRUE(chart->getFieldByName("gfVersion").isNull());
    EXPECT_TRUE(chart->getFieldByName("stage").isNull());
    EXPECT_EQ(chart->getFieldByName("validScore"), rt::Dynamic(true));
    Section& section = *chart->notes.at(0);
    // The field itself reads 0, not the 16 a constructed section starts with, so has() is what
    // tells an absent length from a written 0.
    EXPECT_FALSE(section.has(Section::LENGTH_IN_STEPS));
    EXPECT_TRUE(section.getFieldByName("mustHitSection").isNull());
    // What a loose read of an absent member gives.
    EXPECT_EQ(section.lengthInSteps, 0);
}

TEST(Song, NoteEntriesReadByPosition) {
    auto chart = Song::parseJSONshit(kChart);
    ASSERT_TRUE(chart);
    const auto& notes = chart->notes.at(0)->sectionNotes;
    ASSERT_EQ(notes.size(), 3u);
    // The last value is the number of elements the entry had: [0,1,0] gives 3 and [300,2] gives 2,
    // though both read with a length and a type of 0.
    EXPECT_EQ(notes[0], (SongNote{0, 1, 0, 0, 3}));
    EXPECT_EQ(notes[1], (SongNote{150.5, 5, 300, 2, 4}));
    // Lane 5 of a player section is the opponent's, direction down.
    EXPECT_EQ(static_cast<int>(notes[1].lane) % 4, 1);
    EXPECT_EQ(notes[2], (SongNote{300, 2, 0, 0, 2}));
    const Section& second = *chart->notes.at(1);
    EXPECT_TRUE(second.changeBPM);
    EXPECT_TRUE(second.altAnim);
    EXPECT_EQ(second.bpm, 200);
    EXPECT_EQ(second.lengthInSteps, 8);
}

TEST(Song, ConstructedRecordsTakeTheTableDefaults) {
    // A record built in code starts from defaults, such as 16 steps, where a section read from a
    // text without lengthInSteps holds 0. VALID_SCORE stays absent here because no load has marked
    // the chart.
    auto chart = rt::make<Song>("Test", std::vector<rt::Ref<Section>>{rt::make<Section>()}, 150.0);
    EXPECT_EQ(chart->song, "Test");
    EXPECT_EQ(chart->bpm, 150);
    EXPECT_TRUE(chart->needsVoices);
    EXPECT_EQ(chart->speed, 1);
    EXPECT_EQ(chart->player1, "bf");
    EXPECT_EQ(chart->player2, "dad");
    EXPECT_EQ(chart->gfVersion, "");
    EXPECT_FALSE(chart->has(Song::VALID_SCORE));
    const Section& section = *chart->notes[0];
    EXPECT_EQ(section.lengthInSteps, 16);
    EXPECT_TRUE(section.mustHitSection);
    EXPECT_EQ(section.typeOfSection, 0);
    EXPECT_TRUE(section.sectionNotes.empty());
    EXPECT_EQ(rt::make<Section>(32)->lengthInSteps, 32);
}

// The typed reader and the loose reading must give the same records for every text; the texts
// below take each path (the typed reader declines members of unexpected kinds).
TEST(Song, TypedAndLooseReadingsAgree) {
    // Besides a plain chart, these hold values of the wrong kind, 4294967296 (one more than 32
    // unsigned bits can hold), extra nested members, names given twice, a negative zero and a null
    // song name.
    const char* texts[] = {
        kChart,
        R"({"song":{"song":5,"bpm":"fast","speed":true,"needsVoices":1,"notes":[{"sectionNotes":[[1.9,2.7,null,"x"],7,{"a":1}],"lengthInSteps":16.8,"mustHitSection":0.5}]}})",
        R"({"song":{"song":"A","notes":[[1,2],{"lengthInSteps":4294967296,"bpm":1e300,"changeBPM":1}]}})",
        R"({"extra":[1,{"x":[2]}],"song":{"song":"A","events":[[1,[2,3]],{"k":{}}],"notes":[{"sectionNotes":[[1,2,3,4,5,6]],"typeOfSection":3}],"gfVersion":"gf"},"more":"x"})",
        R"({"song":{"song":"A","song":"B","notes":[],"notes":[{"sectionNotes":[[1,0,0]],"sectionNotes":[[2,1,0]]}]}})",
        R"({"song":{"song":"first"},"song":{"song":"second","bpm":-0.0}})",
        R"({"song":{"song":null,"noteStyle":"pixel","stage":"school","player1":"bf-pixel"}})",
    };
    for (const char* text : texts) {
        auto loose = Song::fromDynamic(rt::Json::parse(text).field("song"));
        auto parsed = Song::parseJSONshit(text);
        ASSERT_TRUE(loose && parsed) << text;
        // parseJSONshit marks its result valid and fromDynamic does not, so both the value and its
        // bit are set by hand before the two are compared.
        loose->validScore = true;
        loose->present |= Song::VALID_SCORE;
        EXPECT_EQ(rt::Json::stringify(parsed->toDynamic()), rt::Json::stringify(loose->toDynamic())) << text;
    }
}

TEST(Song, LooseMembersAreReachedAndWrittenByName) {
    auto chart = Song::parseJSONshit(kChart);
    ASSERT_TRUE(chart);
    auto sections = chart->getFieldByName("notes").arr();
    ASSERT_TRUE(sections);
    ASSERT_EQ(sections->size(), 2u);
    auto section = (*sections)[0].as<Section>();
    ASSERT_TRUE(section);
    // [300,2] comes back with two values because writing follows the entry's own count instead of
    // padding it to four.
    EXPECT_EQ(rt::Json::stringify(section->getFieldByName("sectionNotes")), "[[0,1,0],[150.5,5,300,2],[300,2]]");
    section->setFieldByName("sectionNotes", rt::Json::parse("[[10,3,0]]"));
    EXPECT_EQ(section->sectionNotes, (std::vector<SongNote>{{10, 3, 0, 0, 3}}));
    chart->setFieldByName("stage", rt::Dynamic("mall"));
    EXPECT_TRUE(chart->has(Song::STAGE));
    EXPECT_EQ(chart->stage, "mall");
    // Writing null clears the presence bit, so the stage becomes absent rather than an empty
    // string.
    chart->setFieldByName("stage", rt::Dynamic());
    EXPECT_FALSE(chart->has(Song::STAGE));
}

namespace {

// A value of a member's kind that differs from what a new record and an absent member hold.
template <class T>
T givenValue() {
    // The branch is chosen at compile time from the member's type. Among the notes, lane 3.5 shows
    // whether a fraction survives the trip, and the counts of 4 and 2 show whether the entry
    // lengths do.
    if constexpr (std::is_same_v<T, std::string>)
        return "given";
    else if constexpr (std::is_same_v<T, double>)
        return 2.75;
    else if constexpr (std::is_same_v<T, rt::Int>)
        return 7;
    else if constexpr (std::is_same_v<T, bool>)
        return true;
    else if constexpr (std::is_same_v<T, std::vector<SongNote>>)
        return {SongNote{12.5, 3, 100, 1, 4}, SongNote{40, 6, 0, 0, 2}, SongNote{60, 3.5, 0, 0, 2}};
    else {
        // A member of a kind not listed above stops the build here, so it cannot slip past the
        // tests without a value.
        static_assert(std::is_same_v<T, std::vector<rt::Ref<Section>>>, "a member kind with no test value");
        auto section = rt::make<Section>();
        // Construction fills in defaults. They are cleared so that this section equals one read
        // from a text that gives lengthInSteps alone.
        chartrecord::clearMembers(*section);
        section->lengthInSteps = 4;
        section->present = Section::LENGTH_IN_STEPS;
        return {section};
    }
}

// The chart as its file holds it, read back by the typed reader and through loose values,
// reached by name and copied by the editor: each way must give the chart itself.
void expectTravelsEveryWay(const Song& chart, const std::string& member) {
    const std::string text = R"({"song":)" + rt::Json::stringify(chart.toDynamic()) + "}";
    EXPECT_NE(text.find("\"" + member + "\""), std::string::npos) << member << " not written: " << text;
    // readTyped is called directly because parseJSONshit also accepts texts that the typed reader
    // declines, which would hide a decline.
    auto typed = Song::readTyped(text);
    ASSERT_TRUE(typed) << member << ": the typed reader declines " << text;
    EXPECT_EQ(testsupport::chartDifferences(*typed, chart), "") << member << " read typed from " << text;
    auto loose = Song::fromDynamic(rt::Json::parse(text).field("song"));
    ASSERT_TRUE(loose) << text;
    EXPECT_EQ(testsupport::chartDifferences(*loose, chart), "") << member << " read loose from " << text;
    EXPECT_EQ(testsupport::chartDifferences(*chartedit::copyOf(chart), chart), "") << member << " copied";
}

// Writing null by name makes the member absent; writing back what was read restores it.
template <class Record>
void expectAbsentByNullByName(Record& record, const Song& chart, const std::string& member) {
    const rt::Dynamic value = record.getFieldByName(member);
    EXPECT_FALSE(value.isNull()) << member;
    // Taken before the write and kept apart from the chart. The record belongs to that chart, so
    // without a copy there would be nothing unchanged to compare with afterwards.
    const auto before = chartedit::copyOf(chart);
    record.setFieldByName(member, rt::Dynamic());
    EXPECT_TRUE(record.getFieldByName(member).isNull()) << member;
    // Holds because callers pass a record with this one member present, so clearing its bit must
    // leave the mask empty.
    EXPECT_EQ(record.present, 0u) << member;
    record.setFieldByName(member, value);
    EXPECT_EQ(testsupport::chartDifferences(chart, *before), "") << member << " written back by name";
}

}  // namespace

// Each member of the two records' descriptions, given alone, goes through every reading and
// writing of the records, so a member added to a description needs no test of its own.
TEST(Song, EveryDescribedMemberTravelsEveryWay) {
    // The lambda is generic because the members differ in type, and TypeOf picks the matching
    // givenValue. The presence bit is set by hand, since assigning a field directly does not mark
    // it present.
    chartrecord::forEachMember<Song>([&](const auto& member) {
        auto chart = rt::make<Song>();
        chartrecord::clearMembers(*chart);
        (*chart).*member.field = givenValue<chartrecord::TypeOf<decltype(member)>>();
        chart->present = member.bit;
        expectTravelsEveryWay(*chart, member.name);
        expectAbsentByNullByName(*chart, *chart, member.name);
    });
    // A section travels inside a chart, so the chart gets NOTES as its single member. The null
    // check then works on the section while comparing the whole chart.
    chartrecord::forEachMember<Section>([&](const auto& member) {
        auto chart = rt::make<Song>();
        chartrecord::clearMembers(*chart);
        auto section = rt::make<Section>();
        chartrecord::clearMembers(*section);
        (*section).*member.field = givenValue<chartrecord::TypeOf<decltype(member)>>();
        section->present = member.bit;
        chart->notes = {section};
        chart->present = Song::NOTES;
        expectTravelsEveryWay(*chart, member.name);
        expectAbsentByNullByName(*section, *chart, member.name);
    });
}

namespace {

uint64_t bitsOf(double value) {
    uint64_t bits;
    // Copying the bytes lets 0.0 and -0.0 count as different, which == would call equal.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Every member and note of two charts, floats compared bit for bit.
template <class Record>
void expectSameMembers(const Record& a, const Record& b, const std::string& what) {
    // The masks are compared as well as the fields, because an absent number and a written 0 can
    // hold the same field value.
    ASSERT_EQ(a.present, b.present) << what;
    // A failed ASSERT inside this lambda leaves the lambda alone, so the remaining members are
    // still visited.
    chartrecord::forEachMember<Record>([&](const auto& member) {
        using T = chartrecord::TypeOf<decltype(member)>;
        const T &x = a.*member.field, &y = b.*member.field;
        if constexpr (std::is_same_v<T, double>) {
            EXPECT_EQ(bitsOf(x), bitsOf(y)) << what << " " << member.name;
        } else if constexpr (std::is_same_v<T, std::vector<SongNote>>) {
            ASSERT_EQ(x.size(), y.size()) << what << " " << member.name;
            for (size_t n = 0; n < x.size(); ++n) {
                const SongNote &p = x[n], &q = y[n];
                ASSERT_EQ(std::tie(p.lane, p.noteType, p.count), std::tie(q.lane, q.noteType, q.count)) << what << " note " << n;
                ASSERT_EQ(bitsOf(p.strumTime), bitsOf(q.strumTime)) << what << " note " << n;
                ASSERT_EQ(bitsOf(p.sustainLength), bitsOf(q.sustainLength)) << what << " note " << n;
            }
        } else if constexpr (std::is_same_v<T, std::vector<rt::Ref<Section>>>) {
            ASSERT_EQ(x.size(), y.size()) << what;
            // Calls itself with Section as the record type. The label grows on the way down, as in
            // "generated chart 5 section 2", so a failure names its place.
            for (size_t s = 0; s < x.size(); ++s) expectSameMembers(*x[s], *y[s], what + " section " + std::to_string(s));
        } else {
            EXPECT_EQ(x, y) << what << " " << member.name;
        }
    });
}

void expectSameChart(const Song& a, const Song& b, const std::string& what) { expectSameMembers(a, b, what); }

// The chart as read through loose values, marked valid as every load is.
rt::Ref<Song> looseChart(const std::string& text) {
    auto chart = Song::fromDynamic(rt::Json::parse(text).field("song"));
    // A null result is handed on for the caller to assert on.
    if (chart) {
        chart->validScore = true;
        chart->present |= Song::VALID_SCORE;
    }
    return chart;
}

// A chart as the editor and hand edits write them: times and lengths in thirds and quarters of
// steps at several tempos, written shortest, in full and with few digits; now and then a member
// the fast reading leaves to the general one (an exponent, an escape, spaces and line breaks).
std::string generatedChart(uint32_t seed) {
    uint32_t state = seed;
    // A linear congruential generator: unsigned arithmetic wraps at 2^32, and the numbers drawn
    // follow from the seed alone. Bits 8 to 31 are returned because the lowest bit of such a
    // sequence merely alternates, which would make next() % 2 flip in strict turn.
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 8) & 0xFFFFFF;
    };
    auto number = [&](double value) {
        // Room enough for the longest form: "%.17g" takes at most 24 characters, and the times
        // written with "%.3f" stay below 320000 ms.
        char text[40];
        const char* formats[] = {"%.15g", "%.17g", "%.3f", "%.1f"};
        // Of six outcomes, one uses a printf format, one cuts the value to a whole number and four
        // use formatNumber. "%.17g" has enough digits to restore a double exactly, while "%.3f"
        // and "%.1f" may round it; both readers get the same text either way.
        switch (next() % 6) {
            case 0:
                std::snprintf(text, sizeof text, formats[next() % 4], value);
                return std::string(text);
            case 1:
                return std::to_string(static_cast<int>(value));
            default:
                return rt::Json::formatNumber(value);
        }
    };
    double bpm = 60 + next() % 240 + (next() % 2 ? 0.5 : 0);
    // Tempos run from 60 to 299.5, so a step lasts between 250 ms and about 50 ms.
    double step = 60000.0 / bpm / 4;
    // Rare spellings depend on the seed: multiples of 7 put an escape in the name, multiples of 5
    // put line breaks between sections, and multiples of 11 write the speed with an exponent.
    // Seeds 1 to 60 give 8, 12 and 5 such charts.
    std::string text = R"({"song":{"song":")" + std::string(seed % 7 == 0 ? "Tr\\u00e9ble" : "Treble") + R"(","notes":[)";
    for (int section = 0, sections = 20 + static_cast<int>(next() % 60); section < sections; ++section) {
        if (section) text += seed % 5 == 0 ? ",\n  " : ",";
        text += R"({"sectionNotes":[)";
        for (int n = 0, notes = static_cast<int>(next() % 16); n < notes; ++n) {
            // Note n starts n steps into its section of 16, moved on by 0 to 3 thirds or quarters
            // of a step. Such fractions often have no short decimal form, which puts the number
            // reading to the test.
            double time = (section * 16 + n) * step + (next() % 4) * step / (3 + next() % 2);
            // About one note in three takes a length of 0 to 8 thirds of a step, so even here a
            // length of 0 can come up.
            double length = next() % 3 == 0 ? (next() % 9) * step / 3 : 0;
            if (n) text += ',';
            text += "[" + number(time) + "," + std::to_string(next() % 8) + "," + number(length) + (next() % 5 == 0 ? ",1]" : "]");
        }
        text += R"(],"lengthInSteps":16,"mustHitSection":)" + std::string(next() % 2 ? "true" : "false");
        if (next() % 8 == 0) text += R"(,"bpm":)" + number(bpm * 2) + R"(,"changeBPM":true)";
        text += "}";
    }
    // The tempo follows the sections here, while kChart gives it first, so reading must not depend
    // on the order of members.
    text += R"(],"bpm":)" + number(bpm) + R"(,"speed":)" + (seed % 11 == 0 ? std::string("2.5e0") : number(1 + (next() % 30) / 10.0));
    // The events value makes a reader get past nested arrays, an object and a null before it finds
    // the end of the song record.
    return text + R"(,"needsVoices":true,"player1":"bf","player2":"dad","stage":"stage","events":[[0,["x",{"y":null}]]]}})";
}

}  // namespace

// The typed reading is the loose reading made faster: for the charts the game ships and for
// charts of every number form, the two give the same records, every float to the bit.
TEST(Song, ChartsReadTypedAsTheyReadLoose) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        std::string text = generatedChart(seed);
        auto typed = Song::parseJSONshit(text);
        auto loose = looseChart(text);
        ASSERT_TRUE(typed && loose) << text;
        expectSameChart(*typed, *loose, "generated chart " + std::to_string(seed));
        // A failed ASSERT inside expectSameChart ends that helper and not this test, so the test
        // has to stop itself here.
        if (HasFatalFailure()) return;
    }
    std::filesystem::path data = std::filesystem::path(TUNEVALE_BINARY_DIR) / "assets" / "data";
    // The generated charts have been compared by this point, so a skip leaves out just the charts
    // on disk.
    if (!std::filesystem::is_directory(data)) GTEST_SKIP() << "no generated charts in " << data.string();
    int charts = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode hands over the bytes as they are on disk, line ends included.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto typed = Song::parseJSONshit(text);
        if (!typed) continue;  // not a chart (the folder holds other records too)
        ++charts;
        auto loose = looseChart(text);
        ASSERT_TRUE(loose) << entry.path();
        expectSameChart(*typed, *loose, entry.path().string());
        if (HasFatalFailure()) return;
    }
    // Without this check, a folder in which no file reads as a chart would pass with nothing
    // compared.
    EXPECT_GT(charts, 0);
}
