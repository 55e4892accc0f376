/*
 * Lets a whole set of sprites be moved, faded and switched as if it were one. Members keep
 * absolute positions: add and insert shift a sprite by the group's position through preAdd, and
 * remove shifts it back. A setter compares the new value with the old one, hands the members a
 * difference, a ratio or the value itself through transformChildren, and stores it only
 * afterwards. Membership, update and draw go to the inner group, whose member list is shared here
 * for the walks. Once destroy has dropped the inner group, the walks find nobody and the
 * forwarding calls give neutral answers.
 */
#pragma once
// A sprite that is a group: it draws nothing of its own and holds an inner group of sprites
// whose positions are relative to its own. Every change of its position, angle, alpha,
// colour, flags, cameras, clip rectangle and transform points is passed on to the members.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/FlxSprite.h"
#include "engine/group/FlxTypedGroup.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxDestroyUtil.h"
#include "runtime/TemplateClass.h"

namespace zazovu::group {

// T needs the sprite setters that the transform functions below call. A new property that members
// should follow needs a setter override, a transform function and, if newcomers should take it on,
// a line in preAdd.
template <class T = FlxSprite>
class FlxTypedSpriteGroup : public FlxSprite {
    RT_TEMPLATE_CLASS(FlxTypedSpriteGroup, FlxSprite, "zazovu.group.FlxTypedSpriteGroup")
public:
    using MemberRef = rt::Ref<T>;
    using InnerGroup = FlxTypedGroup<T>;
    using MemberList = typename InnerGroup::MemberList;
    using Iterator = typename InnerGroup::Iterator;
    using MemberFunction = typename InnerGroup::MemberFunction;
    using Comparison = typename InnerGroup::Comparison;
    using Factory = typename InnerGroup::Factory;
    using FloatTransform = std::function<void(T&, rt::Float)>;

    // Null until FlxSprite::construct has returned, and again after destroy, which is why the
    // methods test it before use.
    rt::Ref<InnerGroup> group;
    // When set, set_alpha gives members the group's alpha itself instead of scaling their own.
    bool directAlpha = false;
    // Raised by setPosition while it stores x and y, because the members have been moved by then.
    bool _skipTransformChildren = false;
    // The very list the inner group holds its members in.
    MemberList _sprites;

    // While FlxSprite::construct runs there is no inner group, so a setter reached from there
    // changes this object alone.
    void construct(rt::Float x = 0, rt::Float y = 0, rt::Int maxSize = 0) {
        directAlpha = false;
        _skipTransformChildren = false;
        FlxSprite::construct(x, y);
        group = rt::make<InnerGroup>(maxSize);
        // Taken once: code that puts another object in `group` has to renew `_sprites` too, or the
        // walks here go on over the old list.
        _sprites = group->members;
    }

    // Replaces the sprite and object set-up: no previous position, no animation controller.
    void initVars() override {
        zazovuType = FlxTypedGroupBase::SPRITE_GROUP_TYPE;
        // These four points report writes to them, so changing a coordinate of the group's scale,
        // say, reaches the members without a setter call on the group.
        offset = callbackPoint(&FlxTypedSpriteGroup::offsetCallback);
        origin = callbackPoint(&FlxTypedSpriteGroup::originCallback);
        scale = callbackPoint(&FlxTypedSpriteGroup::scaleCallback);
        scrollFactor = callbackPoint(&FlxTypedSpriteGroup::scrollFactorCallback);
        scale.assign(1, 1);
        scrollFactor.assign(1, 1);
        velocity = math::FlxPoint::get(0, 0);
        acceleration = math::FlxPoint::get(0, 0);
        drag = math::FlxPoint::get(0, 0);
        maxVelocity = math::FlxPoint::get(10000, 10000);
    }

    void destroy() override {
        offset = util::FlxDestroyUtil::destroy(offset);
        origin = util::FlxDestroyUtil::destroy(origin);
        scale = util::FlxDestroyUtil::destroy(scale);
        scrollFactor = util::FlxDestroyUtil::destroy(scrollFactor);
        // The inner group goes before FlxSprite::destroy, so a setter reached from the base class
        // finds no members to change.
        group = util::FlxDestroyUtil::destroy(group);
        _sprites = nullptr;
        FlxSprite::destroy();
    }

