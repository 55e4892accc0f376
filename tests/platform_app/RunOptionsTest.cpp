/*
 * Checks how command line arguments fill two objects, the window's attributes and the run's
 * options. Each test starts from fresh objects, parses a list of arguments and looks at the
 * fields, including those no argument touched. Bad input must throw a failure whose message names
 * the switch. The last test sets the same window fields by name, as a configuration record does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/RunOptions.h"
#include "runtime/Failure.h"

using platform::app::parseArguments;
using platform::app::RunOptions;
using platform::app::WindowAttributes;

TEST(RunOptions, ParsesTheTestSwitchesAndWindowOverrides) {
    WindowAttributes attributes;
    RunOptions options;
    // A value may follow as the next argument or after an equals sign, and a yes-or-no switch may
    // stand alone or carry true, false or 1. "-20" after "--x" is taken as its value, although it
    // starts with a dash.
    parseArguments({"--headless",   "--frames",     "120",    "--fixed-step", "--screenshot",    "/tmp/out.png", "--input=keys.txt",
                    "--save-dir",   "/tmp/saves",   "--blit", "--null-sound", "--trace-screens", "--width",      "800",
                    "--height=600", "--x",          "-20",    "--title",      "Two words",       "--fullscreen", "--resizable=false",
                    "--vsync=1",    "--frame-rate", "59.94",  "--background", "0x102030"},
                   attributes, options);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_TRUE(options.fixedStep);
    EXPECT_EQ(options.screenshot, "/tmp/out.png");
    EXPECT_EQ(options.inputScript, "keys.txt");
    EXPECT_EQ(options.saveDir, "/tmp/saves");
    EXPECT_TRUE(options.blit);
    EXPECT_TRUE(options.nullSound);
    // This switch was not given, so its option must still be off after all the others were read.
    EXPECT_FALSE(options.failTest);
    EXPECT_TRUE(options.traceScreens);
    EXPECT_EQ(attributes.width, 800);
    EXPECT_EQ(attributes.height, 600);
    EXPECT_EQ(attributes.x, -20);
    // The vertical position is optional and was not given, so it stays without a value, which
    // differs from 0.
    EXPECT_FALSE(attributes.y);
    EXPECT_EQ(attributes.title, "Two words");
    EXPECT_TRUE(attributes.fullscreen);
    EXPECT_FALSE(attributes.resizable);
    EXPECT_TRUE(attributes.context.vsync);
    EXPECT_EQ(attributes.frameRate, 59.94);
    // The background is accepted in hexadecimal with its 0x prefix.
    EXPECT_EQ(attributes.context.background, 0x102030);
}

TEST(RunOptions, VertexUploadTakesEitherWay) {
    using platform::app::VertexUpload;
    struct Case {
        const char* value;
        // Each case starts from the opposite setting, so it cannot pass merely because the default
        // already matches.
        VertexUpload expected, before;
    };
    for (auto c : {Case{"whole", VertexUpload::WHOLE, VertexUpload::PARTS}, Case{"parts", VertexUpload::PARTS, VertexUpload::WHOLE}}) {
        WindowAttributes attributes;
        RunOptions options;
        options.vertexUpload = c.before;
        parseArguments({"--vertex-upload", c.value}, attributes, options);
        EXPECT_EQ(options.vertexUpload, c.expected) << c.value;
    }
}

// An empty argument list is valid and leaves both objects at their defaults. The frame count then
// has no value at all, rather than a count of 0.
TEST(RunOptions, NoArgumentsKeepTheDefaultWindow) {
    WindowAttributes attributes;
    RunOptions options;
    parseArguments({}, attributes, options);
    EXPECT_EQ(attributes.width, 1280);
    EXPECT_EQ(attributes.height, 720);
    EXPECT_TRUE(attributes.resizable);
    EXPECT_FALSE(attributes.fullscreen);
    EXPECT_FALSE(attributes.context.vsync);
    EXPECT_EQ(attributes.context.background, 0);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.frames);
}

TEST(RunOptions, RejectsUnknownSwitchesAndBadValuesNamingThem) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // A missing value, an empty one, one that is not a number and one out of range each have their
    // own message. "12x" is refused whole instead of being read as 12, and "-5" is read as a
    // number first and then fails the range.
    const Case cases[] = {
        {{"--bogus"}, "command line: unknown argument \"--bogus\""},
        {{"game.bin"}, "command line: unknown argument \"game.bin\""},
        {{"--frames"}, "command line: --frames: a value must follow"},
        {{"--frames", "0"}, "command line: --frames: 0 is out of range 1..2147483647"},
        {{"--frames", "12x"}, "command line: --frames: \"12x\" is not a whole number"},
        {{"--width", "-5"}, "command line: --width: -5 is out of range 1..16384"},
        {{"--frame-rate", "0"}, "command line: --frame-rate: \"0\" is not a frame rate above 0 and up to 1000"},
        {{"--headless=maybe"}, "command line: --headless: \"maybe\" is not true or false"},
        {{"--screenshot="}, "command line: --screenshot: the value is empty"},
        {{"--vertex-upload", "all"}, "command line: --vertex-upload: \"all\" is not whole or parts"},
    };
    for (const auto& c : cases) {
        WindowAttributes attributes;
        RunOptions options;
        try {
            // The message has to match in full, so rewording one in the parser means changing its
            // row here.
            parseArguments(c.arguments, attributes, options);
            ADD_FAILURE() << c.arguments[0] << " was accepted";
        } catch (const rt::Failure& f) {
            EXPECT_EQ(f.message(), c.message);
        }
    }
}

// The result tells whether the name is a field of that object, so a caller can notice a name that
// nothing took.
TEST(WindowAttributes, AConfigurationRecordOverridesFieldsByName) {
    WindowAttributes attributes;
    EXPECT_TRUE(attributes.setByName("width", 640));
    EXPECT_TRUE(attributes.setByName("title", "Other"));
    // Null is accepted for an optional field and leaves it without a value, so the name still
    // counts as known.
    EXPECT_TRUE(attributes.setByName("x", rt::Dynamic()));
    // The window's attributes do not pass the name on to the context they hold; the caller has to
    // ask the context itself.
    EXPECT_FALSE(attributes.setByName("vsync", true)) << "context fields are the context's";
    EXPECT_TRUE(attributes.context.setByName("vsync", true));
    EXPECT_FALSE(attributes.context.setByName("nothing", 1));
    EXPECT_EQ(attributes.width, 640);
    EXPECT_EQ(attributes.title, "Other");
    EXPECT_FALSE(attributes.x);
    EXPECT_TRUE(attributes.context.vsync);
}
