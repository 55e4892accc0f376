/*
 * Feeds the same text to two JSON event readers, scanJsonEvents and readJsonEvents, and compares
 * what each reports. An EventLog turns the events into one string per reader, and readBoth gathers
 * both strings with both results. The direct scan may answer Unsure, which leaves the text to the
 * general reader, but an answer of Read must come with an identical log. Number tokens are checked
 * apart from that: readJsonNumber is held against a reference built on std::from_chars, down to
 * the bits of the double. Besides fixed cases, pseudo-random generators with fixed seeds supply
 * damaged texts and decimals, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/JsonEvents.h"
#include "runtime/JsonScan.h"

using namespace rt;

namespace {

// Writes every event it receives as text, so two readings compare as two strings; stops after
// `budget` events when one is set.
class EventLog final : public JsonEventHandler {
public:
    std::string log;
    // A negative budget is not counted down, so the handler then takes the whole text.
    int budget = -1;

    bool null() override { return add("null"); }
    bool boolean(bool value) override { return add(value ? "true" : "false"); }
    // The token is logged as spelled, so 1.0 and 1 count as different events even though their
    // values are equal.
    bool number(std::string_view token) override { return add("#" + std::string(token)); }
    bool string(std::string_view value) override { return add("\"" + std::string(value) + "\""); }
    bool key(std::string_view name) override { return add("key:" + std::string(name)); }
    bool startObject() override { return add("{"); }
    bool endObject() override { return add("}"); }
    bool startArray() override { return add("["); }
    bool endArray() override { return add("]"); }

private:
    // Logs the event first and counts it afterwards, so the event that uses up the budget is still
    // in the log. With a budget of 2 the first call leaves 1 and returns true, the second leaves 0
    // and returns false, which asks the reader to stop.
    bool add(const std::string& event) {
        log += event;
        // The separator marks where an event ends. Without it the key a followed by the string b
        // would log the same text as the single key a"b".
        log += '\x1f';
        return budget < 0 || --budget > 0;
    }
};

// Both outcomes for one text: scan and scanned come from the direct pass, read and events from the
// general reader.
struct Readings {
    JsonScanResult scan;
    std::string scanned;
    bool read;
    std::string events;
};

// Each reader gets its own log and its own copy of the budget, so the countdown of one cannot
// shorten the other. The general reader runs whatever the scan answered.
Readings readBoth(std::string_view text, int budget = -1) {
    EventLog direct, general;
    direct.budget = general.budget = budget;
    Readings r;
    r.scan = scanJsonEvents(text, direct);
    r.scanned = direct.log;
    r.read = readJsonEvents(text, general);
    r.events = general.log;
    return r;
}

// Doubles are compared by their bits because == holds 0.0 and -0.0 equal, which would hide a lost
// sign.
uint64_t bitsOf(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The reading every JSON reader of the system promises: a token without fraction or exponent that
// fits 32 bits is an integer, any other the correctly rounded float of the decimal.
JsonNumber referenceNumber(std::string_view token) {
    JsonNumber n;
    const char* end = token.data() + token.size();
    if (token.find_first_of(".eE") == std::string_view::npos) {
        long long whole = 0;
        auto [ptr, ec] = std::from_chars(token.data(), end, whole);
        // Both ways of not fitting fall through to the float reading: 2147483648 parses but is
        // above INT32_MAX, while a token of 30 digits overflows long long and sets ec.
        if (ec == std::errc() && ptr == end && whole >= INT32_MIN && whole <= INT32_MAX) {
            n.isInt = true;
            n.whole = static_cast<Int>(whole);
            return n;
        }
    }
    // std::from_chars gives the double nearest to the decimal, which is what makes it usable as
    // the reference.
    std::from_chars(token.data(), end, n.value);
    return n;
}

// The kind is compared first, since it decides whether whole or value holds the result. A failed
// ASSERT returns from this helper alone, so a caller that wants to stop has to ask
// HasFatalFailure.
void expectSameNumber(std::string_view token) {
    JsonNumber got = readJsonNumber(token), expected = referenceNumber(token);
    ASSERT_EQ(got.isInt, expected.isInt) << token;
    if (got.isInt)
        ASSERT_EQ(got.whole, expected.whole) << token;
    else
        ASSERT_EQ(bitsOf(got.value), bitsOf(expected.value)) << token << " read as " << got.value << ", not " << expected.value;
}

}  // namespace

TEST(JsonScan, PlainTextGivesTheGeneralReadersEvents) {
    for (const char* text : {R"({"a":1})", " [ 1 , -2.5 , 0 , -0 , 0.125 , true , false , null , \"x y\" ] ", "{}", "[]", "\"\"", "7",
                             "-0.0", R"({"a":{"b":[[],[{}]]},"a":"again"})", "{\"caf\xC3\xA9\":\"\xFF\x7F\"}", "[1.5]\n\t\r "}) {
        SCOPED_TRACE(text);
        Readings r = readBoth(text);
        // The direct pass has to finish these texts itself. Blanks around tokens, a repeated name,
        // a raw \xFF byte and trailing line breaks are no reason for it to answer Unsure.
        EXPECT_EQ(r.scan, JsonScanResult::Read);
        EXPECT_TRUE(r.read);
        EXPECT_EQ(r.scanned, r.events);
    }
}

// Unsure says nothing about validity: the first six texts are JSON with escapes, exponents, a
// 41-digit number or deep nesting, the rest are broken. Texts with a zero byte are built with an
// explicit length, because a plain literal would end at that byte.
TEST(JsonScan, OtherTextIsLeftToTheGeneralReader) {
    struct Case {
        std::string text;
        bool json;  // whether the general reader takes it
    };
    // A hundred levels are more than the direct pass follows, yet the general reader takes them.
    std::string deep = std::string(100, '[') + std::string(100, ']');
    for (const auto& c : {Case{R"(["a\"b"])", true},
                          Case{R"({"\u0041":1})", true},
                          Case{"[1e5]", true},
                          Case{"[2E-3]", true},
                          Case{"[12345678901234567890123456789012345678901]", true},
                          Case{deep, true},
                          Case{"", false},
                          Case{"  ", false},
                          Case{"[01]", false},
                          Case{"[1.]", false},
                          Case{"[.5]", false},
                          Case{"[-]", false},
                          Case{"[+1]", false},
                          Case{"[1,]", false},
                          Case{R"({"a":1,})", false},
                          Case{R"({"a" 1})", false},
                          Case{"{1:2}", false},
                          Case{"[nul]", false},
                          Case{"[truth]", false},
                          Case{"[1]x", false},
                          Case{"[1][2]", false},
                          Case{std::string("[1]\0", 4), false},
                          Case{std::string("[\"a\0\"]", 6), false},
                          Case{"[\"a\tb\"]", false},
                          Case{"[\"open", false},
                          Case{"[1 2]", false},
                          Case{"[0x1]", false},
                          Case{"{\"a\":1", false}}) {
        SCOPED_TRACE(c.text);
        Readings r = readBoth(c.text);
        EXPECT_EQ(r.scan, JsonScanResult::Unsure);
        EXPECT_EQ(r.read, c.json);
    }
}

TEST(JsonScan, AStoppingHandlerStopsBothReadersAtTheSameEvent) {
    // The text gives 22 events, so each budget runs out before its end. A budget of 1 stops at the
    // opening brace, 5 at the outer bracket of notes, 12 at the number 4 and 20 at the key z.
    for (int budget : {1, 2, 5, 12, 20}) {
        Readings r = readBoth(R"({"song":{"notes":[[1,2,3.5],[4,5,6]],"x":"y"},"z":null})", budget);
        EXPECT_EQ(r.scan, JsonScanResult::Stopped) << budget;
        EXPECT_FALSE(r.read) << budget;
        EXPECT_EQ(r.scanned, r.events) << budget;
    }
}

// Damaged charts: whatever the direct pass reads, the general reader reads the same way, and the
// direct pass never takes a text the general reader refuses.
TEST(JsonScan, DamagedTextNeverReadsDifferently) {
    uint32_t state = 11;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after a short period, so they are dropped before
        // the callers take remainders.
        return state >> 8;
    };
    // Of the plain shape, so that most small damage leaves it plain.
    const std::string sample =
        R"({"song":{"song":"Bop","bpm":150.5,"notes":[{"sectionNotes":[[0,1,0],[93.75,2,187.5],[-0.0,3,100]],"mustHitSection":true},)"
        R"({"sectionNotes":[],"bpm":-12.125,"changeBPM":false}],"speed":2,"empty":{},"list":[null,false,"a b",[]]}})";
    int taken = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text = sample;
        // Erasing or truncating can leave nothing, and the empty check then ends the edits before
        // next() % text.size() would divide by zero.
        for (int edits = 1 + static_cast<int>(next() % 3); edits > 0 && !text.empty(); --edits) {
            size_t at = next() % text.size();
            switch (next() % 4) {
                case 0:
                    // The divisor equals the number of characters in the literal, 29 here and 12
                    // in the insertion below. It must change together with the list.
                    text[at] = "{}[]\",:.-+0123456789eE ntf\\\x01\xC3"[next() % 29];
                    break;
                case 1:
                    text.erase(at, 1 + next() % 3);
                    break;
                case 2:
                    text.insert(at, 1, "{}[]\",:.-0 e"[next() % 12]);
                    break;
                default:
                    // Since at is below the size, this cuts off at least one character; at 0
                    // leaves an empty text.
                    text.resize(at);
                    break;
            }
        }
        Readings r = readBoth(text);
        if (r.scan == JsonScanResult::Read) {
            ++taken;
            ASSERT_TRUE(r.read) << text;
            ASSERT_EQ(r.scanned, r.events) << text;
        }
        if (!r.read) {
            ++refused;
            ASSERT_NE(r.scan, JsonScanResult::Read) << text;
        }
    }
    // Both counts need a floor, or the loop could pass without having compared a reading or met a
    // refusal.
    EXPECT_GT(taken, 100);
    EXPECT_GT(refused, 100);
}

TEST(JsonNumberReading, EdgeTokensMatchTheCorrectlyRoundedReading) {
    // 2147483647 is the last integer and 2147483648 already a float. Above 2^53 doubles lie 2
    // apart, so 9007199254740993 is halfway and goes to 9007199254740992, while
    // 9007199254740993.001 goes up to 9007199254740994. Just above 2^52 they lie 1 apart, so
    // 4503599627370497.5 becomes 4503599627370498.
    for (const char* token : {"0", "-0", "7", "-7", "2147483647", "2147483648", "-2147483648", "-2147483649", "9999999999", "10000000000",
                              "0.0", "-0.0", "0.1", "0.30000000000000004", "133.33333333333334", "2866.6666666666665", "9007199254740992.5",
                              "9007199254740993", "900719925474099.3", "9007199254740991.0",
                              // halfway between two doubles: ties go to the even one
                              "9007199254740993.0", "9007199254740995.0", "4503599627370496.5", "4503599627370497.5",
                              "-4503599627370497.50", "9007199254740993.001", "9007199254740992.999",
                              // 19 digits whose quotient, to 64 bits, rounds onto such a halfway point
                              "890861.3100000001141", "533432.4200000001001", "-770684.9100000000908", "0.0000000000000000000001",
                              "0.00000000000000000000001", "1234567890123456789", "12345678901234567890", "1.7976931348623157",
                              "4.9406564584124654", "1e3", "-1.5E-3", "123456789012345678901234567890"})
        expectSameNumber(token);
}

TEST(JsonNumberReading, GeneratedDecimalsMatchTheCorrectlyRoundedReading) {
    uint32_t state = 2024;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return (state >> 8) & 0xFFFFFF;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string token = next() % 2 ? "-" : "";
        // Up to 24 digits go beyond what a 64-bit integer can hold. A point of 0 or of digits is
        // never reached in the loop below, which yields a token without a fraction.
        int digits = 1 + static_cast<int>(next() % 24), point = static_cast<int>(next() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0) token += '.';
            // JSON allows no leading zero, so the first digit is 1 to 9 unless it stands alone
            // before the point or is the whole number. Four digits with point 2 may give 40.07,
            // and with point 1 also 0.407.
            token += static_cast<char>('0' + (d == 0 && digits > 1 && point != 1 ? 1 + next() % 9 : next() % 10));
        }
        expectSameNumber(token);
        // Stops at the first mismatch, as the assertion in the helper does not end this loop.
        if (HasFatalFailure()) return;
    }
    // The numbers the chart editor writes: times and lengths of thirds and quarters of steps.
    for (int i = 0; i < 50000; ++i) {
        // With the smallest divisor, 60, a step is 60000 / 60 / 4 = 250, and a third of it is
        // 83.33 recurring. Such values have no exact decimal, so the formats below print different
        // tokens for nearly the same number.
        double value = (next() % 100000) * (60000.0 / (60 + next() % 240) / 4) / (1 + next() % 4);
        char text[40];
        for (const char* format : {"%.15g", "%.16g", "%.17g", "%.3f"}) {
            std::snprintf(text, sizeof text, format, value);
            expectSameNumber(text);
        }
        if (HasFatalFailure()) return;
    }
}