    rt::Ref<FlxSprite> clone() override {
        // The copy gets the same position and size limit. Each cloned member enters through add,
        // so preAdd applies the copy's position to it, and empty slots are not carried over.
        auto copy = rt::make<FlxTypedSpriteGroup>(x, y, group ? group->maxSize : 0);
        for (rt::Int i = 0; i < spriteCount(); ++i)
            if (auto member = spriteAt(i)) copy->add(rt::cast<T>(member->clone()));
        return copy;
    }

    // One existing, visible member on screen is enough. An empty group, or one whose members are
    // all hidden, is not on screen whatever its own position.
    bool isOnScreen(const rt::Ref<FlxCamera>& camera = nullptr) override {
        for (rt::Int i = 0; i < spriteCount(); ++i) {
            auto member = spriteAt(i);
            if (member && member->exists && member->visible && member->isOnScreen(camera)) return true;
        }
        return false;
    }

    // Asks the members one by one and stops at the first hit, so a point in a gap between members
    // does not overlap the group.
    bool overlapsPoint(rt::Ref<math::FlxPoint> point, bool inScreenSpace = false, rt::Ref<FlxCamera> camera = nullptr) override {
        for (rt::Int i = 0; i < spriteCount(); ++i) {
            auto member = spriteAt(i);
            if (member && member->exists && member->visible && member->overlapsPoint(point, inScreenSpace, camera)) return true;
        }
        return false;
    }

    bool pixelsOverlapPoint(const rt::Ref<math::FlxPoint>& point, rt::Int mask = 0xFF, rt::Ref<FlxCamera> camera = nullptr) override {
        for (rt::Int i = 0; i < spriteCount(); ++i) {
            auto member = spriteAt(i);
            if (member && member->exists && member->visible && member->pixelsOverlapPoint(point, mask, camera)) return true;
        }
        return false;
    }

    // Recolours hidden and non-existing members too. Without fetchPositions the result is nullopt;
    // with it, a list that is empty when nothing was found.
    std::optional<std::vector<rt::Ref<math::FlxPoint>>> replaceColor(rt::Int color, rt::Int newColor,
                                                                     bool fetchPositions = false) override {
        std::vector<rt::Ref<math::FlxPoint>> positions;
        for (rt::Int i = 0; i < spriteCount(); ++i) {
            auto member = spriteAt(i);
            if (!member) continue;
            auto found = member->replaceColor(color, newColor, fetchPositions);
            if (fetchPositions && found) positions.insert(positions.end(), found->begin(), found->end());
        }
        if (!fetchPositions) return std::nullopt;
        return positions;
    }

    void update(rt::Float elapsed) override {
        // Members update first and the group's own motion follows, so a position change made
        // through the group's setters comes on top of what members did in this step.
        if (group) group->update(elapsed);
        if (moves) updateMotion(elapsed);
    }

    void draw() override {
        if (group) group->draw();
    }

    // ---- membership ----------------------------------------------------------------------

    // The sprite is placed relative to the group only when the inner group takes it in.
    virtual MemberRef add(MemberRef sprite) {
        if (!group) return nullptr;
        // Has to be asked before the sprite goes in, and a refused sprite must not be shifted. In
        // a group at x 100 an accepted sprite at 10 moves to 110, while a refused one stays at 10.
        if (accepts(sprite, std::nullopt)) preAdd(sprite);
        return group->add(sprite);
    }

    MemberRef insert(rt::Int position, MemberRef sprite) {
        if (!group) return nullptr;
        // The position is part of the question, since whether there is a place can depend on the
        // slot asked for.
        if (accepts(sprite, position)) preAdd(sprite);
        return group->insert(position, sprite);
    }

    // A sprite that is not a member is left where it is.
    virtual MemberRef remove(MemberRef sprite, bool splice = false) {
        if (!group) return nullptr;
        // Undoes the shift of preAdd: in a group at x 100 a member at 110 goes back to 10. The
        // cameras are cleared as well, but the alpha multiplied in and the copied scroll factor
        // stay with the sprite.
        if (sprite && isMember(sprite)) {
            sprite->set_x(sprite->x - x);
            sprite->set_y(sprite->y - y);
            sprite->set_cameras(nullptr);
        }
        return group->remove(sprite, splice);
    }

