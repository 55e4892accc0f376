/*
 * Keeps a sprite group's width and height wrapped around its members. While autoBounds is set, add
 * and remove let the base group do its work and then measure again through calcBounds. Moving or
 * resizing a member triggers nothing here, so the caller has to run calcBounds after that, as with
 * autoBounds off.
 */
#include "engine/ui/FlxUIGroup.h"

#include <cmath>
#include <limits>

namespace zazovu::ui {

void FlxUIGroup::construct(rt::Float newX, rt::Float newY) {
    // Set before the base runs, so they already hold while it does.
    broadcastToFlxUI = true;
    autoBounds = true;
    FlxTypedSpriteGroup::construct(newX, newY);
}

void FlxUIGroup::destroy() { FlxTypedSpriteGroup::destroy(); }

rt::Ref<FlxSprite> FlxUIGroup::add(rt::Ref<FlxSprite> sprite) {
    auto added = FlxTypedSpriteGroup::add(std::move(sprite));
    // Each add measures the whole group again; to add many sprites, switch autoBounds off and call
    // calcBounds once at the end.
    if (autoBounds) calcBounds();
    return added;
}

rt::Ref<FlxSprite> FlxUIGroup::remove(rt::Ref<FlxSprite> sprite, bool splice) {
    auto removed = FlxTypedSpriteGroup::remove(std::move(sprite), splice);
    if (autoBounds) calcBounds();
    return removed;
}

// A widget at x 10 and 100 wide plus a plain sprite at x 150 give left 10, right 150 and width
// 140, whatever the sprite's own width. An empty group gets size 0 and leaves rect untouched.
void FlxUIGroup::calcBounds(const rt::Ref<math::FlxRect>& rect) {
    auto members = get_members();
    if (!members || members->empty()) {
        set_height(0);
        set_width(0);
        return;
    }
    constexpr rt::Float inf = std::numeric_limits<rt::Float>::infinity();
    rt::Float left = inf, right = -inf, top = inf, bottom = -inf;
    for (const auto& member : *members) {
        if (!member) continue;
        if (dynamic_cast<IFlxUIWidget*>(member.get())) {
            left = std::min(left, member->x);
            if (member->x + member->get_width() > right) right = member->x + member->get_width();
            top = std::min(top, member->y);
            if (member->y + member->get_height() > bottom) bottom = member->y + member->get_height();
        } else {
            // A plain sprite counts as its position only.
            left = std::min(left, member->x);
            right = std::max(right, member->x);
            top = std::min(top, member->y);
            bottom = std::max(bottom, member->y);
        }
    }
    set_width(right - left);
    set_height(bottom - top);
    if (rect) {
        rect->x = left;
        rect->y = top;
        rect->width = get_width();
        rect->height = get_height();
    }
}

// Compares by identity and looks at direct members only, not inside nested groups.
bool FlxUIGroup::hasThis(const rt::Ref<FlxSprite>& thing) {
    auto members = get_members();
    if (!members) return false;
    for (const auto& member : *members)
        if (member == thing) return true;
    return false;
}

// Rounds towards negative infinity: 10.7 becomes 10 and -0.5 becomes -1. The bounds are not
// measured again.
void FlxUIGroup::floorAll() {
    auto members = get_members();
    if (!members) return;
    for (const auto& member : *members) {
        if (!member) continue;
        member->set_x(std::floor(member->x));
        member->set_y(std::floor(member->y));
    }
}

void FlxUIGroup::setScrollFactor(rt::Float sx, rt::Float sy) {
    auto members = get_members();
    if (!members) return;
    for (const auto& member : *members)
        if (member && member->scrollFactor) member->scrollFactor.assign(sx, sy);
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::FlxUIGroup, "zazovu.ui.FlxUIGroup", zazovu::group::FlxSpriteGroup) {
    RT_FIELD(c, name);
    RT_FIELD(c, broadcastToFlxUI);
    RT_FIELD(c, autoBounds);
    RT_METHOD(c, calcBounds);
    RT_METHOD(c, hasThis);
    RT_METHOD(c, floorAll);
    RT_METHOD(c, setScrollFactor);
}
