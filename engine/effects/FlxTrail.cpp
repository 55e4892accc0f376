/*
 * Keeps parallel newest-first histories of a target sprite and replays them on the group's
 * members, record i on member i. construct prepares the lists and lets increaseLength make the
 * copies, which stay hidden until a record reaches their index. update counts calls, and when the
 * delay is reached it records the target and then rewrites the copies from the lists. _trailLength
 * caps the histories, so recordPoint and cacheValue both depend on it.
 */
#include "engine/effects/FlxTrail.h"

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"

namespace zazovu::effects {

using animation::FlxAnimation;
using math::FlxPoint;

void FlxTrail::construct(const rt::Ref<FlxSprite>& target_, const rt::Dynamic& graphic, rt::Int length, rt::Int delay_, rt::Float alpha,
                         rt::Float diff) {
    _recentPositions = rt::newList<rt::Ref<FlxPoint>>();
    _recentAngles = rt::newList<rt::Float>();
    _recentScales = rt::newList<rt::Ref<FlxPoint>>();
    _recentFrames = rt::newList<rt::Int>();
    _recentFlipX = rt::newList<rt::Dynamic>();
    _recentFlipY = rt::newList<rt::Dynamic>();
    _recentAnimations = rt::newList<rt::Ref<FlxAnimation>>();
    _transp = 1;
    _counter = _trailLength = 0;
    xEnabled = yEnabled = rotationsEnabled = scalesEnabled = framesEnabled = true;
    group::FlxSpriteGroup::construct();
    // A copy taken once: later changes to the target's origin do not reach the trail. The target
    // must not be null here.
    _spriteOrigin = FlxPoint::get(target_->origin.x(), target_->origin.y());
    target = target_;
    delay = delay_;
    _graphic = graphic;
    _transp = alpha;
    _difference = diff;
    // Reads target, _graphic, _transp and _difference, so it has to come after they are set.
    increaseLength(length);
    set_solid(false);
}

void FlxTrail::destroy() {
    // The points came from the pool and go back to it before the lists are dropped.
    for (auto* list : {&_recentPositions, &_recentScales})
        if (*list)
            for (auto& point : **list) point->put();
    _recentPositions = nullptr;
    _recentAngles = nullptr;
    _recentScales = nullptr;
    _recentFrames = nullptr;
    _recentFlipX = nullptr;
    _recentFlipY = nullptr;
    _recentAnimations = nullptr;
    _spriteOrigin = nullptr;
    target = nullptr;
    _graphic = rt::Dynamic();
    group::FlxSpriteGroup::destroy();
}

rt::Ref<FlxPoint> FlxTrail::recordPoint(const rt::List<rt::Ref<FlxPoint>>& list, rt::Float px, rt::Float py) {
    rt::Ref<FlxPoint> point;
    // A full list recycles its oldest point: with a length of 3, A B C becomes C A B, with C
    // overwritten. The length must be at least 1, since back() on an empty list is undefined;
    // update checks this before calling.
    if (static_cast<rt::Int>(list->size()) == _trailLength) {
        point = list->back();
        list->pop_back();
    } else {
        point = FlxPoint::get();
    }
    point->set(px, py);
    list->insert(list->begin(), point);
    return point;
}

void FlxTrail::update(rt::Float elapsed) {
    _counter = rt::num::add(_counter, 1);
    // With a delay of 3 the third, sixth and ninth updates record; a delay of 1 or less records on
    // every one. While there is no target the counter keeps rising, so recording resumes on the
    // first update that has one.
    if (_counter >= delay && _trailLength >= 1 && target && _recentPositions) {
        _counter = 0;
        // The offset is subtracted to record where the target is drawn: x 100 with an offset of 8
        // gives 92.
        recordPoint(_recentPositions, target->x - target->offset.x(), target->y - target->offset.y());
        if (rotationsEnabled) cacheValue(_recentAngles, target->angle);
        if (scalesEnabled) recordPoint(_recentScales, target->scale.x(), target->scale.y());
        // With a graphic of their own the copies do not follow the target's frames, flips or
        // animation.
        bool frames = framesEnabled && _graphic.isNull();
        if (frames && target->animation) {
            cacheValue(_recentFrames, target->animation->frameIndex);
            cacheValue(_recentFlipX, rt::Dynamic(target->flipX));
            cacheValue(_recentFlipY, rt::Dynamic(target->flipY));
            cacheValue(_recentAnimations, target->animation->get_curAnim());
        }
        auto members = get_members();
        size_t records = _recentPositions->size();
        // Stops at the number of records, so a young trail shows fewer copies than it has. The
        // match is by index: another member placed among the copies would shift it.
        for (size_t i = 0; members && i < records && i < members->size(); ++i) {
            const auto& copy = (*members)[i];
            if (!copy) continue;
            const auto& position = (*_recentPositions)[i];
            copy->set_x(position->x);
            copy->set_y(position->y);
            if (rotationsEnabled) {
                // A list whose switch was turned on later is shorter than the positions. Copies
                // past its end get angle 0 here, while the scale below is left as it was.
                copy->set_angle(i < _recentAngles->size() ? (*_recentAngles)[i] : 0);
                copy->origin.assign(_spriteOrigin->x, _spriteOrigin->y);
            }
            if (scalesEnabled && i < _recentScales->size()) copy->scale.assign((*_recentScales)[i]->x, (*_recentScales)[i]->y);
            if (frames && copy->animation) {
                copy->animation->set_frameIndex(i < _recentFrames->size() ? (*_recentFrames)[i] : 0);
                copy->set_flipX(i < _recentFlipX->size() && (*_recentFlipX)[i].asBool());
                copy->set_flipY(i < _recentFlipY->size() && (*_recentFlipY)[i].asBool());
                copy->animation->set_curAnim(i < _recentAnimations->size() ? (*_recentAnimations)[i] : nullptr);
            }
            copy->set_exists(true);
        }
    }
    // Runs on every update, recorded or not, and after the copies have received their new values.
    group::FlxSpriteGroup::update(elapsed);
}

// Forgets the history and hides the members but keeps the length, alphas and counter. The copies
// then return one per recording, the first at the next one.
void FlxTrail::resetTrail() {
    for (auto* list : {&_recentPositions, &_recentScales})
        if (*list) (*list)->clear();
    if (_recentAngles) _recentAngles->clear();
    if (_recentFrames) _recentFrames->clear();
    if (_recentFlipX) _recentFlipX->clear();
    if (_recentFlipY) _recentFlipY->clear();
    if (_recentAnimations) _recentAnimations->clear();
    if (auto members = get_members())
        for (auto& member : *members)
            if (member) member->set_exists(false);
}

void FlxTrail::increaseLength(rt::Int amount) {
    if (amount <= 0) return;
    // Raised before the copies exist; the histories may now grow by the same amount, and their
    // older entries stay valid.
    _trailLength = rt::num::add(_trailLength, amount);
    for (rt::Int i = 0; i < amount; ++i) {
        auto copy = rt::make<FlxSprite>(0, 0);
        if (_graphic.isNull())
            copy->loadGraphicFromSprite(target);
        else
            copy->loadGraphic(_graphic);
        copy->set_exists(false);
        add(copy);
        // Set after add, so this value stands whatever add did to the alpha. _transp carries over
        // between calls: from 0.4 with a difference of 0.05 three copies get 0.4, 0.35 and 0.3,
        // and a later call goes on from 0.25.
        copy->set_alpha(_transp);
        _transp -= _difference;
        copy->set_solid(get_solid());
        if (copy->alpha <= 0) copy->kill();
    }
}

void FlxTrail::changeGraphic(const rt::Dynamic& graphic) {
    // Kept for copies made later; a non-null graphic also stops update from passing on the
    // target's frames.
    _graphic = graphic;
    auto members = get_members();
    for (rt::Int i = 0; members && i < _trailLength && static_cast<size_t>(i) < members->size(); ++i)
        if (auto& copy = (*members)[static_cast<size_t>(i)]) copy->loadGraphic(graphic);
}

// The angle and scale switches take effect at the next recording. Turning one off leaves the
// copies with the last value they were given.
void FlxTrail::changeValuesEnabled(bool angle, bool x, bool y, bool scale_) {
    rotationsEnabled = angle;
    xEnabled = x;
    yEnabled = y;
    scalesEnabled = scale_;
}

}  // namespace zazovu::effects