    // Turns a sprite's group-relative values into absolute ones. It must run once per entry, as a
    // second run would add the position and multiply the alpha again.
    void preAdd(MemberRef sprite) {
        if (!sprite) return;
        sprite->set_x(sprite->x + x);
        sprite->set_y(sprite->y + y);
        // The alphas multiply: a sprite at 0.8 entering a group at 0.5 shows at 0.4.
        sprite->set_alpha(sprite->alpha * alpha);
        if (sprite->scrollFactor && scrollFactor) sprite->scrollFactor->copyFrom(scrollFactor);
        sprite->set_cameras(_cameras);
        // Comes after the position is set, because the member's clip rectangle is worked out from
        // its absolute x and y.
        if (clipRect) clipRectTransform(*sprite, clipRect);
    }

    // This call and those down to set_maxSize go straight to the inner group. preAdd and remove of
    // this class are not run for them, so they do no shifting of their own here.
    MemberRef recycle(const rt::ClassInfo* objectClass = nullptr, Factory objectFactory = {}, bool force = false, bool revive = true) {
        return group ? group->recycle(objectClass, std::move(objectFactory), force, revive) : nullptr;
    }
    MemberRef replace(MemberRef oldSprite, MemberRef newSprite) { return group ? group->replace(oldSprite, newSprite) : nullptr; }
    void clear() {
        if (group) group->clear();
    }
    // Without an inner group the counts and getFirstNull answer -1, while get_length answers 0.
    rt::Int countLiving() { return group ? group->countLiving() : -1; }
    rt::Int countDead() { return group ? group->countDead() : -1; }
    MemberRef getFirstAvailable(const rt::ClassInfo* objectClass = nullptr, bool force = false) {
        return group ? group->getFirstAvailable(objectClass, force) : nullptr;
    }
    rt::Int getFirstNull() { return group ? group->getFirstNull() : -1; }
    MemberRef getFirstExisting() { return group ? group->getFirstExisting() : nullptr; }
    MemberRef getFirstAlive() { return group ? group->getFirstAlive() : nullptr; }
    MemberRef getFirstDead() { return group ? group->getFirstDead() : nullptr; }
    MemberRef getRandom(rt::Int startIndex = 0, rt::Int length = 0) { return group ? group->getRandom(startIndex, length) : nullptr; }
    void forEach(MemberFunction function, bool recurse = false) {
        if (group) group->forEach(std::move(function), recurse);
    }
    void forEachAlive(MemberFunction function, bool recurse = false) {
        if (group) group->forEachAlive(std::move(function), recurse);
    }
    void forEachDead(MemberFunction function, bool recurse = false) {
        if (group) group->forEachDead(std::move(function), recurse);
    }
    void forEachExists(MemberFunction function, bool recurse = false) {
        if (group) group->forEachExists(std::move(function), recurse);
    }
    template <class K = T>
    void forEachOfType(const rt::ClassInfo* objectClass, std::function<void(rt::Ref<K>)> function, bool recurse = false) {
        // The word template is required because the type of group depends on T; without it the <
        // would be read as a comparison.
        if (group) group->template forEachOfType<K>(objectClass, std::move(function), recurse);
    }
    rt::Ref<Iterator> iterator(typename Iterator::Filter filter = {}) { return rt::make<Iterator>(_sprites, filter); }
    void sort(Comparison function, rt::Int order = util::FlxSort::ASCENDING) {
        if (group) group->sort(std::move(function), order);
    }

    // Hands out the list itself, not a copy. A sprite pushed into it directly misses preAdd and so
    // is not placed relative to the group.
    MemberList get_members() { return group ? group->members : nullptr; }
    rt::Int get_length() { return group ? group->length : 0; }
    rt::Int get_maxSize() { return group ? group->maxSize : 0; }
    rt::Int set_maxSize(rt::Int value) { return group ? group->set_maxSize(value) : value; }

    // ---- passing changes on --------------------------------------------------------------

