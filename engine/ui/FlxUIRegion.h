#pragma once
// An invisible named rectangle that layouts place other widgets against.
#include <optional>
#include <string>

#include "engine/FlxSprite.h"
#include "engine/ui/IFlxUIWidget.h"

namespace zazovu::ui {

class FlxUIRegion : public FlxSprite, public IFlxUIWidget, public IResizable {
    RT_CLASS(FlxUIRegion)
public:
    bool broadcastToFlxUI = true;
    std::optional<std::string> name;

    // At least 1 × 1 when built; resize sets any size.
    void construct(rt::Float x = 0, rt::Float y = 0, rt::Float w = 16, rt::Float h = 16);
    void resize(double w, double h) override;

    FlxSprite& widgetSprite() override { return *this; }
    std::optional<std::string> get_name() override { return name; }
    std::optional<std::string> set_name(const std::optional<std::string>& value) override { return name = value; }
    bool get_broadcastToFlxUI() override { return broadcastToFlxUI; }
};

}  // namespace zazovu::ui
