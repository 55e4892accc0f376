/*
 * Exercises Json in both directions: text parsed into Dynamic values, and values written back as
 * text. The parsing tests pin member order, the choice between integer and float, escapes, and the
 * message, line and column of a failure; validate has to refuse with the same message as parse.
 * The writing tests compare complete output strings, so the order of members and the spelling of
 * numbers are part of what they fix. Two small classes registered for reflection stand in for
 * program objects that are written by their fields. Several tests join both halves, because
 * written text has to read back to the same value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <string>

#include "runtime/Json.h"
#include "runtime/Reflect.h"

using namespace rt;

namespace {

// Gives the names in stored order, which a lookup by name would not reveal.
std::vector<std::string> fieldNames(const Dynamic& record) {
    std::vector<std::string> names;
    for (auto& f : record.rec()->fields()) names.push_back(f.first);
    return names;
}

// A class written by its fields in declaration order, as replay analyses are.
class JsonHit : public Object {
    RT_CLASS(JsonHit)
public:
    double hitTime = 0;
    std::string hitJudge;
    int key = 0;
    std::function<void()> onHit;  // function fields are not data
};

// A subclass adds its own fields after the base's, and a property without storage.
class JsonSwingHit : public JsonHit {
    RT_CLASS(JsonSwingHit)
public:
    double swing = 0.5;
    // Calculated on each call, so there is no stored member for the writer to find.
    double get_doubled() { return swing * 2; }
};

}  // namespace

// Registered ahead of its base class, while the expected text still has the base's fields first.
RT_REGISTER(JsonSwingHit, "tests.JsonSwingHit", JsonHit) {
    c.field("swing", &JsonSwingHit::swing);
    c.computed("doubled", &JsonSwingHit::get_doubled);
}

RT_REGISTER(JsonHit, "tests.JsonHit", rt::Object) {
    c.field("hitTime", &JsonHit::hitTime);
    c.field("hitJudge", &JsonHit::hitJudge);
    c.field("key", &JsonHit::key);
    // Registered like the data fields, yet the expected text of an instance has no onHit.
    c.field("onHit", &JsonHit::onHit);
}

TEST(JsonParse, ObjectsKeepMemberOrderAndRepeatedNamesKeepTheirFirstPlace) {
    // The second alpha replaces the value 2 with 4 but does not move the name to the end.
    Dynamic v = Json::parse(R"({"zeta":1,"alpha":2,"mid":3,"alpha":4})");
    EXPECT_EQ(fieldNames(v), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(v.field("alpha"), Dynamic(4));
}

TEST(JsonParse, LargeObjectsWithRepeatedNames) {
    // More members than the small-object path handles, with repeats spread over them.
    std::string text = "{";
    // i % 150 makes k0 to k49 occur twice, the second time with the values 150 to 199. So 200
    // members shrink to 150 fields, k0 ends as 150 and k149, written once, stays 149.
    for (int i = 0; i < 200; ++i) text += "\"k" + std::to_string(i % 150) + "\":" + std::to_string(i) + (i < 199 ? "," : "");
    text += "}";
    Dynamic v = Json::parse(text);
    // A wrong size ends the test here, before fields()[149] is indexed.
    ASSERT_EQ(v.rec()->size(), 150u);
    EXPECT_EQ(v.rec()->fields()[0].first, "k0");
    EXPECT_EQ(v.field("k0"), Dynamic(150));
    EXPECT_EQ(v.field("k149"), Dynamic(149));
    EXPECT_EQ(v.rec()->fields()[149].first, "k149");
}

// Tokens without fraction or exponent are integers as long as they fit 32 bits. With a fraction or
// exponent the cases put the border much lower: 255.0 and 1e2 become integers, 256.0 and 1e3 stay
// floats. 1.8e308 lies just beyond the largest double and reads as infinity, and 1e-400 reads as
// the integer 0.
TEST(JsonParse, NumberKinds) {
    struct Case {
        const char* text;
        bool isInt;
        double value;
    };
    for (auto c :
         {Case{"7", true, 7}, Case{"-2147483648", true, -2147483648.0}, Case{"2147483647", true, 2147483647.0},
          Case{"2147483648", false, 2147483648.0}, Case{"1625000000123", false, 1625000000123.0}, Case{"1.0", true, 1},
          Case{"255.0", true, 255}, Case{"256.0", false, 256}, Case{"-0", true, 0}, Case{"2.5", false, 2.5}, Case{"1e2", true, 100},
          Case{"1e3", false, 1000}, Case{"-1.5E-3", false, -0.0015}, Case{"1.8e308", false, INFINITY}, Case{"-1.8e308", false, -INFINITY},
          Case{"1e-400", true, 0}, Case{"123456789012345678901234567890", false, 1.2345678901234568e29}}) {
        Dynamic v = Json::parse(c.text);
        EXPECT_EQ(v.isInt(), c.isInt) << c.text;
        EXPECT_TRUE(v.isNumber()) << c.text;
        EXPECT_EQ(v.asFloat(), c.value) << c.text;
    }
    // Exponents far beyond the float range are refused by the reader rather than guessed.
    try {
        Json::parse("[1e400]");
        ADD_FAILURE() << "no failure";
    } catch (const JsonParseError& e) {
        // 49 is the code of the digit 1 and position 1 is where the number starts, so the whole
        // token is blamed rather than its exponent.
        EXPECT_EQ(e.message(), "Invalid char 49 at position 1");
        EXPECT_EQ(e.reason, "number out of range");
    }
}

TEST(JsonParse, DecimalTextReadsBackToTheExactFloat) {
    // Playback finds a recorded note by exact equality of its time, so reading must round correctly.
    for (double x : {0.1, 1234.5678901234567, 5.0e-324, 1.7976931348623157e308, 2866.6666666666665, 0.30000000000000004}) {
        // Writer and reader are tested together: a digit lost by either changes the value. The
        // list includes the smallest subnormal and the largest finite double.
        Dynamic v = Json::parse(Json::stringify(Dynamic::strictFloat(x)));
        EXPECT_EQ(v.asFloat(), x) << Json::formatNumber(x);
    }
}

TEST(JsonParse, ValuesOfEveryKind) {
    Dynamic v = Json::parse(" {\"a\" : [true, false, null, \"x\", {}, []] } ");
    auto a = v.field("a");
    // The calls below need an array of six elements, so these two checks end the test when they
    // fail.
    ASSERT_TRUE(a.isArray());
    ASSERT_EQ(a.arr()->size(), 6u);
    EXPECT_EQ(a.at(0), Dynamic(true));
    EXPECT_EQ(a.at(1), Dynamic(false));
    EXPECT_TRUE(a.at(2).isNull());
    EXPECT_EQ(a.at(3), Dynamic("x"));
    EXPECT_TRUE(a.at(4).isRecord());
    EXPECT_EQ(a.at(4).rec()->size(), 0u);
    EXPECT_TRUE(a.at(5).isArray());
}

TEST(JsonParse, StringEscapes) {
    struct Case {
        const char* json;
        std::string text;
    };
    for (auto c : {Case{R"("a\"b\\c\/d")", "a\"b\\c/d"}, Case{R"("\b\f\n\r\t")", "\b\f\n\r\t"},
                   Case{R"("\u00e9\u20ac")", "\xC3\xA9\xE2\x82\xAC"}, Case{R"("\ud83c\udfb5")", "\xF0\x9F\x8E\xB5"},
                   Case{"\"\xC3\xA9 raw\"", "\xC3\xA9 raw"}, Case{R"("a\u0000b")", std::string("a\0b", 3)}})
        EXPECT_EQ(Json::parse(c.json), Dynamic(c.text)) << c.json;
}

TEST(JsonParse, BrokenTextFailsWithTheCharacterAndItsPosition) {
    struct Case {
        std::string_view text;
        const char* message;
        size_t line, column;
    };
    for (auto c : {Case{"{\"a\":1,}", "Invalid char 125 at position 7", 1, 8}, Case{"{\"a\" 1}", "Invalid char 49 at position 5", 1, 6},
                   Case{"[1,\n 2,\n x]", "Invalid char 120 at position 9", 3, 2}, Case{"", "Invalid char 0 at position 0", 1, 1},
                   Case{"{\"a\":", "Invalid char 0 at position 5", 1, 6}, Case{"[1] [2]", "Invalid char 91 at position 4", 1, 5},
                   Case{"\"\xC3\xA9\" x", "Invalid char 120 at position 4", 1, 5}, Case{"{\"a\":\"\\ud800\"}", nullptr, 1, 0},
                   Case{"NaN", "Invalid char 78 at position 0", 1, 1}, Case{"[01]", nullptr, 1, 0},
                   Case{std::string_view("{}\0{}", 5), "Invalid char 0 at position 2", 1, 3}}) {
        try {
            Json::parse(c.text);
            ADD_FAILURE() << "no failure for " << c.text;
        } catch (const JsonParseError& e) {
            // Cases with a null message leave the exact character open, so their line and column
            // are placeholders that are not compared.
            if (c.message) {
                EXPECT_EQ(e.message(), c.message) << c.text;
                EXPECT_EQ(e.line, c.line) << c.text;
                EXPECT_EQ(e.column, c.column) << c.text;
            } else {
                // rfind with start 0 can find the text at the front alone, which makes this a test
                // of the prefix.
                EXPECT_EQ(e.message().rfind("Invalid char ", 0), 0u) << e.message();
            }
            EXPECT_FALSE(e.reason.empty());
        }
    }
}

TEST(JsonParse, NestingBeyondTheLimitFailsInsteadOfExhaustingTheStack) {
    // Exactly maxDepth levels are still accepted.
    std::string ok(Json::maxDepth, '[');
    ok += std::string(Json::maxDepth, ']');
    EXPECT_TRUE(Json::parse(ok).isArray());

    std::string deep(100000, '[');
    try {
        Json::parse(deep);
        ADD_FAILURE() << "no failure";
    } catch (const JsonParseError& e) {
        // Positions start at 0, so position 512 is the 513th bracket, the first one beyond the
        // limit.
        EXPECT_EQ(e.message(), "JSON nesting deeper than 512 levels at position 512");
    }
    std::string objects;
    for (int i = 0; i < 1000; ++i) objects += "{\"a\":";
    EXPECT_THROW(Json::parse(objects), TextFailure);
}

TEST(JsonValidate, RefusesWhatParseRefusesAndTellsRepeatedNames) {
    // One level too many but properly closed, so depth is the one thing wrong with this text.
    std::string tooDeep(Json::maxDepth + 1, '[');
    tooDeep += std::string(Json::maxDepth + 1, ']');
    for (std::string_view text :
         {std::string_view("{\"a\":1,}"), std::string_view("[1] [2]"), std::string_view("{}\0{}", 5), std::string_view(tooDeep)}) {
        std::string parsed, validated;
        try {
            Json::parse(text);
        } catch (const JsonParseError& e) {
            parsed = e.message();
        }
        try {
            Json::validate(text);
        } catch (const JsonParseError& e) {
            validated = e.message();
        }
        // Both strings stay empty when nothing is thrown. Without this check two readers that
        // accept the text would count as agreeing.
        EXPECT_FALSE(parsed.empty()) << text;
        EXPECT_EQ(validated, parsed) << text;
    }
    struct Case {
        const char* text;
        bool repeats;
    };
    // A name repeats only within one object: a in nested or neighbouring objects does not count,
    // whereas two y members count at any depth.
    for (auto c : {Case{R"({"a":1,"b":{"a":2},"c":[{"a":3},{"a":4}]})", false}, Case{R"({"a":1,"b":2,"a":3})", true},
                   Case{R"([{"x":{"y":1,"y":2}}])", true}, Case{"[1,2]", false}}) {
        // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
        // fails the test.
        bool repeats = !c.repeats;
        Json::validate(c.text, &repeats);
        EXPECT_EQ(repeats, c.repeats) << c.text;
    }
}

TEST(JsonStringify, CompactTextOfEveryDataKind) {
    auto map = std::make_shared<StringMap>();
    // Set as b before a, so a writer that sorted the names would be noticed.
    map->set("b", 1);
    map->set("a", 2);
    auto ints = std::make_shared<IntMap>();
    // JSON names are strings, so the integer key 3 has to come out as "3".
    ints->set(3, "x");
    auto bytes = std::make_shared<Bytes>(Bytes{1, 255});
    Dynamic v = Dynamic::record({{"n", Dynamic()},
                                 {"t", true},
                                 {"i", -12},
                                 {"f", 2.5},
                                 {"s", "q\"\\\n\x01\xC3\xA9"},
                                 {"arr", Dynamic::array({1, Dynamic::array({}), Dynamic::record({})})},
                                 {"map", Dynamic(map)},
                                 {"ints", Dynamic(ints)},
                                 {"bytes", Dynamic(bytes)}});
    EXPECT_EQ(Json::stringify(v),
              "{\"n\":null,\"t\":true,\"i\":-12,\"f\":2.5,\"s\":\"q\\\"\\\\\\n\\u0001\xC3\xA9\",\"arr\":[1,[],{}],"
              "\"map\":{\"b\":1,\"a\":2},\"ints\":{\"3\":\"x\"},\"bytes\":[1,255]}");
}

TEST(JsonStringify, NumberText) {
    struct Case {
        double value;
        const char* text;
    };
    // Numbers get as many digits as they need to read back: 0.1 takes one, a third takes 16 and
    // 2866.6666666666665 takes 17. Negative zero loses its sign, and NaN and the infinities turn
    // into null because JSON has no number for them.
    for (auto c : {Case{2.0, "2"}, Case{-0.0, "0"}, Case{0.5, "0.5"}, Case{1e20, "1e+20"}, Case{1e-7, "1e-07"},
                   Case{1625000000123.0, "1625000000123"}, Case{0.1, "0.1"}, Case{1.0 / 3, "0.3333333333333333"},
                   Case{2866.6666666666665, "2866.6666666666665"}, Case{NAN, "null"}, Case{INFINITY, "null"}, Case{-INFINITY, "null"}})
        EXPECT_EQ(Json::stringify(Dynamic::strictFloat(c.value)), c.text) << c.value;
}

TEST(JsonStringify, PrettyPrintingIndentsByTheGivenText) {
    Dynamic v =
        Dynamic::record({{"name", "menu"}, {"list", Dynamic::array({1, 2})}, {"empty", Dynamic::array({})}, {"none", Dynamic::record({})}});
    // The indent text is repeated once per level, and a blank follows the colon. Empty arrays and
    // records stay on one line as [] and {}.
    EXPECT_EQ(Json::stringify(v, "\t"),
              "{\n\t\"name\": \"menu\",\n\t\"list\": [\n\t\t1,\n\t\t2\n\t],\n\t\"empty\": [],\n\t\"none\": {}\n}");
    EXPECT_EQ(Json::stringify(Dynamic::record({{"a", 1}}), "    "), "{\n    \"a\": 1\n}");
}

TEST(JsonStringify, ReplacerSeesEveryValueWithItsKeyAndItsResultIsWrittenThroughIt) {
    std::vector<std::string> keys;
    Dynamic v = Dynamic::record({{"a", 1}, {"b", Dynamic::array({"x", "y"})}});
    std::string text = Json::stringify(v, [&](const std::string& key, const Dynamic& value) -> Dynamic {
        keys.push_back(key);
        // The returned record is walked in turn, so its member replaced reaches the replacer
        // before element 1 does.
        if (key == "0") return Dynamic::record({{"replaced", "x"}});
        // A function is no data, so returning one drops the member a from the output.
        if (key == "a") return Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); });
        return value;
    });
    EXPECT_EQ(text, "{\"b\":[{\"replaced\":\"x\"},\"y\"]}");
    // The root comes first under an empty key, and array elements come under their index as text.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "a", "b", "0", "replaced", "1"}));
}

TEST(JsonStringify, ReplacerFromAFunctionValue) {
    Dynamic doubleInts =
        Dynamic::function([](const std::vector<Dynamic>& args) { return args[1].isInt() ? Dynamic(args[1].asInt() * 2) : args[1]; });
    EXPECT_EQ(Json::stringify(Dynamic::array({1, "a"}), Json::replacerFrom(doubleInts)), "[2,\"a\"]");
    // A null value gives an empty replacer, which tests as false.
    EXPECT_FALSE(Json::replacerFrom(Dynamic()));
}

TEST(JsonStringify, InstancesDatesEnumsAndFunctions) {
    auto hit = make<JsonHit>();
    hit->hitTime = 12.25;
    hit->hitJudge = "sick";
    hit->key = 2;
    auto date = std::make_shared<Date>();
    // Dates hold milliseconds; the expected text is made from the same moment in whole seconds, so
    // the 123 ms are not written.
    date->time = 1625000000123.0;
    std::time_t seconds = 1625000000;
    std::tm parts{};
    // The date is written in local time, so the expected text is worked out in the zone of the
    // machine instead of being a fixed string.
    localtime_r(&seconds, &parts);
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S", &parts);
    auto e = std::make_shared<EnumValue>();
    e->constructor = "ANALOG";
    e->index = 1;
    auto never = std::make_shared<Date>();
    never->time = NAN;
    Dynamic f = Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); });
    Dynamic v = Dynamic::record({{"hit", Dynamic(hit)},
                                 {"when", Dynamic(date)},
                                 {"never", Dynamic(never)},
                                 {"type", Dynamic(e)},
                                 {"fn", f},
                                 {"fns", Dynamic::array({f})}});
    // A function is left out as a record member but becomes null in an array, where leaving it out
    // would shift the elements after it. The enum value is written as its index, 1, and the date
    // without a valid time as null.
    EXPECT_EQ(Json::stringify(v), std::string("{\"hit\":{\"hitTime\":12.25,\"hitJudge\":\"sick\",\"key\":2},\"when\":\"") + expected +
                                      "\",\"never\":null,\"type\":1,\"fns\":[null]}");
}

TEST(JsonStringify, SubclassInstancesWriteTheBaseFieldsFirstAndNoComputedProperties) {
    auto hit = make<JsonSwingHit>();
    hit->key = 3;
    // Fields that were never set are written with their initial values, and doubled is missing
    // because it was registered as computed.
    EXPECT_EQ(Json::stringify(Dynamic(hit)), "{\"hitTime\":0,\"hitJudge\":\"\",\"key\":3,\"swing\":0.5}");
}

TEST(JsonStringify, CyclesFailInsteadOfRecursingForever) {
    Dynamic a = Dynamic::array({1});
    // The array now holds a record that leads back to the array.
    a.arr()->push_back(Dynamic::record({{"back", a}}));
    try {
        Json::stringify(a);
        ADD_FAILURE() << "no failure";
    } catch (const TextFailure& e) {
        EXPECT_EQ(e.message(), "Cannot stringify a cyclic structure");
    }
    a.arr()->clear();  // shared values are counted, so the test breaks its own cycle
    // The same value twice side by side is not a cycle.
    Dynamic shared = Dynamic::array({1});
    // Only a value met again inside itself is a cycle, so a finished value has to be forgotten
    // before its neighbour is written.
    EXPECT_EQ(Json::stringify(Dynamic::array({shared, shared})), "[[1],[1]]");
    // A replacer that keeps nesting new values is stopped at the depth the reader accepts.
    auto nest = [](const std::string&, const Dynamic& value) -> Dynamic { return value.isArray() ? value : Dynamic::array({0}); };
    // The null becomes [0], its 0 becomes another [0], and so on. Each array is new, so detecting
    // cycles cannot end this; the depth limit has to.
    EXPECT_THROW(Json::stringify(Dynamic(), nest), TextFailure);
}

TEST(JsonRoundTrip, ReplayLikeRecordReadsBackTheSame) {
    std::string text =
        R"({"timestamp":"2021-06-30 01:33:20","noteSpeed":1.5,"replayGameVer":"1.2","songNotes":[[2866.6666666666665,-1,2,166]],)"
        R"("sf":10,"ana":{"anaArray":[]},"isDownscroll":false,"songDiff":1,"songName":"Tutorial \u00e9","songJudgements":["sick"]})";
    Dynamic v = Json::parse(text);
    EXPECT_EQ(
        Json::stringify(v),
        "{\"timestamp\":\"2021-06-30 01:33:20\",\"noteSpeed\":1.5,\"replayGameVer\":\"1.2\",\"songNotes\":[[2866.6666666666665,-1,2,166]],"
        "\"sf\":10,\"ana\":{\"anaArray\":[]},\"isDownscroll\":false,\"songDiff\":1,\"songName\":\"Tutorial \xC3\xA9\","
        "\"songJudgements\":[\"sick\"]}");
    // Indented text must parse to the same value, which shows when both are written compactly.
    Dynamic again = Json::parse(Json::stringify(v, "  "));
    EXPECT_EQ(Json::stringify(again), Json::stringify(v));
}
