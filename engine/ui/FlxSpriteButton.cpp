/*
 * Builds a button whose label is a sprite, and can turn a text into that label. The text is
 * rendered once by a temporary text sprite, and a copy of its pixels goes through the bitmap cache
 * to become the label's frame.
 */
#include "engine/ui/FlxSpriteButton.h"

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/display/BitmapData.h"

namespace zazovu::ui {

void FlxSpriteButton::construct(rt::Float newX, rt::Float newY, const rt::Ref<FlxSprite>& newLabel, std::function<void()> onClick) {
    FlxTypedButton::construct(newX, newY, std::move(onClick));
    // Shifts each label offset 1 left and 4 down, so (0, 0) becomes (-1, 4). The base constructor
    // has to run first, since the list is used without a null check.
    for (auto& point : *labelOffsets) point->set(point->x - 1, point->y + 4);
    set_label(newLabel);
}

rt::Ref<FlxSpriteButton> FlxSpriteButton::createTextLabel(const std::optional<std::string>& text, const std::optional<std::string>& font,
                                                          rt::Int size, rt::Int color, const std::string& align) {
    auto me = self<FlxSpriteButton>();
    if (!text) return me;
    auto textSprite = rt::make<text::FlxText>(0, 0, frameWidth, text);
    textSprite->setFormat(font, size, color, align);
    // Takes the alpha for the button's current status, or 0 when there is no list or the status
    // lies outside it.
    textSprite->set_alpha(labelAlphas && status >= 0 && static_cast<size_t>(status) < labelAlphas->size() ? (*labelAlphas)[status] : 0);
    textSprite->drawFrame(true);
    // Pixels and key are copied out before destroy, because the temporary sprite's graphic can't
    // be relied on afterwards.
    auto pixels = textSprite->graphic->bitmap->clone();
    auto key = textSprite->graphic->key;
    textSprite->destroy();
    // An existing label is kept and only gets new frames.
    if (!label) set_label(rt::make<FlxSprite>());
    auto cached = FlxG::bitmap->add(rt::Dynamic(pixels), false, key);
    label->set_frames(graphics::frames::FlxImageFrame::fromGraphic(cached));
    return me;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxSpriteButton;

RT_REGISTER(zazovu::ui::FlxSpriteButton, "zazovu.ui.FlxSpriteButton", zazovu::ui::FlxTypedButton<zazovu::FlxSprite>) {
    RT_METHOD(c, createTextLabel);
}
