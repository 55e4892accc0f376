#pragma once
// One line of the options screen: its text, its description and, for a stepped option, its
// value line. The screen knows options only through these operations; each option of the
// catalogue overrides the ones it answers.
#include <string>

#include "runtime/Object.h"
#include "runtime/Reflect.h"

class Option : public rt::Object {
    RT_CLASS(Option)
public:
    std::string description;
    std::string display;
    bool acceptValues = false;

    // Takes the line text from the most-derived updateDisplay, so it is computed from the
    // settings alone, before the subclass has stored anything of its own.
    void construct();

    bool getAccept() const { return acceptValues; }
    const std::string& getDescription() const { return description; }
    const std::string& getDisplay() const { return display; }

    // The base answers none of these: each fails with "stub!".
    virtual std::string getValue();
    // True when the line must be retyped from getDisplay.
    virtual bool press();
    virtual std::string updateDisplay();
    virtual bool left();
    virtual bool right();
};
