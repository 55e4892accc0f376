/*
 * Checks how JSON mod files change a base text, by appending members or by merging payloads at a
 * target path, and how JsonHelp turns JSON values into text. Append splices the two texts
 * together, while merge parses both, walks to the target, changes it there and prints the document
 * again. The fixture catches reports in a log, so tests compare the returned text as well as the
 * exact messages. Input that can't be used leaves the base's values as they were and is mostly
 * reported, as an error or a warning.
 */
#include "modloader/format/JSONParseFormat.h"
#include "modloader/format/JsonHelp.h"
#include "runtime/Json.h"
#include "tests/modloader_mods/ModFolderFixture.h"

using modlayer::format::JsonHelp;
using modlayer::format::JSONParseFormat;

namespace {

class JsonFormatTest : public modtest::ModFolderTest {
protected:
    void SetUp() override {
        ModFolderTest::SetUp();
        // From here on reports land in log.lines as text, which is why tests can expect whole
        // messages and clear the list between cases.
        modlayer::Modlayer::onError = log.callback();
    }
    // Callers pass bare entry objects, separated by commas if there are several; the wrapper
    // supplies the top-level "merge" array. The default id is the one the expected messages name.
    std::string merge(const std::string& base, const std::string& entries, const std::string& id = "data/week.json") {
        return json->merge(base, "{\"merge\":[" + entries + "]}", id);
    }
    rt::Ref<JSONParseFormat> json = rt::make<JSONParseFormat>();
};

// Three notes, so the valid indices are 0 to 2. The last has no mustHitSection, which makes it
// easy to see when the wrong element was changed.
const std::string SONG = R"({"song":{"speed":1.8,"bpm":150,"notes":[{"mustHitSection":false},{"mustHitSection":false},{"x":1}]}})";

}  // namespace

TEST_F(JsonFormatTest, AppendAddsMembersToTheTopLevelObject) {
    // The base's closing brace and the whitespace around it go, a comma joins the parts, and the
    // added members follow with their own indentation. The base is not reprinted: its line break
    // and spaces before "a" survive.
    EXPECT_EQ(json->append("{\n  \"a\": 1\n}\n", std::string("{\n  \"b\": 2\n}"), "x.json"), "{\n  \"a\": 1,\n  \"b\": 2}");
    // Only the outermost closing brace may be cut; the one ending "inner" has to stay. A line
    // break is put after the comma even though neither text has one.
    EXPECT_EQ(json->append("{\"a\":{\"inner\":1}}", std::string("{\"b\":[2]}"), "x.json"), "{\"a\":{\"inner\":1},\n\"b\":[2]}");
    // Into an empty object, with no comma before the first member.
    EXPECT_EQ(json->append("{}", std::string("{\"b\":2}"), "x.json"), "{\n\"b\":2}");
    // Texts that bring no members leave the base as it is, and the empty log below shows that this
    // is not reported, not even for a text without braces.
    for (auto added : {"{}", "{ }", "no braces"}) EXPECT_EQ(json->append("{\"a\":1}", std::string(added), "x.json"), "{\"a\":1}") << added;
    EXPECT_EQ(json->append("{\"a\":1}", std::nullopt, "x.json"), "{\"a\":1}");
    // Because append works by joining text, a misplaced comma would go unnoticed in a string
    // comparison; parsing the result proves that it is still JSON.
    for (auto& text :
         {json->append("{\"a\":1}", std::string("{\"b\":2}"), "x.json"), json->append("{}", std::string("{\"b\":2}"), "x.json")})
        EXPECT_NO_THROW(rt::Json::parse(text)) << text;
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(JsonFormatTest, AppendRefusesWhatIsNotAnObject) {
    EXPECT_EQ(json->append("[1,2]", std::string("{\"a\":1}"), "data/list.json"), "[1,2]");
    // One trailing comma is enough to refuse the added text. Splicing it in would make the whole
    // document unreadable, so the base comes back instead.
    EXPECT_EQ(json->append("{\"a\":1}", std::string("{\"b\":2,}"), "data/list.json"), "{\"a\":1}");
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "ERROR append_error (unknown): JSON append error (data/list.json): the base text is not a JSON object!",
                             "ERROR append_error (unknown): JSON append error (data/list.json): the appended text is not a JSON object!"}));
}

