#pragma once
// The engine sprite as a resizable widget: a resize reloads a scaled copy of the unscaled
// source image, optionally holding a width-to-height ratio and keeping a point of the box in
// place.
#include <optional>
#include <string>

#include "engine/FlxSprite.h"
#include "engine/ui/IFlxUIWidget.h"

namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::ui {

class FlxUISprite : public FlxSprite, public IFlxUIWidget, public IResizable {
    RT_CLASS(FlxUISprite)
public:
    static inline rt::Int RESIZE_RATIO_X = 0;
    static inline rt::Int RESIZE_RATIO_Y = 1;
    static inline rt::Int RESIZE_RATIO_UNKNOWN = -1;

    bool broadcastToFlxUI = true;
    std::optional<std::string> name;
    rt::Dynamic ptr_owner;
    bool recycled = false;
    rt::Float resize_ratio = 0;
    rt::Int resize_ratio_axis = 1;
    rt::Ref<math::FlxPoint> resize_point;
    std::string _originalKey;

    void construct(rt::Float x = 0, rt::Float y = 0, const rt::Dynamic& graphic = {});

    // The sprite's load; the unscaled source's key is remembered for later resizes.
    rt::Ref<FlxSprite> loadGraphic(const rt::Dynamic& graphic, bool animated = false, rt::Int frameWidth = 0, rt::Int frameHeight = 0,
                                   bool unique = false, const std::optional<std::string>& key = std::nullopt) override;
    // The sprite's load alone: the remembered source stays.
    rt::Ref<FlxSprite> loadFromScaledGraphic(const rt::Dynamic& graphic, bool animated = false, rt::Int frameWidth = 0,
                                             rt::Int frameHeight = 0, bool unique = false,
                                             const std::optional<std::string>& key = std::nullopt);
    void loadGraphicAtScale(const rt::Dynamic& graphic, rt::Float w, rt::Float h);
    void resize(double w, double h) override;
    void recycle(const rt::Dynamic& data = {});
    rt::Float set_resize_ratio(rt::Float value);
    // Copies the point into one of its own; null keeps the current point.
    rt::Ref<math::FlxPoint> set_resize_point(const rt::Ref<math::FlxPoint>& point);
    void destroy() override;

    FlxSprite& widgetSprite() override { return *this; }
    std::optional<std::string> get_name() override { return name; }
    std::optional<std::string> set_name(const std::optional<std::string>& value) override { return name = value; }
    bool get_broadcastToFlxUI() override { return broadcastToFlxUI; }
};

}  // namespace zazovu::ui
