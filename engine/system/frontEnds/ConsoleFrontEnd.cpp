/*
 * Registers the console class under its runtime name: two stored settings, and registration calls
 * that have empty bodies.
 */
#include "engine/system/frontEnds/ConsoleFrontEnd.h"

using zazovu::system::frontEnds::ConsoleFrontEnd;

RT_REGISTER(ConsoleFrontEnd, "zazovu.system.frontEnds.ConsoleFrontEnd", rt::Object) {
    RT_FIELD(c, autoPause);
    RT_FIELD(c, stepAfterCommand);
    RT_METHOD(c, registerFunction);
    RT_METHOD(c, registerObject);
    RT_METHOD(c, registerClass);
    RT_METHOD(c, registerEnum);
}