TEST_F(JsonFormatTest, MergeChangesOnlyTheTargetAndReprintsCompact) {
    // Only speed changes, from 1.8 to 2.5; bpm beside it keeps both its value and its place.
    EXPECT_EQ(json->merge("{\"song\":{\"speed\":1.8,\"bpm\":150}}", "{\"merge\":[{\"target\":\"song.speed\",\"payload\":2.5}]}", "x"),
              "{\"song\":{\"speed\":2.5,\"bpm\":150}}");
    // An object payload merges member by member; numbers stay numbers.
    auto merged = rt::Json::parse(
        merge("{\n  \"song\": {\"speed\": 1.8, \"bpm\": 150}\n}", R"({"target":"song","payload":{"speed":2.5,"title":"x"}})"));
    EXPECT_TRUE(merged.field("song").field("speed").isFloat());
    EXPECT_EQ(merged.field("song").field("speed").asFloat(), 2.5);
    EXPECT_EQ(merged.field("song").field("bpm").asInt(), 150);
    EXPECT_EQ(merged.field("song").field("title").str(), "x");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(JsonFormatTest, TargetPathsWithIndices) {
    // Index 1 is the second note. Its mustHitSection is overwritten and "added" is put at the end,
    // while notes 0 and 2 stay untouched.
    auto merged = rt::Json::parse(merge(SONG, R"({"target":"song.notes[1]","payload":{"mustHitSection":true,"added":3}})"));
    EXPECT_EQ(rt::Json::stringify(merged.field("song").field("notes")),
              R"([{"mustHitSection":false},{"mustHitSection":true,"added":3},{"x":1}])");
    merged = rt::Json::parse(merge(SONG, R"({"target":"song.notes[1].mustHitSection","payload":true})"));
    EXPECT_EQ(rt::Json::stringify(merged.field("song").field("notes")), R"([{"mustHitSection":false},{"mustHitSection":true},{"x":1}])");
    // An array payload replaces a base array.
    merged = rt::Json::parse(merge(SONG, R"({"target":"song.notes","payload":[7]})"));
    // The three notes are gone: arrays are replaced whole, not joined or matched element by
    // element.
    EXPECT_EQ(rt::Json::stringify(merged.field("song").field("notes")), "[7]");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(JsonFormatTest, BadTargetsWarnAndChangeNothing) {
    struct Case {
        const char* entry;
        std::vector<std::string> reports;
    };
    // In the first case index 9 is out of bounds for length 3, so the walk stays at the array
    // itself; the object payload then doesn't fit an array, which gives the second report. In the
    // second case the missing field ends the walk, and merge adds that the target was not found.
    // An entry without a target has an empty signature and gets a single report.
    for (auto& c : std::vector<Case>{
             {R"({"target":"song.notes[9]","payload":{"a":1}})",
              {"WARNING merge_error (unknown): JSON merge error : array index (9) out of bounds on target \"song.notes\" with length 3",
               "WARNING merge_error (unknown): JSON can't merge @ (song.notes[9]) because base is (array) but payload is (object)"}},
             {R"({"target":"song.nothere","payload":1})",
              {"WARNING merge_error (unknown): JSON merge error : object (song) has no field (nothere)",
               "WARNING merge_error (unknown): JSON merge failed (data/week.json), could not find object \"song.nothere\")"}},
             {R"({"payload":1})", {"WARNING merge_error (unknown): JSON merge failed (data/week.json), sig was []"}},
         }) {
        log.lines.clear();
        // Both sides are parsed and printed again, so the comparison is about values and not about
        // spacing.
        EXPECT_EQ(rt::Json::stringify(rt::Json::parse(merge(SONG, c.entry))), rt::Json::stringify(rt::Json::parse(SONG))) << c.entry;
        EXPECT_EQ(log.lines, c.reports) << c.entry;
    }
    // An invalid index leaves the element without it: the payload merges into the member itself.
    log.lines.clear();
    auto merged = rt::Json::parse(merge(R"({"a":{"b":1}})", R"({"target":"a[x]","payload":{"c":2}})"));
    EXPECT_EQ(rt::Json::stringify(merged), R"({"a":{"b":1,"c":2}})");
    EXPECT_EQ(
        log.lines,
        (std::vector<std::string>{"WARNING merge_error (unknown): JSON merge error: found invalid array index (x) in signature (a[x])"}));
    // A member holding null can be neither passed through nor targeted.
    log.lines.clear();
    // The payload is an object and could have filled the null, but the target counts as not found
    // and the null stays.
    EXPECT_EQ(merge(R"({"a":null})", R"({"target":"a","payload":{"c":2}})"), R"({"a":null})");
    EXPECT_EQ(
        log.lines,
        (std::vector<std::string>{"WARNING merge_error (unknown): JSON merge failed (data/week.json), could not find object \"a\")"}));
}

TEST_F(JsonFormatTest, UnreadableTextsComeBackByteForByte) {
    const std::string base = "{ \"a\" : 1 }\n";
    // The base has odd spacing and a final line break on purpose: if the merge text can't be
    // parsed, the base must not even be reprinted.
    EXPECT_EQ(json->merge(base, std::string("{merge"), "x.json"), base);
    EXPECT_EQ(json->merge("not json", std::string("{\"merge\":[]}"), "x.json"), "not json");
    ASSERT_EQ(log.lines.size(), 2u);
    // rfind with position 0 finds the text only at the very start, so this is a prefix check. What
    // follows the prefix is the parser's own wording, which the test leaves open.
    EXPECT_EQ(log.lines[0].rfind("ERROR merge_error (unknown): JSON merge error (x.json): couldn't parse merge text! : ", 0), 0u)
        << log.lines[0];
    EXPECT_EQ(log.lines[1].rfind("ERROR merge_error (unknown): JSON merge error (x.json): couldn't parse base text! : ", 0), 0u)
        << log.lines[1];
    log.lines.clear();
    // Here both texts can be parsed, so the base is printed again in compact form although nothing
    // was merged: the spaces and the final line break disappear.
    EXPECT_EQ(json->merge(base, std::string("{\"merge\":{}}"), "x.json"), "{\"a\":1}");
    EXPECT_EQ(json->merge(base, std::string("{\"other\":[]}"), "x.json"), "{\"a\":1}");
    EXPECT_EQ(
        log.lines,
        (std::vector<std::string>{
            "ERROR merge_error (unknown): JSON merge error (x.json): merge file must contain a single top-level array named \"merge\"! "
            "(Found an object, not an array)",
            "ERROR merge_error (unknown): JSON merge error (x.json): merge file must contain a single top-level array named \"merge\"!"}));
}

TEST_F(JsonFormatTest, TargetsAreFoundAsAReaderReadsTheText) {
    struct Case {
        const char *base, *entry, *expected;
    };
    for (auto c : {
             // A repeated name: the reader keeps the last value, and the merge changes that one.
             Case{R"({"a":1,"a":{"b":2}})", R"({"target":"a.b","payload":3})", R"({"a":1,"a":{"b":3}})"},
             // Names written with escapes, and brackets and quotes inside strings.
             Case{R"({"\u0061":{"b":1}})", R"({"target":"a.b","payload":5})", R"({"\u0061":{"b":5}})"},
             Case{R"({"s":"}{\"[","t":{"x":[1,"]",{"y":0}]}})", R"({"target":"t.x[2].y","payload":7})",
                  R"({"s":"}{\"[","t":{"x":[1,"]",{"y":7}]}})"},
             Case{"{ \"song\" : { \"bpm\" : 100 ,\n \"speed\" : 1.5 } }", R"({"target":"song.speed","payload":2})",
                  R"({"song":{"bpm":100,"speed":2}})"},
         })
        EXPECT_EQ(merge(c.base, c.entry), c.expected) << c.base;
    EXPECT_TRUE(log.lines.empty());
    // An indentation setting prints the whole merged document with it.
    auto pretty = rt::make<JSONParseFormat>(std::string("  "));
    // Two spaces per level: "a" is indented by two and "b" by four.
    EXPECT_EQ(pretty->merge(R"({"a":{"b":1}})", std::string(R"({"merge":[{"target":"a.b","payload":2}]})"), "x.json"),
              "{\n  \"a\": {\n    \"b\": 2\n  }\n}");
}

