// The trace call and the log and debugger front ends: traces print one line each on standard
// output unless the log redirects them, the log's calls do nothing, the five log styles, and
// the debugger settings that are kept but act on nothing, with its precision applied to debug
// strings.
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/system/debug/log/LogStyle.h"
#include "engine/system/frontEnds/BitmapLogFrontEnd.h"
#include "engine/system/frontEnds/ConsoleFrontEnd.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/LogFrontEnd.h"
#include "engine/system/frontEnds/WatchFrontEnd.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/log/Trace.h"
#include "runtime/Trace.h"

using zazovu::system::debug::log::LogStyle;
using zazovu::system::frontEnds::DebuggerFrontEnd;
using zazovu::system::frontEnds::LogFrontEnd;

namespace {
// Runs the body with standard output captured and returns exactly what it printed, line ends
// included.
std::string printed(const std::function<void()>& body) {
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
}
}  // namespace

TEST(Trace, OneLineWithThePlaceAndTheCustomParameters) {
    // The custom parameters follow the text, separated by commas. The method name "run" is passed
    // along but not printed.
    EXPECT_EQ(printed([] { rt::traceAt(std::string("a"), "X.cpp", 10, "run", {1, 2}); }), "X.cpp:10: a,1,2\n");
    EXPECT_EQ(printed([] { rt::traceAt(std::string("b"), "X.cpp", 11, "run", {}); }), "X.cpp:11: b\n");
    EXPECT_EQ(printed([] { rt::trace(std::string("a"), nullptr); }), "?? a\n");
    // The expected line number is taken from the same source line as the macro, so this statement
    // must not be split over two lines.
    EXPECT_EQ(printed([] { RT_TRACE(std::string("here")); }), std::string(__FILE_NAME__) + ":" + std::to_string(__LINE__) + ": here\n");
}

TEST(Trace, TheGamesOwnLinesNameTheFileAndLineThatTracedThem) {
    // The platform's line of text is a trace like any other: standard output, with its place.
    testing::internal::CaptureStdout();
    platform::log::trace("cannot read \"x\": gone");
    // The call stands on the line just above, hence the 1 taken off; a line put between the two
    // would break the comparison.
    const int line = __LINE__ - 1;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string(__FILE_NAME__) + ":" + std::to_string(line) + ": cannot read \"x\": gone\n");
    // A collector of texts gets the text alone, and putting back what it replaced prints again.
    std::vector<std::string> texts;
    // Setting a sink returns the one it replaces, which is kept to be put back. The new one refers
    // to the local texts, so it must be removed before the test ends.
    auto previous = platform::log::setTraceSink([&texts](const std::string& text) { texts.push_back(text); });
    // With the sink in place nothing reaches standard output. Both kinds of trace arrive there,
    // and the custom parameters are part of the text while the place is not.
    EXPECT_EQ(printed([] {
                  platform::log::trace("kept");
                  rt::traceAt(std::string("with"), "X.cpp", 4, "", {1, 2});
              }),
              "");
    platform::log::setTraceSink(previous);
    EXPECT_EQ(texts, (std::vector<std::string>{"kept", "with,1,2"}));
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // line begins with the file name.
    EXPECT_EQ(printed([] { platform::log::trace("back"); }).rfind(std::string(__FILE_NAME__) + ":", 0), 0u);
}

TEST(LogFrontEnd, RedirectionWrittenByNameSilencesEveryTrace) {
    auto log = rt::make<LogFrontEnd>();
    // Writing the field by name has to have the same effect as set_redirectTraces; storing the
    // flag alone would leave the traces printing.
    log->setFieldByName("redirectTraces", true);
    EXPECT_TRUE(log->redirectTraces);
    EXPECT_EQ(printed([] {
                  platform::log::trace("a platform line");
                  RT_TRACE(std::string("an engine line"), 1);
              }),
              "");
    log->setFieldByName("redirectTraces", false);
    // Only the end of the line is checked, because its start holds the file and line of the call.
    EXPECT_NE(printed([] { platform::log::trace("heard"); }).find(": heard\n"), std::string::npos);
}

TEST(LogFrontEnd, RedirectionSilencesTracesAndSwitchingItOffRestoresThem) {
    auto log = rt::make<LogFrontEnd>();
    EXPECT_FALSE(log->redirectTraces);
    log->set_redirectTraces(true);
    // The flag silences a direct traceAt call as well, including its custom parameters.
    EXPECT_EQ(printed([] { rt::traceAt(std::string("quiet"), "X.cpp", 1, "", {3}); }), "");
    log->set_redirectTraces(false);
    EXPECT_EQ(printed([] { rt::traceAt(std::string("loud"), "X.cpp", 2, "", {}); }), "X.cpp:2: loud\n");
    // Switched off while off, it still puts back the function it started with.
    rt::setTraceFunction([](const rt::Dynamic&, const rt::PosInfos*) {});
    // The function set just above prints nothing. The setter acts although the flag is already
    // false, and brings back the function that was there when the front end was made.
    log->set_redirectTraces(false);
    EXPECT_EQ(printed([] { rt::traceAt(std::string("again"), "X.cpp", 3, "", {}); }), "X.cpp:3: again\n");

    // A redirected front end gone, the trace call stays harmless.
    log->set_redirectTraces(true);
    // Drops the last reference while the redirection is still on. The next trace must neither fail
    // nor print, so the installed function cannot depend on the front end.
    log.reset();
    EXPECT_EQ(printed([] { rt::trace(std::string("after"), nullptr); }), "");
    // The trace function is shared by the whole process, so the silent one must not be left in
    // place for other tests.
    rt::setTraceFunction(nullptr);
}

