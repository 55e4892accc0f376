/*
 * Reads the command line into the window's attributes and the run's options. Two tables map option
 * names to small functions that store a value: one for switches that may stand alone, one for
 * options that need a value. parseArguments walks the arguments in order, splits "--name=value",
 * looks in the switches and then in the valued options, and fails on a name found in neither. When
 * an option is repeated the last one wins, and what was stored before a failure stays stored.
 */
#include "platform/app/RunOptions.h"

#include <cmath>
#include <functional>
#include <map>

#include "runtime/Failure.h"

namespace platform::app {

namespace {

// Base 0 lets the prefix choose the notation, which suits colours: "0x10" is 16, "16" is 16, and
// "010" is octal, so 8.
rt::Int parseWhole(const std::string& option, const std::string& text, rt::Int low, rt::Int high) {
    size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used, 0);
    } catch (...) {
        // Zero marks a failed conversion, so text without digits and a number too large for long
        // long share the message below.
        used = 0;
    }
    if (used == 0 || used != text.size()) rt::fail("command line: " + option + ": \"" + text + "\" is not a whole number");
    // Compared as long long, before the cast could change a value that does not fit.
    if (value < low || value > high)
        rt::fail("command line: " + option + ": " + text + " is out of range " + std::to_string(low) + ".." + std::to_string(high));
    return static_cast<rt::Int>(value);
}

// Fractions are allowed, such as 59.94. stod also reads "inf" and "nan"; nan would pass both
// comparisons, since each is false for it, so isfinite has to refuse it.
double parseRate(const std::string& option, const std::string& text) {
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != text.size() || !std::isfinite(value) || value <= 0 || value > 1000)
        rt::fail("command line: " + option + ": \"" + text + "\" is not a frame rate above 0 and up to 1000");
    return value;
}

// A switch without text is on. "--vsync=false" turns it off, while "--vsync=" carries an empty
// text, which matches no accepted word and fails.
bool parseFlag(const std::string& option, const std::optional<std::string>& text) {
    if (!text) return true;
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    rt::fail("command line: " + option + ": \"" + *text + "\" is not true or false");
}

VertexUpload parseVertexUpload(const std::string& option, const std::string& text) {
    if (text == "whole") return VertexUpload::WHOLE;
    if (text == "parts") return VertexUpload::PARTS;
    rt::fail("command line: " + option + ": \"" + text + "\" is not whole or parts");
}

}  // namespace

void parseArguments(const std::vector<std::string>& arguments, WindowAttributes& attributes, RunOptions& options) {
    constexpr rt::Int maxSize = 16384;
    using Valued = std::function<void(const std::string& option, const std::string& value)>;
    using Flag = std::function<void(bool)>;
    // The functions hold references to attributes, options and maxSize, so the tables are built
    // anew for each call and must not outlive it. The option name is passed along only for error
    // messages.
    const std::map<std::string, Valued> valued = {
        {"--frames", [&](auto& o, auto& v) { options.frames = parseWhole(o, v, 1, 0x7fffffff); }},
        {"--screenshot", [&](auto&, auto& v) { options.screenshot = v; }},
        {"--input", [&](auto&, auto& v) { options.inputScript = v; }},
        {"--save-dir", [&](auto&, auto& v) { options.saveDir = v; }},
        {"--width", [&](auto& o, auto& v) { attributes.width = parseWhole(o, v, 1, maxSize); }},
        {"--height", [&](auto& o, auto& v) { attributes.height = parseWhole(o, v, 1, maxSize); }},
        {"--x", [&](auto& o, auto& v) { attributes.x = parseWhole(o, v, -maxSize, maxSize); }},
        {"--y", [&](auto& o, auto& v) { attributes.y = parseWhole(o, v, -maxSize, maxSize); }},
        {"--title", [&](auto&, auto& v) { attributes.title = v; }},
        {"--frame-rate", [&](auto& o, auto& v) { attributes.frameRate = parseRate(o, v); }},
        {"--background", [&](auto& o, auto& v) { attributes.context.background = parseWhole(o, v, 0, 0xFFFFFF); }},
        {"--antialiasing", [&](auto& o, auto& v) { attributes.context.antialiasing = parseWhole(o, v, 0, 16); }},
        {"--context-type", [&](auto&, auto& v) { attributes.context.type = v; }},
        {"--vertex-upload", [&](auto& o, auto& v) { options.vertexUpload = parseVertexUpload(o, v); }},
    };
    const std::map<std::string, Flag> flags = {
        {"--headless", [&](bool b) { options.headless = b; }},
        {"--fixed-step", [&](bool b) { options.fixedStep = b; }},
        {"--blit", [&](bool b) { options.blit = b; }},
        {"--null-sound", [&](bool b) { options.nullSound = b; }},
        {"--fail-test", [&](bool b) { options.failTest = b; }},
        {"--trace-screens", [&](bool b) { options.traceScreens = b; }},
        {"--fullscreen", [&](bool b) { attributes.fullscreen = b; }},
        {"--borderless", [&](bool b) { attributes.borderless = b; }},
        {"--resizable", [&](bool b) { attributes.resizable = b; }},
        {"--hidden", [&](bool b) { attributes.hidden = b; }},
        {"--maximized", [&](bool b) { attributes.maximized = b; }},
        {"--minimized", [&](bool b) { attributes.minimized = b; }},
        {"--always-on-top", [&](bool b) { attributes.alwaysOnTop = b; }},
        {"--allow-high-dpi", [&](bool b) { attributes.allowHighDPI = b; }},
        {"--vsync", [&](bool b) { attributes.context.vsync = b; }},
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> value;
        // rfind from position 0 tests just the start of the argument. The split is at the first
        // '=', so "--title=a=b" gives the title "a=b".
        if (auto eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option = option.substr(0, eq);
        }
        // A switch does not take the next argument: "--vsync false" turns it on and then fails on
        // "false" as unknown.
        if (auto found = flags.find(option); found != flags.end()) {
            found->second(parseFlag(option, value));
            continue;
        }
        if (auto found = valued.find(option); found != valued.end()) {
            if (!value) {
                if (i + 1 >= arguments.size()) rt::fail("command line: " + option + ": a value must follow");
                // The next argument is taken as it stands, even with leading dashes, so "--x -20"
                // works and "--title --blit" sets the title to "--blit". Advancing i keeps it from
                // being read again as an option.
                value = arguments[++i];
            }
            // Covers both "--title=" and an empty argument after the option, so the storing
            // functions get at least one character.
            if (value->empty()) rt::fail("command line: " + option + ": the value is empty");
            found->second(option, *value);
            continue;
        }
        // Quotes the argument as it was typed, since option may have lost its "=value" part.
        rt::fail("command line: unknown argument \"" + arguments[i] + "\"");
    }
}

}  // namespace platform::app
