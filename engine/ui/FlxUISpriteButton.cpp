/*
 * Keeps a picture label centred on its button: a resize runs the base resize first and then
 * centres again against the new size, and a group label has its members lined up before the base
 * places the label as a whole.
 */
#include "engine/ui/FlxUISpriteButton.h"

#include "engine/group/FlxSpriteGroup.h"

namespace zazovu::ui {

void FlxUISpriteButton::construct(rt::Float x, rt::Float y, const rt::Ref<FlxSprite>& asset, std::function<void()> onClick) {
    FlxUITypedButton::construct(x, y, std::move(onClick));
    const rt::Int white = static_cast<rt::Int>(0xFFFFFFFFu);
    up_color = over_color = down_color = white;
    up_toggle_color = over_toggle_color = down_toggle_color = white;
    if (asset) set_label(asset);
}

void FlxUISpriteButton::resize(double w, double h) {
    FlxUITypedButton::resize(w, h);
    autoCenterLabel();
}

void FlxUISpriteButton::autoCenterLabel() {
    if (!label) return;
    if (auto group = rt::cast<group::FlxSpriteGroup>(label)) {
        auto members = group->get_members();
        if (members) {
            // Every member is first set half its own size left of and above zero, so they share
            // one centre and the group size read next is that of the largest. Widths 10 and 30
            // give x of -5 and -15 and a group width of 30, then final x of 10 and 0.
            for (auto& member : *members)
                if (member) {
                    member->set_x(-member->get_width() / 2);
                    member->set_y(-member->get_height() / 2);
                }
            rt::Float gw = group->get_width(), gh = group->get_height();
            for (auto& member : *members)
                if (member) {
                    member->set_x((gw - member->get_width()) / 2);
                    member->set_y((gh - member->get_height()) / 2);
                }
        }
    }
    FlxUITypedButton::autoCenterLabel();
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::FlxUISpriteButton, "zazovu.ui.FlxUISpriteButton", zazovu::ui::FlxUITypedButton) {}
