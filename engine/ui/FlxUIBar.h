#pragma once
// The engine progress bar as a resizable widget, drawn from a style record (plain colours,
// gradients or images) and rebuilt from it on every resize and every new style.
#include <optional>
#include <string>

#include "engine/ui/FlxBar.h"
#include "engine/ui/IFlxUIWidget.h"

namespace zazovu::ui {

class FlxUIBar : public FlxBar, public IFlxUIWidget, public IResizable, public IHasParams {
    RT_CLASS(FlxUIBar)
public:
    std::optional<std::string> name;
    // A record with any of filledColor, emptyColor, borderColor, filledColors, emptyColors,
    // chunkSize, gradRotation, filledImgSrc and emptyImgSrc.
    rt::Dynamic style;
    rt::Ref<rt::Array> params;
    bool broadcastToFlxUI = false;

    void construct(rt::Float x = 0, rt::Float y = 0, std::optional<FlxBarFillDirection> direction = std::nullopt, rt::Int width = 100,
                   rt::Int height = 10, const rt::Ref<rt::Object>& parentRef = nullptr,
                   const std::optional<std::string>& variable = std::string(), rt::Float min = 0, rt::Float max = 100,
                   bool showBorder = false);

    // Sizes the bar and redraws it from the style; without a style only the size changes.
    void resize(double w, double h) override;
    rt::Dynamic set_style(const rt::Dynamic& value);
    rt::Ref<rt::Array> get_params() override { return params; }
    rt::Ref<rt::Array> set_params(const rt::Ref<rt::Array>& value) override { return params = value; }
    rt::Ref<FlxSprite> clone() override;

    FlxSprite& widgetSprite() override { return *this; }
    std::optional<std::string> get_name() override { return name; }
    std::optional<std::string> set_name(const std::optional<std::string>& value) override { return name = value; }
    bool get_broadcastToFlxUI() override { return broadcastToFlxUI; }
};

}  // namespace zazovu::ui
