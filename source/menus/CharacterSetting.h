#pragma once
// Where and how large one story-menu character is drawn: a draw offset, a size factor, and
// whether its art faces the other way.
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class CharacterSetting : public rt::Object {
    RT_CLASS(CharacterSetting)
public:
    rt::Int x = 0;
    rt::Int y = 0;
    rt::Float scale = 1.0;
    bool flipped = false;

    void construct(rt::Int x = 0, rt::Int y = 0, rt::Float scale = 1.0, bool flipped = false);
};
