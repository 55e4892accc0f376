/*
 * Loads one atlas with the animations of the story-menu characters, then switches a single sprite
 * between them by id. The constructor sets the base size, and setCharacter plays the animation
 * named by the id and applies that id's offset, scale and flip from the shared settings table. An
 * id therefore has to match in both the animation list and the table to be shown with its own
 * placement.
 */
#include "source/menus/MenuCharacter.h"

#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "runtime/Num.h"
#include "source/app/Paths.h"
#include "source/menus/CharacterSetting.h"

namespace {

rt::Ref<rt::StringMap> defaultSettings() {
    auto table = std::make_shared<rt::StringMap>();
    auto put = [&](const char* id, rt::Int x, rt::Int y, rt::Float scale, bool flipped) {
        table->set(id, rt::Dynamic(std::static_pointer_cast<rt::Object>(rt::make<CharacterSetting>(x, y, scale, flipped))));
    };
    put("bf", 0, -20, 1.0, true);
    put("gf", 50, 80, 1.5, true);
    put("dad", -15, 130, 1.0, false);
    put("spooky", 20, 30, 1.0, false);
    put("zeno", 0, 0, 1.0, true);
    put("mom", -30, 140, 0.85, false);
    put("parents-christmas", 100, 130, 1.8, false);
    put("senpai", -40, -45, 1.4, false);
    return table;
}

struct Animation {
    const char* name;
    const char* prefix;
    bool looped;
};
// "bfConfirm" plays once and has no entry in the settings table, so playing it through
// setCharacter would keep the placement of the character before it.
constexpr Animation ANIMATIONS[] = {
    {"bf", "BF idle dance white", true},
    {"bfConfirm", "BF HEY!!", false},
    {"gf", "GF Dancing Beat WHITE", true},
    {"dad", "Dad idle dance BLACK LINE", true},
    {"spooky", "spooky dance idle BLACK LINES", true},
    {"zeno", "Zeno Idle Dance", true},
    {"mom", "Mom Idle BLACK LINES", true},
    {"parents-christmas", "Parent Christmas Idle", true},
    {"senpai", "SENPAI idle Black Lines", true},
};

}  // namespace

rt::Ref<rt::StringMap> MenuCharacter::settings = defaultSettings();

rt::Ref<CharacterSetting> MenuCharacter::settingOf(const std::string& character) {
    return settings && settings->has(character) ? settings->get(character).as<CharacterSetting>() : nullptr;
}

void MenuCharacter::construct(rt::Int x_, rt::Int y_, rt::Float scale, bool flipped_) {
    FlxSprite::construct(x_, y_);
    flipped = flipped_;
    set_antialiasing(true);
    set_frames(Paths::getSparrowAtlas("campaign_menu_UI_characters"));
    for (const auto& animation : ANIMATIONS) this->animation->addByPrefix(animation.name, animation.prefix, 24, animation.looped);
    setGraphicSize(rt::num::toInt(width * scale));
    updateHitbox();
}

void MenuCharacter::setCharacter(const std::string& character) {
    if (character.empty()) {
        visible = false;
        return;
    }
    visible = true;
    animation->play(character);
    // Only ids of the table are passed; any other is shown with no placement of its own.
    auto setting = settingOf(character);
    if (!setting) return;
    offset.assign(setting->x, setting->y);
    // The hitbox is not updated here, so width keeps its value from construct and one character's
    // scale does not multiply into the next.
    setGraphicSize(rt::num::toInt(width * setting->scale));
    // Mirrored when the two flags differ: a flipped sprite shows "dad" (false) mirrored and "bf"
    // (true) as drawn.
    set_flipX(flipped != setting->flipped);
}

RT_REGISTER(MenuCharacter, "MenuCharacter", zazovu::FlxSprite) {
    RT_STATIC(c, settings);
    RT_FIELD(c, flipped);
    RT_METHOD(c, setCharacter);
}
