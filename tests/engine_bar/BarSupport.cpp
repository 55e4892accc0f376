/*
 * Registers both parent classes so that bars can find their variables by name.
 */
#include "BarTestSupport.h"

RT_REGISTER(bartest::Holder, "tests.bar.Holder", zazovu::FlxSprite) {
    RT_FIELD(c, health);
    RT_PROPERTY(c, level);
}

RT_REGISTER(bartest::Meter, "tests.bar.Meter", rt::Object) { RT_FIELD(c, health); }
