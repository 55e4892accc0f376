#pragma once
#include <optional>
#include <string>

#include "engine/text/FlxText.h"
#include "engine/ui/FlxTypedButton.h"

namespace zazovu::ui {

extern template class FlxTypedButton<text::FlxText>;

// A button whose label is a text (the chart editor's buttons): an 80-wide centred label of
// size 8, whose width follows the button's.
class FlxButton : public FlxTypedButton<text::FlxText> {
    RT_CLASS(FlxButton)
public:
    // The status codes every button uses.
    static inline rt::Int NORMAL = 0;
    static inline rt::Int HIGHLIGHT = 1;
    static inline rt::Int PRESSED = 2;

    void construct(rt::Float x = 0, rt::Float y = 0, const std::optional<std::string>& text = std::nullopt,
                   std::function<void()> onClick = {});

    // Nothing for a null text.
    void initLabel(const std::optional<std::string>& text);
    std::optional<std::string> get_text();
    std::optional<std::string> set_text(const std::optional<std::string>& text);
    void resetHelpers() override;
};

}  // namespace zazovu::ui
