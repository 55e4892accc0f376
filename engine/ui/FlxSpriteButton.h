#pragma once
#include <optional>
#include <string>

#include "engine/ui/FlxTypedButton.h"

namespace zazovu::ui {

// A button whose label is any sprite; createTextLabel bakes a text into that sprite.
class FlxSpriteButton : public FlxTypedButton<FlxSprite> {
    RT_CLASS(FlxSpriteButton)
public:
    void construct(rt::Float x = 0, rt::Float y = 0, const rt::Ref<FlxSprite>& label = nullptr, std::function<void()> onClick = {});

    // Keeps an existing label sprite and replaces its frames with the rendered text, or makes
    // a sprite; a null text changes nothing. Answers the button.
    rt::Ref<FlxSpriteButton> createTextLabel(const std::optional<std::string>& text, const std::optional<std::string>& font = std::nullopt,
                                             rt::Int size = 8, rt::Int color = 0x333333, const std::string& align = "center");
};

}  // namespace zazovu::ui
