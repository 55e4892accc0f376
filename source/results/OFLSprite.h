#pragma once
#include "engine/FlxSprite.h"
#include "platform/display/Sprite.h"

// An engine sprite showing a display-list sprite: the display-list sprite is drawn into this
// sprite's own bitmap, at construction and in the first two updates, and again on request.
class OFLSprite : public zazovu::FlxSprite {
    RT_CLASS(OFLSprite)
public:
    rt::Ref<platform::display::Sprite> flSprite;
    rt::Int _frameCount = 0;

    void construct(rt::Float x, rt::Float y, rt::Int width, rt::Int height, const rt::Ref<platform::display::Sprite>& sprite);

    // Draws flSprite into the bitmap once more.
    void updateDisplay();
    void update(rt::Float elapsed) override;
};
