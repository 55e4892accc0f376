#pragma once
// The group every container and composite widget derives from: a sprite group that is itself
// a widget, with a name, a switch for raising events and optional re-measuring of its bounds
// whenever members come and go.
#include <optional>
#include <string>

#include "engine/group/FlxSpriteGroup.h"
#include "engine/ui/IFlxUIWidget.h"

namespace zazovu::ui {

class FlxUIGroup : public group::FlxSpriteGroup, public IFlxUIWidget {
    RT_CLASS(FlxUIGroup)
public:
    std::optional<std::string> name;
    bool broadcastToFlxUI = true;
    bool autoBounds = true;

    void construct(rt::Float x = 0, rt::Float y = 0);

    void destroy() override;
    rt::Ref<FlxSprite> add(rt::Ref<FlxSprite> sprite) override;
    rt::Ref<FlxSprite> remove(rt::Ref<FlxSprite> sprite, bool splice = false) override;

    void calcBounds(const rt::Ref<math::FlxRect>& rect = nullptr);
    // A null thing matches an empty slot.
    bool hasThis(const rt::Ref<FlxSprite>& thing);
    void floorAll();
    void setScrollFactor(rt::Float x, rt::Float y);

    FlxSprite& widgetSprite() override { return *this; }
    std::optional<std::string> get_name() override { return name; }
    std::optional<std::string> set_name(const std::optional<std::string>& value) override { return name = value; }
    bool get_broadcastToFlxUI() override { return broadcastToFlxUI; }
};

}  // namespace zazovu::ui
