#pragma once
// The engine text as a widget: a name, a parameter list and the broadcast flag, and a resize
// that fits the font size to the box instead of stretching the bitmap. Everything else is
// FlxText's.
#include <optional>
#include <string>

#include "engine/text/FlxText.h"
#include "engine/ui/IFlxUIWidget.h"

namespace zazovu::ui {

class FlxUIText : public text::FlxText, public IFlxUIWidget, public IResizable, public IHasParams {
    RT_CLASS(FlxUIText)
public:
    // The largest number of one-point size steps a resize takes before it gives up.
    static constexpr rt::Int MAX_RESIZE_STEPS = 999;

    bool broadcastToFlxUI = true;
    std::optional<std::string> name;
    rt::Ref<rt::Array> params;
    rt::Float minimumHeight = 1;

    void construct(rt::Float x = 0, rt::Float y = 0, rt::Float fieldWidth = 0, const std::optional<std::string>& text = std::nullopt,
                   rt::Int size = 8, bool embeddedFont = true);

    // Sets the box to w × max(h, minimumHeight) and steps the font size one point at a time
    // toward that height: growing stops at the first size whose bitmap reaches it, or one size
    // before the size that would wrap onto another line; shrinking stops at the first size that
    // fits. After MAX_RESIZE_STEPS steps the size goes back to what it was.
    void resize(double w, double h) override;
    rt::Float set_minimumHeight(rt::Float value);
    rt::Ref<rt::Array> get_params() override { return params; }
    rt::Ref<rt::Array> set_params(const rt::Ref<rt::Array>& value) override;

    // A new text with this one's box, font, size, colour, alignment, border and text; not its
    // position, name, parameters or minimum height.
    rt::Ref<FlxSprite> clone() override;

    FlxSprite& widgetSprite() override { return *this; }
    std::optional<std::string> get_name() override { return name; }
    std::optional<std::string> set_name(const std::optional<std::string>& value) override { return name = value; }
    bool get_broadcastToFlxUI() override { return broadcastToFlxUI; }
};

}  // namespace zazovu::ui
