#pragma once
// The input of a scripted run (--input FILE): one action per line, "<frame> <action> …",
// frames counted from 1; a frame's actions reach the stage, in file order, just before that
// frame's "enterFrame". Blank lines and text after '#' are ignored.
//   12 down LEFT          key pressed (the engine's key names: A, ZERO, LEFT, SPACE, F1…)
//   20 up LEFT            key released
//   30 press ENTER        pressed at frame 30, released at frame 31
//   40 deactivate         the window loses focus ("activate" gives it back)
//   60 resize 800 600     the window gets a new size
//   70 mousemove 100 200  the pointer moves (stage pixels); mousedown / mouseup X Y press
//                         and release the left button there
#include <span>
#include <string>
#include <vector>

#include "platform/ui/KeyTable.h"

namespace platform::app {

struct ScriptedAction {
    enum class Kind { KeyDown, KeyUp, Deactivate, Activate, Resize, MouseMove, MouseDown, MouseUp };
    rt::Int frame = 0;
    Kind kind = Kind::KeyDown;
    ui::KeyDescription key;
    rt::Int a = 0, b = 0;  // resize: width, height; mouse: x, y
};

class InputScript {
public:
    static constexpr size_t MAX_FILE_SIZE = size_t(16) << 20;

    // Fails with "input script "<source>": line N: <reason>" on a line it cannot read.
    static InputScript parse(const std::string& text, const std::string& source);
    // Fails with "cannot read input script "<path>": <reason>" when the file cannot be read,
    // is not a plain file (a pipe, a device, a folder) or is longer than MAX_FILE_SIZE.
    static InputScript load(const std::string& path);

    // The actions of one frame, in file order, as a view of the script's own list (read every
    // frame, so it copies nothing).
    std::span<const ScriptedAction> actionsAt(rt::Int frame) const;
    const std::vector<ScriptedAction>& actions() const { return actions_; }
    bool empty() const { return actions_.empty(); }

private:
    std::vector<ScriptedAction> actions_;  // sorted by frame, stable
};

}  // namespace platform::app
