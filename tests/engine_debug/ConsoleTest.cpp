// The console's commands and its listings: one trailing ";" dropped, names bound to objects and
// functions, field access through the objects' accessors, the fields of a value sorted, and a
// tracker profile's text.
#include <gtest/gtest.h>

#include "engine/system/debug/console/ConsoleUtil.h"
#include "engine/system/debug/watch/Tracker.h"
#include "engine/system/debug/watch/TrackerProfile.h"
#include "runtime/Failure.h"

using namespace zazovu::system::debug::console;

namespace {

// A class as the listing example has it.
class Listed : public rt::Object {
    RT_CLASS(Listed)
public:
    // The leading underscore makes this the field that a listing has to move behind the others.
    rt::Int _x = 0;
    rt::Float alpha = 1;
    // The capital tells the two sort orders apart: by character code "Beta" would come before
    // "alpha", while the listing is expected to ignore case and give alpha, Beta, gamma.
    bool Beta = false;
    rt::Int gammaValue = 0;
    // Counts the runs of set_gamma, so a test can tell an assignment through the setter from a
    // direct write. Neither this counter nor gammaValue is registered below, so they stay out of
    // the listing.
    rt::Int setterCalls = 0;
    rt::Int get_gamma() { return gammaValue; }
    rt::Int set_gamma(rt::Int value) {
        ++setterCalls;
        return gammaValue = value;
    }
    rt::Float get_alpha() { return alpha; }
};

}  // namespace

RT_REGISTER(Listed, "consoletest.Listed", rt::Object) {
    RT_FIELD(c, _x);
    RT_FIELD(c, alpha);
    RT_FIELD(c, Beta);
    // There is no member called gamma: its value lives in gammaValue and is reached through
    // get_gamma and set_gamma.
    RT_COMPUTED(c, gamma);
    RT_METHOD(c, get_gamma);
    RT_METHOD(c, set_gamma);
    // An accessor beside the plain field alpha gives the listing two sources for one name, which
    // must still appear once.
    RT_METHOD(c, get_alpha);
}

namespace {

struct Console : ::testing::Test {
    void SetUp() override { ConsoleUtil::init(); }
    void TearDown() override {
        // The parser and interpreter are static, so dropping them here keeps names bound in one
        // test from being seen in the next.
        ConsoleUtil::parser = nullptr;
        ConsoleUtil::interp = nullptr;
    }
};

}  // namespace

TEST_F(Console, OneTrailingSemicolonIsDropped) {
    // Goes to the parser directly, without parseCommand's trimming, and compares whole syntax
    // trees by their dumps.
    auto parsed = [](const std::string& text) { return ConsoleUtil::parser->parseString(text)->dump(); };
    EXPECT_EQ(ConsoleUtil::parseCommand("x;")->dump(), parsed("x"));
    EXPECT_EQ(ConsoleUtil::parseCommand("x;;")->dump(), parsed("x;"));
    // Without this the line above would prove little: it shows that a semicolon left in the text
    // does change the tree.
    EXPECT_NE(parsed("x;"), parsed("x"));
    EXPECT_THROW(ConsoleUtil::parseCommand("x +"), rt::Failure);
}