using zazovu::effects::FlxTrail;

RT_REGISTER(zazovu::effects::FlxTrail, "zazovu.effects.FlxTrail", zazovu::group::FlxSpriteGroup) {
    RT_FIELD(c, target);
    RT_FIELD(c, delay);
    RT_FIELD(c, xEnabled);
    RT_FIELD(c, yEnabled);
    RT_FIELD(c, rotationsEnabled);
    RT_FIELD(c, scalesEnabled);
    RT_FIELD(c, framesEnabled);
    RT_FIELD(c, _counter);
    RT_FIELD(c, _trailLength);
    RT_FIELD(c, _graphic);
    RT_FIELD(c, _transp);
    RT_FIELD(c, _difference);
    RT_FIELD(c, _recentPositions);
    RT_FIELD(c, _recentAngles);
    RT_FIELD(c, _recentScales);
    RT_FIELD(c, _recentFrames);
    RT_FIELD(c, _recentFlipX);
    RT_FIELD(c, _recentFlipY);
    RT_FIELD(c, _recentAnimations);
    RT_FIELD(c, _spriteOrigin);
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, resetTrail);
    RT_METHOD(c, increaseLength);
    RT_METHOD(c, changeGraphic);
    RT_METHOD(c, changeValuesEnabled);
    // By name the list is the caller's own array: the value goes first, the end is cut to the trail's length.
    c.method("cacheValue", [](zazovu::effects::FlxTrail& t, const std::vector<rt::Dynamic>& a) {
        // Registered by hand because cacheValue is a template and has no single address to bind.
        // Without an array as first argument the call does nothing.
        auto list = a.empty() ? nullptr : a[0].arr();
        if (!list) return rt::Dynamic();
        list->insert(list->begin(), a.size() > 1 ? a[1] : rt::Dynamic());
        // Clamped before the cast, as a negative length would turn into a huge size and cut
        // nothing.
        size_t keep = static_cast<size_t>(std::max<rt::Int>(0, t._trailLength));
        if (list->size() > keep) list->resize(keep);
        return rt::Dynamic();
    });
}
