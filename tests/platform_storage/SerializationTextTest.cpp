/*
 * Pins down the serialization text format from both sides: what Serializer writes for each kind of
 * value, and what Unserializer accepts, repairs or refuses. Expected texts are compared character
 * by character, because saved data has to stay readable. The types in serialtest stand for an
 * enum, a class written by its fields and a class that writes itself. Classes and enums are read
 * only after they were allowed by name, and that list is shared by the whole process, so the test
 * that fills it also clears it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/CustomSerializable.h"
#include "runtime/Failure.h"
#include "runtime/Reflect.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"
#include "tests/support/Failures.h"

using namespace rt;

namespace serialtest {

enum class Mode { Easy, Hard };

class Score : public Object {
    RT_CLASS(Score)
public:
    Int points = 0;
    std::string song;
    // Counts how many instances were set up, so a test can prove that refused text made none.
    static inline Int created = 0;
    void construct() { ++created; }
};

// Writes itself as one integer.
class Packed : public Object, public CustomSerializable {
    RT_CLASS(Packed)
public:
    Int value = 0;
    // Packed puts only the bare number between its class name and the closing g, so 9 becomes
    // "Cy17:serialtest.Packedi9g".
    void customSerialize(Serializer& writer) override { writer.serialize(value); }
    // Has to take exactly the one value that customSerialize wrote, since the reader expects the
    // closing g right after it.
    void customUnserialize(Unserializer& reader) override { value = reader.unserialize().asInt(); }
};

}  // namespace serialtest

// The names stand in the order of the enumerators, because the index form relies on the position:
// Hard is 1.
RT_ENUM(serialtest::Mode, "serialtest.Mode", "Easy", "Hard")
RT_REGISTER_ENUM(serialtest::Mode)
RT_REGISTER(serialtest::Score, "serialtest.Score", rt::Object) {
    // Fields are written in the order they are registered here, points before song.
    c.field("points", &serialtest::Score::points);
    c.field("song", &serialtest::Score::song);
}
// The field is registered, but the class's own writer is used for the text, so the name "value"
// does not appear there.
RT_REGISTER(serialtest::Packed, "serialtest.Packed", rt::Object) { c.field("value", &serialtest::Packed::value); }

namespace {

// Gives the message with which reading the text fails, so that tables can compare it as a plain
// string.
std::string failureText(const std::string& text) {
    return testsupport::failureOf([&] { Unserializer::run(text); });
}

Dynamic stringMap(std::initializer_list<std::pair<std::string, Dynamic>> entries) {
    auto m = std::make_shared<StringMap>();
    for (auto& [k, v] : entries) m->set(k, v);
    return Dynamic(m);
}

// Deep structural comparison for round trips (Dynamic's == compares containers by identity).
bool sameTree(const Dynamic& a, const Dynamic& b) {
    // Different kinds never match, even if their numbers are equal. The comparison follows
    // containers without remembering where it has been, so it must not be given a value that
    // contains itself.
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Dynamic::Kind::Float:
            // NaN is not equal to itself, so two NaN values are matched explicitly.
            return (std::isnan(a.asFloat()) && std::isnan(b.asFloat())) || a.asFloat() == b.asFloat();
        case Dynamic::Kind::Array: {
            auto x = a.arr(), y = b.arr();
            if (x->size() != y->size()) return false;
            for (size_t i = 0; i < x->size(); ++i)
                if (!sameTree((*x)[i], (*y)[i])) return false;
            return true;
        }
        case Dynamic::Kind::Record: {
            auto& x = a.rec()->fields();
            auto& y = b.rec()->fields();
            if (x.size() != y.size()) return false;
            // Fields are compared by position, so the same fields in another order count as a
            // difference. The maps below follow the same rule.
            for (size_t i = 0; i < x.size(); ++i)
                if (x[i].first != y[i].first || !sameTree(x[i].second, y[i].second)) return false;
            return true;
        }
        case Dynamic::Kind::StringMap: {
            auto& x = a.stringMap()->entries();
            auto& y = b.stringMap()->entries();
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (x[i].first != y[i].first || !sameTree(x[i].second, y[i].second)) return false;
            return true;
        }
        case Dynamic::Kind::IntMap: {
            auto& x = a.intMap()->entries();
            auto& y = b.intMap()->entries();
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (x[i].first != y[i].first || !sameTree(x[i].second, y[i].second)) return false;
            return true;
        }
        case Dynamic::Kind::Bytes:
            // Compares the contents, as two blocks that were read separately are different
            // objects.
            return *a.bytes() == *b.bytes();
        case Dynamic::Kind::Date:
            return a.date()->time == b.date()->time;
        default:
            return a == b;
    }
}

}  // namespace

// A string is written as y, the length of its escaped text, a colon and that text. "a b:c" has
// five characters but becomes "a%20b%3Ac", so the length is 9. A string seen before is written as
// R and its number, counted from 0.
TEST(SerializerWrites, ValueTable) {
    auto intMap = std::make_shared<IntMap>();
    // The keys are set as 3 and then -1 and are expected in that order, not sorted.
    intMap->set(3, "x");
    intMap->set(-1, true);
    auto date = std::make_shared<Date>();
    date->time = 1700000000000.0;
    struct Case {
        const char* what;
        Dynamic value;
        std::string text;
    };
    // A float that is a whole number from 0 to 255 takes the short integer form, so 255.0 gives
    // "i255" while 256.0 gives "d256" and -2.0 gives "d-2". Negative zero becomes z and loses its
    // sign. Other floats keep 15 significant digits, so 0.1 + 0.2 is written as 0.3. Several nulls
    // in a row within an array shrink to u and their count, but a single one stays n.
    std::vector<Case> cases = {
        {"record with int", Dynamic::record({{"volume", 1}, {"mute", false}}), "oy6:volumei1y4:mutefg"},
        {"record with float 1.0", Dynamic::record({{"volume", Dynamic::strictFloat(1.0)}, {"mute", false}}), "oy6:volumei1y4:mutefg"},
        {"record with 0.5", Dynamic::record({{"volume", 0.5}, {"mute", false}}), "oy6:volumed0.5y4:mutefg"},
        {"null", Dynamic(), "n"},
        {"true", true, "t"},
        {"zero", 0, "z"},
        {"negative int", -42, "i-42"},
        {"255.0", Dynamic::strictFloat(255.0), "i255"},
        {"256.0", 256.0, "d256"},
        {"-2.0", -2.0, "d-2"},
        {"-0.0", Dynamic::strictFloat(-0.0), "z"},
        {"0.1", 0.1, "d0.1"},
        {"1/3", 1.0 / 3.0, "d0.333333333333333"},
        {"0.1 + 0.2", 0.1 + 0.2, "d0.3"},
        {"1e20", 1e20, "d1e+20"},
        {"NaN", std::nan(""), "k"},
        {"+inf", std::numeric_limits<double>::infinity(), "p"},
        {"-inf", -std::numeric_limits<double>::infinity(), "m"},
        {"null runs", Dynamic::array({1, nullptr, nullptr, nullptr, 2, nullptr}), "ai1u3i2nh"},
        {"repeated string", Dynamic::array({"ab", "ab"}), "ay2:abR0h"},
        {"escapes", "a b:c", "y9:a%20b%3Ac"},
        {"unreserved marks", "!'()*-._~", "y11:!'()*-._%7E"},
        {"two-byte character", "\xC3\xA9", "y6:%C3%A9"},
        {"field name reuses string", Dynamic::record({{"k", "k"}}), "oy1:kR0g"},
        {"string map", stringMap({{"week1", 3}, {"week2", nullptr}}), "by5:week1i3y5:week2nh"},
        {"int map", Dynamic(intMap), "q:3y1:x:-1th"},
        {"date", Dynamic(date), "v1700000000000"},
        {"bytes, three", Dynamic(std::make_shared<Bytes>(Bytes{'M', 'a', 'n'})), "s4:TWFu"},
        {"bytes, two", Dynamic(std::make_shared<Bytes>(Bytes{0xFF, 0xFE})), "s3:::4"},
        {"bytes, one", Dynamic(std::make_shared<Bytes>(Bytes{0xFB})), "s2:%w"},
        {"enum by name", toDynamic(serialtest::Mode::Hard), "wy15:serialtest.Modey4:Hard:0"},
    };
    for (auto& c : cases) EXPECT_EQ(Serializer::run(c.value), c.text) << c.what;
}

TEST(SerializerWrites, EnumByIndexAndClassValues) {
    Serializer writer;
    // Switches from the form w, which holds the constructor's name, to j, which holds its index;
    // here Hard becomes 1.
    writer.useEnumIndex = true;
    writer.serialize(toDynamic(serialtest::Mode::Hard));
    EXPECT_EQ(writer.toString(), "jy15:serialtest.Mode:1:0");
    EXPECT_EQ(Serializer::run(Dynamic(&serialtest::Score::staticClass())), "Ay16:serialtest.Score");
}

TEST(SerializerWrites, InstancesByFieldsOrCustomWriter) {
    auto score = make<serialtest::Score>();
    score->points = 7;
    score->song = "bopeebo";
    // The lowercase c form lists field names and values up to g.
    EXPECT_EQ(Serializer::run(Dynamic(score)), "cy16:serialtest.Scorey6:pointsi7y4:songy7:bopeebog");
    auto packed = make<serialtest::Packed>();
    packed->value = 9;
    // The uppercase C form has no field names, as the object decides its own content.
    EXPECT_EQ(Serializer::run(Dynamic(packed)), "Cy17:serialtest.Packedi9g");
}

TEST(SerializerWrites, ReferenceCacheWritesRepeatedObjectsOnce) {
    Dynamic shared = Dynamic::array({1});
    Dynamic outer = Dynamic::array({shared, shared});
    Serializer writer;
    // Has to be set before writing. Without it a shared object is written out again in each place
    // where it occurs.
    writer.useCache = true;
    writer.serialize(outer);
    // Objects are numbered as they are opened: the outer array is 0 and the inner one is 1, so its
    // second appearance is written as r1.
    EXPECT_EQ(writer.toString(), "aai1hr1h");
    Dynamic back = Unserializer::run(writer.toString());
    // Reading brings back one shared array and not two equal ones.
    EXPECT_EQ(back.at(0).identity(), back.at(1).identity());
}

TEST(SerializerWrites, RefusesFunctionsAndEndlessNesting) {
    try {
        // The function sits inside a record, so the refusal must also work below the top level.
        Serializer::run(Dynamic::record({{"f", Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); })}}));
        FAIL() << "a function was written";
    } catch (const Failure& f) {
        EXPECT_EQ(f.message(), "Cannot serialize function");
    }
    // A record holding itself, without the reference cache, would recurse for ever.
    auto loop = std::make_shared<Record>();
    // The record now holds a shared pointer to itself, which would keep it alive for ever.
    loop->set("self", Dynamic(loop));
    EXPECT_THROW(Serializer::run(Dynamic(loop)), TextFailure);
    loop->remove("self");  // break the cycle so the record is freed
}

// The reader is lenient with numbers and escapes. "i" without digits is 0, "d" without digits is
// NaN, and "d3.5.1" stops at the second point. A plus sign is a space, an escape cut short stays
// as it is, "%zz" gives a zero byte, and each raw byte outside ASCII becomes a question mark.
TEST(UnserializerReads, ValueTable) {
    struct Case {
        const char* text;
        Dynamic expected;
    };
    std::vector<Case> cases = {
        {"n", Dynamic()},
        {"t", true},
        {"z", 0},
        {"i-17", -17},
        {"i", 0},
        {"d0.5", 0.5},
        {"d1e+20", 1e20},
        {"d", Dynamic::strictFloat(std::nan(""))},
        {"d-", Dynamic::strictFloat(std::nan(""))},
        {"d3.5.1", 3.5},
        {"y9:a%20b%3Ac", "a b:c"},
        {"y3:a+b", "a b"},
        {"y3:%4a", "J"},
        {"y2:%4", "%4"},
        {"y3:%zz", std::string(1, '\0')},
        {"y6:%C3%A9", "\xC3\xA9"},
        {"y2:\xC3\xA9", "??"},
        {"k", Dynamic::strictFloat(std::nan(""))},
        {"p", Dynamic::strictFloat(std::numeric_limits<double>::infinity())},
    };
    // sameTree is used because the table expects NaN, which would not compare equal otherwise.
    for (auto& c : cases)
        EXPECT_TRUE(sameTree(Unserializer::run(c.text), c.expected)) << c.text << " gave " << Unserializer::run(c.text).toString();
}

TEST(UnserializerReads, ContainersAndBlocks) {
    Dynamic a = Unserializer::run("ai1u3i2nh");
    EXPECT_TRUE(sameTree(a, Dynamic::array({1, nullptr, nullptr, nullptr, 2, nullptr})));
    // R0 stands for the first string read, "week1", so the same key occurs twice in this map.
    Dynamic b = Unserializer::run("by5:week1i3R0y1:xh");
    ASSERT_TRUE(b.stringMap());
    EXPECT_EQ(b.stringMap()->size(), 1u);  // the repeated key replaced the value
    EXPECT_EQ(b.stringMap()->get("week1"), Dynamic("x"));
    Dynamic q = Unserializer::run("q:3y1:x:-1th");
    ASSERT_TRUE(q.intMap());
    EXPECT_EQ(q.intMap()->get(3), Dynamic("x"));
    EXPECT_EQ(q.intMap()->get(-1), Dynamic(true));
    // The list form l is read as an ordinary array.
    Dynamic l = Unserializer::run("li1i2h");
    EXPECT_TRUE(sameTree(l, Dynamic::array({1, 2})));
    // Both keys are empty records, alike in content but separate objects.
    Dynamic m = Unserializer::run("Mogi5ogi6h");
    ASSERT_TRUE(m.objectMap());
    EXPECT_EQ(m.objectMap()->size(), 2u);  // two records: two keys by identity
    struct Block {
        const char* text;
        Bytes bytes;
    };
    // Each character carries six bits, and % and : are the last two of the 64. The bytes FF FE
    // split into 63, 63 and 56, which gives "::4". In "TWFuT" the fifth character has too few bits
    // for another byte and is dropped. Characters outside the alphabet count as 0, so "!!" gives
    // one zero byte.
    for (auto& c : {Block{"s4:TWFu", {'M', 'a', 'n'}}, Block{"s3:::4", {0xFF, 0xFE}}, Block{"s2:%w", {0xFB}},
                    Block{"s5:TWFuT", {'M', 'a', 'n'}}, Block{"s0:", {}}, Block{"s2:!!", {0}}})
        EXPECT_EQ(*Unserializer::run(c.text).bytes(), c.bytes) << c.text;
    EXPECT_EQ(Unserializer::run("v1700000000000").date()->time, 1700000000000.0);
    // The date text names no time zone, so only a loose lower bound is checked; the moment lies
    // near 1.578e12 milliseconds.
    EXPECT_GT(Unserializer::run("v2020-01-02 03:04:05").date()->time, 1.5e12);
}

// The messages are compared in full, with the position where there is one.
TEST(UnserializerReads, ErrorTexts) {
    struct Case {
        const char* text;
        const char* error;
    };
    // In "ay1:aR1h" only string 0 exists, so R1 points past the table. "ai1" ends inside an array,
    // and the missing character is reported at position 3 with nothing in its place. The classes
    // and enums named here are registered, but registration alone does not let the reader resolve
    // them. In "Aar0h" and "xar0h" an array that holds itself stands where a name or a raised
    // value belongs.
    std::vector<Case> cases = {
        {"y5:abc", "Invalid string length"},
        {"y3abc", "Invalid string length"},
        {"y-1:a", "Invalid string length"},
        {"R0", "Invalid string reference"},
        {"ay1:aR1h", "Invalid string reference"},
        {"r5", "Invalid reference"},
        {"X", "Invalid char X at position 0"},
        {"", "Invalid char  at position 0"},
        {"ai1", "Invalid char  at position 3"},
        {"oi1i2g", "Invalid object key"},
        {"oy1:ai1", "Invalid object"},
        {"q:1i1x", "Invalid IntMap format"},
        {"q:1i1", "Invalid IntMap format"},
        {"s5:TWFu", "Invalid bytes length"},
        {"s4TWFu", "Invalid bytes length"},
        {"cy16:serialtest.Scoreg", "Class not found serialtest.Score"},
        {"Cy17:serialtest.Packedi9g", "Class not found serialtest.Packed"},
        {"Ay16:serialtest.Score", "Class not found serialtest.Score"},
        {"wy15:serialtest.Modey4:Hard:0", "Enum not found serialtest.Mode"},
        {"jy15:serialtest.Mode:1:0", "Enum not found serialtest.Mode"},
        {"By15:serialtest.Mode", "Enum not found serialtest.Mode"},
        {"xy4:boom", "boom"},
        {"v2020-01-02 03:04", "Invalid date format : 2020-01-02 03:04"},
        {"v2020-0x-02 03:04:05", "Invalid date format : 2020-0x-02 03:04:05"},
        {"Aar0h", "Invalid class name"},
        {"xar0h", "Invalid raised value at position 0"},
        {"ci5g", "Invalid class name"},
        {"wnz:0", "Invalid enum name"},
        {"bi1i2h", "Invalid StringMap key"},
    };
    for (auto& c : cases) EXPECT_EQ(failureText(c.text), c.error) << c.text;
}

TEST(UnserializerReads, DefaultResolverMakesNoInstanceUntilAllowed) {
    // The counter is shared by all tests in the process, so the check compares it with its value
    // at this point and not with zero.
    Int before = serialtest::Score::created;
    // The class must be refused before an instance is made, not after its fields were read.
    EXPECT_EQ(failureText("cy16:serialtest.Scorey6:pointsi7g"), "Class not found serialtest.Score");
    EXPECT_EQ(serialtest::Score::created, before);

    // Each name is allowed on its own, classes and enums through separate calls.
    Unserializer::allowClass("serialtest.Score");
    Unserializer::allowClass("serialtest.Packed");
    Unserializer::allowEnum("serialtest.Mode");
    auto score = Unserializer::run("cy16:serialtest.Scorey6:pointsi7y4:songy7:bopeebog").as<serialtest::Score>();
    ASSERT_TRUE(score);
    EXPECT_EQ(score->points, 7);
    EXPECT_EQ(score->song, "bopeebo");
    auto packed = Unserializer::run("Cy17:serialtest.Packedi9g").as<serialtest::Packed>();
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->value, 9);
    // Packed takes the first i9 and the reader then expects g, but finds a second number.
    EXPECT_EQ(failureText("Cy17:serialtest.Packedi9i9g"), "Invalid custom data");
    EXPECT_EQ(Unserializer::run("wy15:serialtest.Modey4:Hard:0"), toDynamic(serialtest::Mode::Hard));
    EXPECT_EQ(Unserializer::run("jy15:serialtest.Mode:0:0"), toDynamic(serialtest::Mode::Easy));
    // The enum has two constructors, so only the indexes 0 and 1 exist.
    EXPECT_EQ(failureText("jy15:serialtest.Mode:5:0"), "Unknown enum index serialtest.Mode@5");
    EXPECT_EQ(failureText("wy15:serialtest.Modey4:Hard0"), "Invalid enum format");
    EXPECT_EQ(Unserializer::run("Ay16:serialtest.Score").classValue(), &serialtest::Score::staticClass());
    // Empties the shared list, so that tests which expect "not found" also hold when they run
    // after this one.
    Unserializer::clearAllowed();
    EXPECT_EQ(failureText("Ay16:serialtest.Score"), "Class not found serialtest.Score");
}

// Short texts can ask for a great deal of stack or memory, so the reader limits both nesting and
// null runs.
TEST(UnserializerReads, RefusesDeepNestingAndHugeNullRuns) {
    // Each a opens another array inside the last one, and without a limit the recursion would go
    // 100000 levels deep.
    std::string deep(100000, 'a');
    EXPECT_NE(failureText(deep).find("Invalid nesting"), std::string::npos);
    // One level below the limit must still work, with an h to close every a.
    std::string fine(Unserializer::MAX_DEPTH - 1, 'a');
    fine += std::string(Unserializer::MAX_DEPTH - 1, 'h');
    EXPECT_NO_THROW(Unserializer::run(fine));
    // Thirteen characters would otherwise ask for two thousand million entries.
    EXPECT_NE(failureText("au2000000000h").find("Invalid null run"), std::string::npos);
    // A negative run adds nothing, so only the 1 is left in the array.
    EXPECT_EQ(Unserializer::run("au-5i1h").arr()->size(), 1u);
}

// Puts a record shaped like saved data through writing, reading and writing again.
TEST(SerializationText, SaveLikeRecordRoundTrips) {
    auto scores = std::make_shared<StringMap>();
    scores->set("bopeebo-hard", 123456);
    scores->set("fresh", 0);
    Dynamic save = Dynamic::record({
        {"volume", 0.7},
        {"mute", false},
        {"weekUnlocked", Dynamic::array({true, true, false, nullptr, nullptr})},
        {"songScores", Dynamic(scores)},
        {"offset", -12.25},
        {"keys", Dynamic::array({"LEFT", "DOWN", "UP", "RIGHT", "LEFT"})},
        {"nested",
         Dynamic::record(
             {{"a b", Dynamic::array({Dynamic::array({1, 2}), Dynamic::array({})})}, {"big", 1e300}, {"text", "h\xC3\xA9llo, w%rld"}})},
    });
    std::string text = Serializer::run(save);
    Dynamic back = Unserializer::run(text);
    // Holds because each float here comes back unchanged from its 15 digits; a value such as 0.1 +
    // 0.2 would not.
    EXPECT_TRUE(sameTree(save, back)) << text;
    // A second pass gives identical text, so loading and saving again does not alter the data.
    EXPECT_EQ(Serializer::run(back), text);
}

TEST(UnserializerReads, ReferencesMayMakeCyclesThatDiscardFrees) {
    // The array gets number 0 before its elements are read, so r0 inside it points to the array
    // itself.
    Dynamic self = Unserializer::run("ar0h");
    ASSERT_TRUE(self.arr());
    EXPECT_EQ(self.at(0).identity(), self.identity());
    // The record is object 0 and its list object 1, so the list holds both the record and itself.
    Dynamic record = Unserializer::run("oy4:selfr0y4:listar0r1hg");
    EXPECT_EQ(record.field("self").identity(), record.identity());
    // Freed here (the sanitizer build's leak check would see a cycle left behind).
    Unserializer::discard(self);
    Unserializer::discard(record);
    // discard empties the container while this handle still holds it, and that is what breaks the
    // cycle.
    EXPECT_EQ(self.arr()->size(), 0u);
    // A read that fails part-way frees the cycle it had built.
    EXPECT_EQ(failureText("ar0"), "Invalid char  at position 3");
    EXPECT_EQ(failureText("oy1:ar0"), "Invalid object");
}

TEST(SerializerWrites, DatesThatAreNoNumberReadBackAndHugeTextsFail) {
    auto date = std::make_shared<Date>();
    date->time = std::nan("");
    // A date that is NaN is written as a bare v, so the "i1" after it is the next element, the
    // integer 1.
    EXPECT_EQ(Serializer::run(Dynamic::array({Dynamic(date), 1})), "avi1h");
    EXPECT_TRUE(std::isnan(Unserializer::run("avi1h").at(0).date()->time));
    date->time = -std::numeric_limits<double>::infinity();
    EXPECT_EQ(Unserializer::run(Serializer::run(Dynamic(date))).date()->time, -std::numeric_limits<double>::infinity());

    // Twenty arrays that each hold the one before twice: a short text, a value of a million leaves.
    std::string text = "aai1h";
    // The outer array is object 0 and "ai1h" is object 1. Array k refers twice to array k - 1, so
    // the last one, 21, stands for 2 to the power of 20, or 1048576, leaves.
    for (int k = 2; k <= 21; ++k) text += "ar" + std::to_string(k - 1) + "r" + std::to_string(k - 1) + "h";
    text += "h";
    Dynamic shared = Unserializer::run(text);
    // Element 20 of the outer array is object 21, and both its entries are object 20.
    EXPECT_EQ(shared.at(20).at(0).identity(), shared.at(20).at(1).identity());
    size_t saved = Serializer::MAX_LENGTH;
    // The limit is a static value shared by every writer, so it is lowered only for this check and
    // restored below. The failure inside the block is not fatal, so that line is still reached.
    Serializer::MAX_LENGTH = 100000;
    try {
        Serializer::run(shared);
        ADD_FAILURE() << "a million leaves were written";
    } catch (const Failure& f) {
        EXPECT_EQ(f.message(), "Cannot serialize a value longer than 100000 characters");
    }
    Serializer::MAX_LENGTH = saved;
    Serializer withCache;
    withCache.useCache = true;
    // Each array is written once and then by number, so the text stays far below any limit that
    // the full expansion would reach.
    withCache.serialize(shared);
    EXPECT_EQ(withCache.toString(), text);  // the reference cache writes it as it was read
}
