#pragma once
// The switches of one run that are not window attributes: headless and test runs, and the
// per-user storage folder. Parsed from the command line together with the window attributes.
#include <optional>
#include <string>
#include <vector>

#include "platform/app/WindowAttributes.h"

namespace platform::app {

// How the GL renderer hands a large batch of quads' vertices to the driver (bench/NOTES.md,
// gl_sprites, has the figures of both).
enum class VertexUpload {
    // The whole batch written into one mapped range of the buffer's storage, then one draw.
    WHOLE,
    // Parts of a few thousand quads, each written into its own mapped range and drawn as soon
    // as it is written. The default: no slower than the whole anywhere measured, a little
    // faster with large sprites.
    PARTS,
};

struct RunOptions {
    // Offscreen video and software GL, null sound output, errors on standard error.
    bool headless = false;
    // Quit cleanly (exit code 0) after this many frames.
    std::optional<rt::Int> frames;
    // Every frame advances the clock by exactly one frame period, with no real waiting.
    bool fixedStep = false;
    // Written from the last frame drawn, as PNG.
    std::string screenshot;
    // A script of timed key presses (see InputScript).
    std::string inputScript;
    // The per-user storage folder; empty: the platform's default.
    std::string saveDir;
    // The window reports a software context, so the engine takes its blit path.
    bool blit = false;
    // Sounds play on the virtual output (no device), on the loop's clock.
    bool nullSound = false;
    // Prints a line on standard output whenever the game's screen or its sub-screen changes.
    bool traceScreens = false;
    // Throws inside the first frame, to test the uncaught-failure path from outside.
    bool failTest = false;
    // Read by the renderer at every batch, so a benchmark may switch it between frames.
    VertexUpload vertexUpload = VertexUpload::PARTS;
};

// Parses the process arguments (without the program name) into the attributes and the
// options. Fails with a message naming the argument on an unknown option or a bad value.
//   --headless  --frames N  --fixed-step  --screenshot FILE  --input FILE  --save-dir DIR  --blit  --null-sound
//   --trace-screens  --vertex-upload whole|parts
//   --width N  --height N  --x N  --y N  --title TEXT  --frame-rate FPS  --background 0xRRGGBB
//   --fullscreen  --borderless  --resizable  --hidden  --maximized  --minimized
//   --always-on-top  --allow-high-dpi  --vsync  --antialiasing N  --context-type TYPE
// A value goes after the switch or after "="; a flag takes "=true"/"=false" ("=0"/"=1").
void parseArguments(const std::vector<std::string>& arguments, WindowAttributes& attributes, RunOptions& options);

}  // namespace platform::app