    // Works for any value type: numbers, flags, cameras, points, rectangles, blend modes.
    template <class V, class Function>
    void transformChildren(Function function, const V& value) {
        if (!group) return;
        // The length is read again at each step and spriteAt checks the range, so a function that
        // adds or removes members cannot make the walk read past the end. Members that do not
        // exist are reached too, unlike in multiTransformChildren.
        for (rt::Int i = 0; i < spriteCount(); ++i)
            if (auto member = spriteAt(i)) function(*member, value);
    }

    // Pairs functions and values by index and applies all pairs to one member before going to the
    // next. Too few values cancel the whole call; surplus ones are ignored. Members whose exists
    // is false are passed over.
    void multiTransformChildren(const std::vector<FloatTransform>& functions, const std::vector<rt::Float>& values) {
        if (!group || values.size() < functions.size()) return;
        for (rt::Int i = 0; i < spriteCount(); ++i) {
            auto member = spriteAt(i);
            if (!member || !member->exists) continue;
            for (size_t k = 0; k < functions.size(); ++k) functions[k](*member, values[k]);
        }
    }

    void setPosition(rt::Float newX = 0, rt::Float newY = 0) override {
        // Both differences are taken before x and y change, and the members get them in one walk
        // instead of one per axis.
        rt::Float dx = newX - x, dy = newY - y;
        multiTransformChildren({xTransform, yTransform}, {dx, dy});
        // Keeps set_x and set_y from moving the members a second time. Going from x 10 to 15 takes
        // a member from 12 to 17; without the flag set_x would add 5 again and leave it at 22.
        _skipTransformChildren = true;
        set_x(newX);
        set_y(newY);
        _skipTransformChildren = false;
    }

    void reset(rt::Float newX, rt::Float newY) override {
        // Comes first because setPosition passes over members that do not exist.
        revive();
        setPosition(newX, newY);
        // Each member is reset to the group's own new position, so the distances the members had
        // from the group are not kept.
        for (rt::Int i = 0; i < spriteCount(); ++i)
            if (auto member = spriteAt(i)) member->reset(newX, newY);
    }

    void kill() override {
        FlxBasic::kill();
        if (group) group->kill();
    }

    void revive() override {
        FlxBasic::revive();
        if (group) group->revive();
    }

    rt::Float set_x(rt::Float value) override {
        // The members move before x is stored, since the difference needs the old value: from 10
        // to 25 each shifts by 15. While the group does not exist, only its own x changes.
        if (!_skipTransformChildren && exists && differs(x, value)) transformChildren(xTransform, value - x);
        return x = value;
    }
    rt::Float set_y(rt::Float value) override {
        if (!_skipTransformChildren && exists && differs(y, value)) transformChildren(yTransform, value - y);
        return y = value;
    }
    // Members turn by the difference, each in place. Their positions are not rotated around the
    // group.
    rt::Float set_angle(rt::Float value) override {
        if (exists && differs(angle, value)) transformChildren(angleTransform, value - angle);
        return angle = value;
    }

    rt::Float set_alpha(rt::Float value) override {
        // NaN is no alpha: the group and its members keep theirs, as a sprite does.
        if (std::isnan(value)) return alpha;
        // Clamped before the comparison, so asking for 1.5 when alpha is already 1 counts as no
        // change.
        value = std::clamp(value, 0.0, 1.0);
        if (exists && differs(alpha, value)) {
            // Scaling keeps the members' alphas in proportion: a group going from 0.5 to 0.25 has
            // factor 0.5, and a member at 0.8 goes to 0.4.
            rt::Float factor = alpha > 0 ? value / alpha : 0;
            // From alpha 0 there is no ratio to scale by, so members receive the value itself. A
            // group faded to 0 and then set to 0.5 thus puts them all at 0.5, whatever they had
            // before the fade.
            if (directAlpha || alpha == 0)
                transformChildren(directAlphaTransform, value);
            else
                transformChildren(alphaTransform, factor);
        }
        return alpha = value;
    }