TEST(LogFrontEnd, ItsCallsDoNothing) {
    auto log = rt::make<LogFrontEnd>();
    std::string out = printed([&] {
        log->add(std::string("a"));
        log->warn(std::string("w"));
        log->error(std::string("e"));
        log->notice(std::string("n"));
        log->advanced(std::string("x"), LogStyle::ERROR, true);
        log->clear();
        // The same calls again, looked up by name as a script would reach them. Each gets a single
        // argument, even advanced, which takes three in the direct call above.
        for (const char* name : {"add", "warn", "error", "notice", "advanced", "clear"})
            log->getFieldByName(name).fn()->call({std::string("text")});
    });
    EXPECT_EQ(out, "");
}

TEST(LogStyle, TheFiveStylesAndTheDefaults) {
    struct Case {
        rt::Ref<LogStyle> style;
        const char* prefix;
        const char* color;
        std::optional<std::string> sound;
        bool console;
    };
    // Only the warning and error styles have a sound, and the same two open the console.
    for (auto& c : {Case{LogStyle::NORMAL, "", "FFFFFF", std::nullopt, false},
                    Case{LogStyle::WARNING, "[WARNING] ", "D9F85C", "zazovu/sounds/beep", true},
                    Case{LogStyle::ERROR, "[ERROR] ", "FF8888", "zazovu/sounds/beep", true},
                    Case{LogStyle::NOTICE, "[NOTICE] ", "5CF878", std::nullopt, false},
                    Case{LogStyle::CONSOLE, "> ", "5A96FA", std::nullopt, false}}) {
        EXPECT_EQ(c.style->prefix, c.prefix);
        EXPECT_EQ(c.style->color, c.color) << c.prefix;
        EXPECT_EQ(c.style->size, 12) << c.prefix;
        // The three flags are checked as one, so a failure names the style but not which flag was
        // set.
        EXPECT_FALSE(c.style->bold || c.style->italic || c.style->underlined) << c.prefix;
        EXPECT_EQ(c.style->errorSound, c.sound) << c.prefix;
        EXPECT_EQ(c.style->openConsole, c.console) << c.prefix;
    }
    // Leaving out both prefix and colour gives the defaults, the same values as the normal style
    // has.
    auto plain = rt::make<LogStyle>(std::nullopt, std::nullopt);
    EXPECT_EQ(plain->prefix, "");
    EXPECT_EQ(plain->color, "FFFFFF");
    std::vector<std::string> names;
    plain->listFieldNames(names);
    // The comparison is ordered, so the names must also be listed in this sequence.
    EXPECT_EQ(names, (std::vector<std::string>{"prefix", "color", "size", "bold", "italic", "underlined", "errorSound", "openConsole"}));
}

TEST(DebuggerFrontEnd, KeepsItsSettingsAndActsOnNothing) {
    // The engine's shared front end, FlxG::debugger, is used further down and is separate from the
    // one made here.
    zazovu::FlxG::boot();
    auto debugger = rt::make<DebuggerFrontEnd>();
    EXPECT_EQ(debugger->precision, 3);
    EXPECT_EQ(*debugger->toggleKeys, (std::vector<rt::Int>{113, 192, 220}));
    int changes = 0;
    // One counter serves both signals, so the 0 expected below shows that neither setter sent its
    // signal although both values were stored.
    debugger->visibilityChanged->add([&] { ++changes; });
    debugger->drawDebugChanged->add([&] { ++changes; });
    debugger->set_visible(true);
    debugger->set_drawDebug(true);
    EXPECT_TRUE(debugger->visible);
    EXPECT_TRUE(debugger->drawDebug);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(debugger->addButton(0, nullptr, [] {}));
    // Removing a null button, which is what addButton gave back, must pass without a failure.
    debugger->removeButton(nullptr);
    debugger->setFieldByName("visible", false);
    EXPECT_FALSE(debugger->visible);

    // Its precision is the decimals of the engine's debug strings.
    using zazovu::util::LabelValuePair;
    // Builds the string anew on each call, so it picks up the precision in force at that moment:
    // 1.23456 becomes 1.235 with three decimals and 1.2 with one.
    auto text = [] { return zazovu::util::FlxStringUtil::getDebugString({LabelValuePair::weak("v", 1.23456)}); };
    EXPECT_EQ(text(), "(v: 1.235)");
    zazovu::FlxG::debugger->setFieldByName("precision", 1);
    EXPECT_EQ(text(), "(v: 1.2)");
    // Puts the shared front end back to its default of 3, since other tests in the process read
    // the same object.
    zazovu::FlxG::debugger->precision = 3;

    auto console = rt::make<zazovu::system::frontEnds::ConsoleFrontEnd>();
    EXPECT_TRUE(console->autoPause);
    EXPECT_TRUE(console->stepAfterCommand);
    // This call and the two below have no result to check; they only have to return without a
    // failure.
    console->registerObject("x", rt::Dynamic());
    rt::make<zazovu::system::frontEnds::WatchFrontEnd>()->addQuick("x", 1);
    rt::make<zazovu::system::frontEnds::BitmapLogFrontEnd>()->clearAt(0);
}
