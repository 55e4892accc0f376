#pragma once
// The skinned button with a picture for a label: any sprite, or a sprite group whose members
// are centred on one another. The label is drawn untinted in every appearance by default.
#include "engine/ui/FlxUITypedButton.h"

namespace zazovu::ui {

class FlxUISpriteButton : public FlxUITypedButton {
    RT_CLASS(FlxUISpriteButton)
public:
    void construct(rt::Float x = 0, rt::Float y = 0, const rt::Ref<FlxSprite>& asset = nullptr, std::function<void()> onClick = {});
    void resize(double w, double h) override;
    void autoCenterLabel() override;
};

}  // namespace zazovu::ui
