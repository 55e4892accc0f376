#pragma once
// How a failure that ends the program is shown: "Error: <text>" on standard error, and a
// message box captioned "Error" when there is a screen to show it on (never in a headless
// run, under CI, or without a display, where a box would wait for a click nobody gives).
#include <exception>
#include <string>

namespace platform::app {

class FatalError {
public:
    static void report(const std::string& text);
    // The text of a caught failure: its message; "null" for a failure without a value.
    static std::string textOf(const std::exception_ptr& failure);
    static bool canShowMessageBox();
};

}  // namespace platform::app
