#pragma once
// An animated story-menu character from the menu characters' atlas, placed and sized per
// character id by the settings table.
#include <string>

#include "engine/FlxSprite.h"
#include "runtime/Dynamic.h"

class CharacterSetting;

class MenuCharacter : public zazovu::FlxSprite {
    RT_CLASS(MenuCharacter)
public:
    // Character id to its CharacterSetting.
    static rt::Ref<rt::StringMap> settings;

    bool flipped = false;

    void construct(rt::Int x, rt::Int y, rt::Float scale, bool flipped);
    // Shows the character of that id; the empty id hides the sprite and changes nothing else.
    void setCharacter(const std::string& character);

    static rt::Ref<CharacterSetting> settingOf(const std::string& character);
};