TEST_F(JsonFormatTest, AMergeNestingTooDeepToReadKeepsTheBase) {
    // The target is a followed by 299 indices, which reaches the innermost of the 300 arrays.
    // Putting a payload of 300 arrays there would give 299 + 300 = 599 levels.
    std::string base = "{\"a\":" + std::string(300, '[') + "0" + std::string(300, ']') + "}";
    std::string payload = std::string(300, '[') + "1" + std::string(300, ']');
    std::string target = "a" + std::string("[0]");
    for (int i = 1; i < 299; ++i) target += "[0]";
    EXPECT_EQ(merge(base, R"({"target":")" + target + R"(","payload":)" + payload + "}"), base);
    // A single report means that base and payload were each accepted at 300 levels; only their
    // combination goes too deep.
    ASSERT_EQ(log.withCode("merge_error").size(), 1u);
    EXPECT_NE(log.lines[0].find("couldn't print merged text"), std::string::npos) << log.lines[0];
}

TEST(JsonHelp, TextsWithDefaults) {
    auto json = rt::Json::parse(R"({"empty":"","none":null,"n":12,"t":true,"s":"x","metadata":{"a":1,"b":"x","c":null},"list":[1,"two"]})");
    // The default stands in for an empty string just as it does for null. Without a default, as
    // for "missing" below, the answer is an empty string.
    EXPECT_EQ(JsonHelp::str(json, "empty", std::string("d")), "d");
    EXPECT_EQ(JsonHelp::str(json, "none", std::string("d")), "d");
    EXPECT_EQ(JsonHelp::str(json, "missing"), "");
    EXPECT_EQ(JsonHelp::str(json, "n"), "12");
    EXPECT_EQ(JsonHelp::str(json, "t"), "true");
    auto map = JsonHelp::mapStr(json, "metadata");
    ASSERT_EQ(map->size(), 3u);
    EXPECT_EQ(map->get("a").str(), "1");
    EXPECT_EQ(map->get("b").str(), "x");
    // Inside a map null turns into the text "null" and its key is kept, unlike the single value
    // above, where null gives way to the default.
    EXPECT_EQ(map->get("c").str(), "null");
    EXPECT_EQ(JsonHelp::mapStr(json, "missing")->size(), 0u);
    // A null JSON value behaves like an object without the field: the map is empty but exists, so
    // it can be used without a check.
    EXPECT_EQ(JsonHelp::mapStr(rt::Dynamic(), "metadata")->size(), 0u);
    EXPECT_EQ(JsonHelp::arrStr(json, "list"), (std::vector<std::string>{"1", "two"}));
    // A field that is not an array gives null and is not wrapped into a list of one.
    EXPECT_FALSE(JsonHelp::arrStr(json, "s"));
}

