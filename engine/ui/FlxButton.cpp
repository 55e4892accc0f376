#include "engine/ui/FlxButton.h"

#include "engine/math/FlxPoint.h"

namespace zazovu::ui {

namespace {
constexpr rt::Int LABEL_COLOR = 0x333333;
}

void FlxButton::construct(rt::Float newX, rt::Float newY, const std::optional<std::string>& text, std::function<void()> onClick) {
    FlxTypedButton::construct(newX, newY, std::move(onClick));
    for (auto& point : *labelOffsets) point->set(point->x - 1, point->y + 3);
    initLabel(text);
}

void FlxButton::initLabel(const std::optional<std::string>& text) {
    if (!text) return;
    auto& normalOffset = (*labelOffsets)[FlxTypedButton::NORMAL];
    set_label(rt::make<text::FlxText>(x + normalOffset->x, y + normalOffset->y, 80, text));
    label->setFormat(std::nullopt, 8, LABEL_COLOR, std::string("center"));
    // The first alpha is the status factor alone, not yet multiplied by the button's alpha.
    label->set_alpha(labelAlphas && status >= 0 && static_cast<size_t>(status) < labelAlphas->size() ? (*labelAlphas)[status] : 0);
    label->drawFrame(true);
}

std::optional<std::string> FlxButton::get_text() {
    if (!label) return std::nullopt;
    return label->text;
}

std::optional<std::string> FlxButton::set_text(const std::optional<std::string>& text) {
    if (!label)
        initLabel(text);
    else
        label->set_text(text.value_or(""));
    return text;
}

// Runs whenever the frames or size change; the label exists only after the constructor's
// default graphic, so this first acts on graphics loaded later.
void FlxButton::resetHelpers() {
    FlxTypedButton::resetHelpers();
    if (!label) return;
    rt::Int width = rt::num::toInt(get_width());
    label->frameWidth = width;
    label->set_fieldWidth(width);
    label->set_size(label->get_size());
}

}  // namespace zazovu::ui

using zazovu::ui::FlxButton;

RT_REGISTER(zazovu::ui::FlxButton, "zazovu.ui.FlxButton", zazovu::ui::FlxTypedButton<zazovu::text::FlxText>) {
    RT_STATIC(c, NORMAL);
    RT_STATIC(c, HIGHLIGHT);
    RT_STATIC(c, PRESSED);
    RT_COMPUTED(c, text);
    RT_METHOD(c, initLabel);
    RT_METHOD(c, get_text);
    RT_METHOD(c, set_text);
    RT_METHOD(c, resetHelpers);
}
