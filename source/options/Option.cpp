/*
 * Gives an options line its starting state and registers its members by name for reflection. The
 * base versions of the overridable operations only fail, so a subclass must override updateDisplay
 * at least, because construct already calls it.
 */
#include "source/options/Option.h"

#include "runtime/Failure.h"

void Option::construct() {
    acceptValues = false;
    description = "";
    display = updateDisplay();
}

std::string Option::getValue() { rt::fail("stub!"); }
bool Option::press() { rt::fail("stub!"); }
std::string Option::updateDisplay() { rt::fail("stub!"); }
bool Option::left() { rt::fail("stub!"); }
bool Option::right() { rt::fail("stub!"); }

RT_REGISTER(Option, "Option", rt::Object) {
    RT_FIELD(c, description);
    RT_FIELD(c, display);
    RT_FIELD(c, acceptValues);
    RT_METHOD(c, getAccept);
    RT_METHOD(c, getDescription);
    RT_METHOD(c, getDisplay);
    RT_METHOD(c, getValue);
    RT_METHOD(c, press);
    RT_METHOD(c, updateDisplay);
    RT_METHOD(c, left);
    RT_METHOD(c, right);
}
