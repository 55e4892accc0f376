/*
 * Holds four drawing values, copied in unchanged by construct and registered as fields under the
 * same names.
 */
#include "source/menus/CharacterSetting.h"

void CharacterSetting::construct(rt::Int x_, rt::Int y_, rt::Float scale_, bool flipped_) {
    x = x_;
    y = y_;
    scale = scale_;
    flipped = flipped_;
}

RT_REGISTER(CharacterSetting, "CharacterSetting", rt::Object) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, scale);
    RT_FIELD(c, flipped);
}
