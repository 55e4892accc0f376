#pragma once
// A sprite with a bitmap of its own on which a group of sprites leaves fading smears: every
// `delay` draws it fades the whole bitmap by a colour transform, then stamps the current
// images of the group's members onto it.
#include <optional>

#include "engine/FlxSprite.h"
#include "engine/group/FlxTypedGroup.h"

namespace zazovu::effects {

class FlxTrailArea : public FlxSprite {
    RT_CLASS(FlxTrailArea)
public:
    rt::Int delay = 2;
    bool simpleRender = false;
    std::optional<BlendMode> blendMode;
    // The sprites that leave trails; owned by the area, never updated or drawn by it.
    rt::Ref<group::FlxTypedGroup<FlxSprite>> group;
    rt::Float redMultiplier = 1;
    rt::Float greenMultiplier = 1;
    rt::Float blueMultiplier = 1;
    rt::Float alphaMultiplier = 1;
    rt::Float redOffset = 0;
    rt::Float greenOffset = 0;
    rt::Float blueOffset = 0;
    rt::Float alphaOffset = 0;
    rt::Int _counter = 0;
    rt::Float _width = 1;
    rt::Float _height = 1;
    // The accumulating picture, transparent; a bitmap of this area's own, never shared.
    rt::Ref<BitmapData> _areaPixels;

    void construct(rt::Int x = 0, rt::Int y = 0, rt::Int width = 0, rt::Int height = 0, rt::Float alphaMultiplier = 0.8, rt::Int delay = 2,
                   bool simpleRender = false, bool antialiasing = false, std::optional<BlendMode> blendMode = std::nullopt);

    void destroy() override;
    void draw() override;
    void setSize(rt::Float width, rt::Float height) override;
    rt::Float set_width(rt::Float width) override;
    rt::Float set_height(rt::Float height) override;
    rt::Float get_width() override { return _width; }
    rt::Float get_height() override { return _height; }

    rt::Ref<FlxSprite> add(const rt::Ref<FlxSprite>& sprite);
    void resetTrail();

private:
    // A new transparent bitmap of the given size, cleared to 0.
    static rt::Ref<BitmapData> clearBitmap(rt::Float width, rt::Float height);
    void stampMember(FlxSprite& member);
};

}  // namespace zazovu::effects