    // Here and in the setters below the value is handed over as it is, and only when the group's
    // own changes. A member given a different value by itself keeps it until then.
    rt::Int set_facing(rt::Int value) override {
        if (exists && facing != value) transformChildren(facingTransform, value);
        return facing = value;
    }
    bool set_flipX(bool value) override {
        if (exists && flipX != value) transformChildren(flipXTransform, value);
        return flipX = value;
    }
    bool set_flipY(bool value) override {
        if (exists && flipY != value) transformChildren(flipYTransform, value);
        return flipY = value;
    }
    rt::Int set_color(rt::Int value) override {
        if (exists && color != value) transformChildren(gColorTransform, value);
        return color = value;
    }
    std::optional<BlendMode> set_blend(std::optional<BlendMode> value) override {
        if (exists && blend != value) transformChildren(blendTransform, value);
        return blend = value;
    }
    bool set_moves(bool value) override {
        if (exists && moves != value) transformChildren(movesTransform, value);
        return moves = value;
    }
    bool set_immovable(bool value) override {
        if (exists && immovable != value) transformChildren(immovableTransform, value);
        return immovable = value;
    }
    bool set_solid(bool value) override {
        // Compared through get_solid and stored by FlxObject, as this class does not write a solid
        // field itself.
        if (exists && get_solid() != value) transformChildren(solidTransform, value);
        return FlxObject::set_solid(value);
    }
    bool set_pixelPerfectRender(bool value) override {
        if (exists && pixelPerfectRender != value) transformChildren(pixelPerfectTransform, value);
        return FlxObject::set_pixelPerfectRender(value);
    }
    bool set_visible(bool value) override {
        if (exists && visible != value) transformChildren(visibleTransform, value);
        return visible = value;
    }
    bool set_active(bool value) override {
        if (exists && active != value) transformChildren(activeTransform, value);
        return active = value;
    }
    bool set_exists(bool value) override {
        // No test of exists here, unlike above: when the group is switched back on, exists is
        // still false at this point, and such a test would leave the members switched off.
        if (exists != value) transformChildren(existsTransform, value);
        return exists = value;
    }
    bool set_alive(bool value) override {
        // Passed on even to the members of a group that does not exist, so their alive state
        // follows the group's there too.
        if (alive != value) transformChildren(aliveTransform, value);
        return alive = value;
    }
    rt::Ref<FlxCamera> set_camera(rt::Ref<FlxCamera> value) override {
        // Members follow a camera change even while the group does not exist, so they already have
        // the right camera when it comes back.
        if (get_camera() != value) transformChildren(cameraTransform, value);
        return FlxBasic::set_camera(value);
    }
    FlxCameraList set_cameras(FlxCameraList value) override {
        if (get_cameras() != value) transformChildren(camerasTransform, value);
        return FlxBasic::set_cameras(value);
    }
    rt::Ref<math::FlxRect> set_clipRect(const rt::Ref<math::FlxRect>& rect) override {
        // There is no comparison with the old rectangle: assigning the same object after editing
        // its fields applies it to the members again.
        if (exists) transformChildren([this](T& s, const rt::Ref<math::FlxRect>& r) { clipRectTransform(s, r); }, rect);
        return FlxSprite::set_clipRect(rect);
    }

    // The members' span; a group with no member in any slot measures 0.
    rt::Float get_width() override { return span(true); }
    rt::Float get_height() override { return span(false); }
    // The size follows from where the members are, so a written width or height is returned but
    // stored nowhere.
    rt::Float set_width(rt::Float value) override { return value; }
    rt::Float set_height(rt::Float value) override { return value; }

    // ---- sprite operations a group does not have -----------------------------------------