// By name a step down a target path moves the caller's place record, and answers null where
// the path leads nowhere.
TEST_F(JsonFormatTest, DescendByNameMovesTheCallersPlace) {
    auto descend = json->getFieldByName("_descend");
    auto song = rt::Json::parse(SONG);
    auto place = rt::Dynamic::record({{"target", rt::Dynamic()}, {"parent", rt::Dynamic()}, {"arrIndex", -1}, {"next", rt::Dynamic()}});
    // Builds one parsed path step. "arrayIndeces" has to be spelled exactly this way, because the
    // fields are reached by name at run time and no compiler checks them.
    auto step = [](const char* name, std::vector<rt::Int> indices) {
        return rt::Dynamic::record({{"value", name}, {"arrayIndeces", rt::toDynamic(indices)}});
    };
    rt::Dynamic reached = descend.fn()->call({song, step("song", {}), "", place});
    // The answer is the very record that was passed in, so a caller may read either one after the
    // step.
    EXPECT_EQ(reached.rec(), place.rec());
    EXPECT_EQ(place.field("target").toString(), "song");
    // The walk goes on from "next", which the first step left at the song object. Index 1 then
    // selects the second note and is kept in arrIndex.
    reached = descend.fn()->call({place.field("next"), step("notes", {1}), "song", place});
    EXPECT_EQ(place.field("arrIndex").asInt(), 1);
    EXPECT_EQ(rt::Json::stringify(place.field("next")), R"({"mustHitSection":false})");
    EXPECT_TRUE(descend.fn()->call({song, step("nothing", {}), "", place}).isNull());
    EXPECT_EQ(log.withCode("merge_error").size(), 1u);
}