TEST_F(Console, NamesAreBoundToObjectsAndFunctions) {
    auto game = rt::make<Listed>();
    ConsoleUtil::registerObject("game", game);
    EXPECT_EQ(ConsoleUtil::runCommand("game").object(), game);
    ConsoleUtil::registerObject("five", 5);
    EXPECT_THROW(ConsoleUtil::runCommand("five"), rt::Failure) << "a number is no object: left unbound";
    ConsoleUtil::registerObject("nothing", rt::Dynamic());
    // Null is bound, unlike the number above, so looking the name up gives null instead of a
    // failure.
    EXPECT_TRUE(ConsoleUtil::runCommand("nothing").isNull());
    std::vector<rt::Int> calls;
    ConsoleUtil::registerFunction("f", rt::Dynamic::function([&](const std::vector<rt::Dynamic>& a) {
                                      calls.push_back(a.at(0).asInt());
                                      return rt::Dynamic(a.at(0).asInt() * 10);
                                  }));
    EXPECT_EQ(ConsoleUtil::runCommand("f(2)").asInt(), 20);
    EXPECT_EQ(calls, std::vector<rt::Int>{2});
    ConsoleUtil::registerFunction("g", 3);
    // The 3 was not bound because it is no function, so the failure comes when the name is looked
    // up.
    EXPECT_THROW(ConsoleUtil::runCommand("g"), rt::Failure);

    // Names a command declares come first in the list of names in scope.
    ConsoleUtil::runCommand("var local:Int = 1 + 2 * 3");
    // 7 shows that multiplication binds tighter; working from left to right would give 9. It also
    // shows that a variable declared by one command lives on into the next.
    EXPECT_EQ(ConsoleUtil::runCommand("local").asInt(), 7);
    // The rejected names "five" and "g" are absent, and the bound ones keep the order of their
    // registration.
    EXPECT_EQ(*ConsoleUtil::interp->getGlobals(), (std::vector<std::string>{"local", "game", "nothing", "f"}));
}

TEST_F(Console, FieldsGoThroughTheirAccessorsAndNullHasNone) {
    auto game = rt::make<Listed>();
    ConsoleUtil::registerObject("game", game);
    ConsoleUtil::registerObject("nothing", rt::Dynamic());
    ConsoleUtil::runCommand("game.gamma = 4");
    EXPECT_EQ(game->gammaValue, 4);
    EXPECT_EQ(game->setterCalls, 1) << "the setter ran";
    // Reads the computed gamma (4) and the plain field _x (0) in one expression.
    EXPECT_EQ(ConsoleUtil::runCommand("game.gamma + game._x").asInt(), 4);
    try {
        ConsoleUtil::runCommand("nothing.x");
        // This records a failure without throwing, so the catch below is entered only by the
        // interpreter's own failure.
        ADD_FAILURE() << "no failure";
    } catch (const rt::Failure& failure) {
        EXPECT_EQ(failure.value().field("error").toString(), "EInvalidAccess");
        EXPECT_EQ(failure.value().field("field").toString(), "x");
    }
    EXPECT_THROW(ConsoleUtil::runCommand("nothing.y = 1"), rt::Failure);
    EXPECT_EQ(ConsoleUtil::runCommand("{a: [1, 'two']}.a[1]").toString(), "two");
}

TEST_F(Console, FieldListingsNameEachPropertyOnceAndPutUnderscoresLast) {
    // The accessors get_gamma, set_gamma and get_alpha do not show up as names of their own; they
    // fold into gamma and alpha.
    EXPECT_EQ(ConsoleUtil::getFields(rt::Dynamic(std::static_pointer_cast<rt::Object>(rt::make<Listed>()))),
              (std::vector<std::string>{"alpha", "Beta", "gamma", "_x"}));
    // The two groups are sorted separately: "c" and "A" become A, c, and then "_b" and "_a" become
    // _a, _b.
    EXPECT_EQ(ConsoleUtil::sortFields({"_b", "c", "A", "_a"}), (std::vector<std::string>{"A", "c", "_a", "_b"}));
    EXPECT_TRUE(ConsoleUtil::getFields(5).empty());
    EXPECT_TRUE(ConsoleUtil::getFields(true).empty());
    auto cls = rt::ClassInfo::byName("zazovu.system.debug.console.ConsoleUtil");
    // Asserted rather than expected, because the lines below dereference it.
    ASSERT_TRUE(cls);
    EXPECT_FALSE(cls->findStatic("runCommand")) << "commands are not run from outside";
    EXPECT_FALSE(cls->findStatic("runExpr"));
}

TEST(TrackerProfile, ItsTextNamesTheVariablesAndExtensions) {
    auto profile = rt::make<zazovu::system::debug::watch::TrackerProfile>(&Listed::staticClass(), rt::newList<std::string>({"x", "y"}),
                                                                          std::make_shared<rt::Array>());
    EXPECT_EQ(profile->toString(), "(variables: [x,y] | extensions: [])");
    EXPECT_TRUE(profile->getFieldByName("unknown").isNull());
}