    rt::Ref<FlxSprite> loadGraphicFromSprite(const rt::Ref<FlxSprite>&) override { return self<FlxSprite>(); }
    // The loading calls do nothing and return the group itself, so code that chains on their
    // result keeps working.
    rt::Ref<FlxSprite> loadGraphic(const rt::Dynamic&, bool = false, rt::Int = 0, rt::Int = 0, bool = false,
                                   const std::optional<std::string>& = std::nullopt) override {
        return self<FlxSprite>();
    }
    rt::Ref<FlxSprite> loadRotatedGraphic(const rt::Dynamic&, rt::Int = 16, rt::Int = -1, bool = false, bool = false,
                                          const std::optional<std::string>& = std::nullopt) override {
        return self<FlxSprite>();
    }
    rt::Ref<FlxSprite> makeGraphic(rt::Int, rt::Int, rt::Int = static_cast<rt::Int>(0xFFFFFFFFu), bool = false,
                                   const std::optional<std::string>& = std::nullopt) override {
        return self<FlxSprite>();
    }
    rt::Ref<BitmapData> get_pixels() override { return nullptr; }
    // These setters return the value as an assignment would, without keeping it.
    rt::Ref<BitmapData> set_pixels(const rt::Ref<BitmapData>& value) override { return value; }
    rt::Ref<FlxFrame> set_frame(const rt::Ref<FlxFrame>& value) override { return value; }
    rt::Ref<FlxFramesCollection> set_frames(const rt::Ref<FlxFramesCollection>& value) override { return value; }
    // Empty on purpose of the type: the base versions work on a sprite's own graphic, and a group
    // has none to work on.
    void calcFrame(bool = false) override {}
    void resetHelpers() override {}
    void stamp(const rt::Ref<FlxSprite>&, rt::Int = 0, rt::Int = 0) override {}
    void updateColorTransform() override {}

    // ---- what each member receives -------------------------------------------------------

    static void xTransform(T& s, rt::Float dx) { s.set_x(s.x + dx); }
    static void yTransform(T& s, rt::Float dy) { s.set_y(s.y + dy); }
    // A relative change, like the two position functions above: members keep their own angle
    // differences.
    static void angleTransform(T& s, rt::Float d) { s.set_angle(s.angle + d); }
    static void alphaTransform(T& s, rt::Float factor) {
        // A member at alpha 0 is one the game hid on purpose; scaling keeps it hidden.
        if (s.alpha == 0) return;
        s.set_alpha(s.alpha * factor);
    }
    // Unlike alphaTransform this also reaches members at alpha 0, so a hidden member becomes
    // visible again when the value is above 0.
    static void directAlphaTransform(T& s, rt::Float value) { s.set_alpha(value); }
    static void facingTransform(T& s, rt::Int value) { s.set_facing(value); }
    static void flipXTransform(T& s, bool value) { s.set_flipX(value); }
    static void flipYTransform(T& s, bool value) { s.set_flipY(value); }
    static void movesTransform(T& s, bool value) { s.set_moves(value); }
    static void pixelPerfectTransform(T& s, bool value) { s.set_pixelPerfectRender(value); }
    static void gColorTransform(T& s, rt::Int value) { s.set_color(value); }
    static void blendTransform(T& s, std::optional<BlendMode> value) { s.set_blend(value); }
    static void immovableTransform(T& s, bool value) { s.set_immovable(value); }
    static void visibleTransform(T& s, bool value) { s.set_visible(value); }
    static void activeTransform(T& s, bool value) { s.set_active(value); }
    static void solidTransform(T& s, bool value) { s.set_solid(value); }
    static void aliveTransform(T& s, bool value) { s.set_alive(value); }
    static void existsTransform(T& s, bool value) { s.set_exists(value); }
    static void cameraTransform(T& s, rt::Ref<FlxCamera> value) { s.set_camera(value); }
    static void camerasTransform(T& s, FlxCameraList value) { s.set_cameras(value); }
    // Copies the coordinates into the member's own point. Sharing the group's point instead would
    // make a write to one member's offset change every member.
    static void offsetTransform(T& s, rt::Ref<math::FlxPoint> p) { copyPoint(s.offset, p); }
    static void originTransform(T& s, rt::Ref<math::FlxPoint> p) { copyPoint(s.origin, p); }
    static void scaleTransform(T& s, rt::Ref<math::FlxPoint> p) { copyPoint(s.scale, p); }
    static void scrollFactorTransform(T& s, rt::Ref<math::FlxPoint> p) { copyPoint(s.scrollFactor, p); }

    // Keeps the clip area fixed relative to the group. Called on the group's own values.
    void clipRectTransform(T& s, rt::Ref<math::FlxRect> rect) {
        // The rectangle is shifted from the group's origin to the member's: group at x 100, member
        // at 130 and rectangle at 50 give 50 - 130 + 100 = 20. Each member gets its own new
        // rectangle. Moving the group keeps the result right, as both positions shift alike; a
        // member moved by itself keeps the old area until the clip is set again.
        if (!rect)
            s.set_clipRect(nullptr);
        else
            s.set_clipRect(math::FlxRect::get(rect->x - s.x + x, rect->y - s.y + y, rect->width, rect->height));
    }

    // The four callbacks receive the whole point, so a write to x alone also overwrites each
    // member's y with the group's.
    void offsetCallback(rt::Ref<math::FlxPoint> p) { transformChildren(offsetTransform, p); }
    void originCallback(rt::Ref<math::FlxPoint> p) { transformChildren(originTransform, p); }
    void scaleCallback(rt::Ref<math::FlxPoint> p) { transformChildren(scaleTransform, p); }
    void scrollFactorCallback(rt::Ref<math::FlxPoint> p) { transformChildren(scrollFactorTransform, p); }

    static void describe(rt::ClassBuilder<FlxTypedSpriteGroup>& c);

private:
    template <class Callback>
    rt::Ref<math::FlxPoint> callbackPoint(Callback callback) {
        // Weak: a caller may keep the point after the group was dropped without a destroy, and
        // a write to it then reaches no freed group.
        rt::WeakRef<FlxTypedSpriteGroup> owner = this->template self<FlxTypedSpriteGroup>();
        auto forward = [owner, callback](rt::Ref<math::FlxPoint> p) {
            // The lock holds the group for the length of the call, so it cannot be freed while its
            // members are being changed.
            if (auto group = owner.lock()) (group.get()->*callback)(p);
        };
        // One function serves for all three callbacks, since the members are given both
        // coordinates in any case.
        return rt::make<math::FlxCallbackPoint>(forward, forward, forward);
    }

    static void copyPoint(const rt::Ref<math::FlxPoint>& target, const rt::Ref<math::FlxPoint>& source) {
        // Either point may be missing, for instance after a destroy; then nothing is copied.
        if (target && source) target->copyFrom(source);
    }

    // Equality is false for NaN, so a NaN counts as a change every time. set_alpha turns NaN away
    // before it gets here.
    static bool differs(rt::Float a, rt::Float b) { return !(a == b); }

    rt::Int spriteCount() const { return _sprites ? static_cast<rt::Int>(_sprites->size()) : 0; }
    MemberRef spriteAt(rt::Int index) const {
        // An empty slot, a bad index and a missing list all give null, so callers need a single
        // test.
        if (!_sprites || index < 0 || static_cast<size_t>(index) >= _sprites->size()) return nullptr;
        return (*_sprites)[static_cast<size_t>(index)];
    }
    // Compares references, not contents. A null would match an empty slot, so remove rules null
    // out before asking.
    bool isMember(const MemberRef& sprite) const {
        for (rt::Int i = 0; i < spriteCount(); ++i)
            if (spriteAt(i) == sprite) return true;
        return false;
    }

    // Whether the inner group's add (no position) or insert would take the sprite in.
    bool accepts(const MemberRef& sprite, std::optional<rt::Int> position) {
        return group && group->placementFor(sprite, position).has_value();
    }

    // Measures from the lowest start to the highest end among the members: x 10 with width 20 and
    // x 50 with width 5 span 10 to 55, which is 45. The group's own position plays no part, and
    // hidden members count as well.
    rt::Float span(bool horizontal) {
        if (!group || group->length == 0) return 0;
        // Starting from the infinities lets the first member set both ends, also when all
        // positions are negative.
        rt::Float low = std::numeric_limits<rt::Float>::infinity(), high = -std::numeric_limits<rt::Float>::infinity();
        bool any = false;
        for (rt::Int i = 0; i < spriteCount(); ++i) {
            auto member = spriteAt(i);
            if (!member) continue;
            any = true;
            rt::Float start = horizontal ? member->x : member->y;
            rt::Float size = horizontal ? member->get_width() : member->get_height();
            low = std::min(low, start);
            high = std::max(high, start + size);
        }
        // With only empty slots the ends are still infinite, and their difference would be minus
        // infinity instead of 0.
        return any ? high - low : 0;
    }
};

// Makes the members reachable by name. A method absent from this list cannot be found through this
// class's own description, so additions meant for such callers belong here.
template <class T>
void FlxTypedSpriteGroup<T>::describe(rt::ClassBuilder<FlxTypedSpriteGroup>& c) {
    using G = FlxTypedSpriteGroup;
    using rt::Dynamic;
    // A missing argument reads as an empty Dynamic, so the callers below need no length checks.
    auto arg = [](const std::vector<Dynamic>& args, size_t i) { return i < args.size() ? args[i] : Dynamic(); };
    RT_FIELD(c, group);
    RT_FIELD(c, directAlpha);
    RT_FIELD(c, _skipTransformChildren);
    RT_FIELD(c, _sprites);
    RT_COMPUTED_GET(c, members);
    RT_COMPUTED_GET(c, length);
    RT_COMPUTED(c, maxSize);
    RT_METHOD(c, get_members);
    RT_METHOD(c, get_length);
    RT_METHOD(c, get_maxSize);
    RT_METHOD(c, set_maxSize);
    RT_METHOD(c, add);
    RT_METHOD(c, insert);
    RT_METHOD(c, remove);
    RT_METHOD(c, preAdd);
    RT_METHOD(c, recycle);
    RT_METHOD(c, replace);
    RT_METHOD(c, clear);
    RT_METHOD(c, countLiving);
    RT_METHOD(c, countDead);
    RT_METHOD(c, getFirstAvailable);
    RT_METHOD(c, getFirstNull);
    RT_METHOD(c, getFirstExisting);
    RT_METHOD(c, getFirstAlive);
    RT_METHOD(c, getFirstDead);
    RT_METHOD(c, getRandom);
    RT_METHOD(c, forEach);
    RT_METHOD(c, forEachAlive);
    RT_METHOD(c, forEachDead);
    RT_METHOD(c, forEachExists);
    // A template has no single address to register, so by name the method exists only for the
    // element type T.
    c.method("forEachOfType", &G::template forEachOfType<T>,
             [](G& g, auto&&... a) -> decltype(g.template forEachOfType<T>(static_cast<decltype(a)&&>(a)...)) {
                 g.template forEachOfType<T>(static_cast<decltype(a)&&>(a)...);
             });
    RT_METHOD(c, iterator);
    RT_METHOD(c, sort);
    // By name the functions are loose function values called with (member, value).
    c.method("transformChildren", [arg](G& g, const std::vector<Dynamic>& args) {
        Dynamic function = arg(args, 0);
        // Anything that cannot be called ends the call quietly before a member is touched.
        if (!function.isFunction()) return Dynamic();
        g.transformChildren(
            [&](T& member, const Dynamic& value) {
                function({rt::toDynamic(member.template self<T>()), value});
            },
            arg(args, 1));
        return Dynamic();
    });
    c.method("multiTransformChildren", [arg](G& g, const std::vector<Dynamic>& args) {
        std::vector<FloatTransform> functions;
        std::vector<rt::Float> values;
        // An argument that is not a list leaves its vector empty. Each wrapper keeps its own copy
        // of the function, as it is called after this loop has ended.
        if (auto list = arg(args, 0).arr())
            for (const auto& function : *list)
                functions.push_back([function](T& member, rt::Float value) {
                    function({rt::toDynamic(member.template self<T>()), Dynamic(value)});
                });
        if (auto list = arg(args, 1).arr())
            for (const auto& value : *list) values.push_back(value.asFloat());
        // The length check is made there: fewer values than functions means that no member
        // changes.
        g.multiTransformChildren(functions, values);
        return Dynamic();
    });
    RT_METHOD(c, setPosition);
    RT_METHOD(c, reset);
    RT_METHOD(c, get_width);
    RT_METHOD(c, get_height);
    RT_METHOD(c, set_width);
    RT_METHOD(c, set_height);
    RT_METHOD(c, update);
    RT_METHOD(c, draw);
    RT_METHOD(c, kill);
    RT_METHOD(c, revive);
    RT_METHOD(c, destroy);
    RT_METHOD(c, clone);
    RT_METHOD(c, isOnScreen);
    RT_METHOD(c, overlapsPoint);
}

using FlxSpriteGroup = FlxTypedSpriteGroup<FlxSprite>;

}  // namespace zazovu::group
