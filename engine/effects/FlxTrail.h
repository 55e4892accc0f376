#pragma once
// A group of delayed copies behind one sprite: every `delay` updates it records the target's
// position, angle, scale, frame, flips and animation, and shows the recent records on copies
// of falling alpha, the newest on the most opaque copy.
#include <vector>

#include "engine/group/FlxSpriteGroup.h"

namespace zazovu::animation {
class FlxAnimation;
}

namespace zazovu::effects {

class FlxTrail : public group::FlxSpriteGroup {
    RT_CLASS(FlxTrail)
public:
    rt::Ref<FlxSprite> target;
    rt::Int delay = 0;
    bool xEnabled = true;
    bool yEnabled = true;
    bool rotationsEnabled = true;
    bool scalesEnabled = true;
    bool framesEnabled = true;
    rt::Int _counter = 0;
    rt::Int _trailLength = 0;
    // A graphic source as loadGraphic takes it; null: the copies show the target's frames.
    rt::Dynamic _graphic;
    rt::Float _transp = 1;
    rt::Float _difference = 0;
    // Newest first. Null once destroyed.
    rt::List<rt::Ref<math::FlxPoint>> _recentPositions;
    rt::List<rt::Float> _recentAngles;
    rt::List<rt::Ref<math::FlxPoint>> _recentScales;
    rt::List<rt::Int> _recentFrames;
    // Loose bools: a list of C++ bools cannot be shared by reference like the others.
    rt::List<rt::Dynamic> _recentFlipX;
    rt::List<rt::Dynamic> _recentFlipY;
    // The target's own animation objects, shared with it, never owned.
    rt::List<rt::Ref<animation::FlxAnimation>> _recentAnimations;
    rt::Ref<math::FlxPoint> _spriteOrigin;

    void construct(const rt::Ref<FlxSprite>& target, const rt::Dynamic& graphic = {}, rt::Int length = 10, rt::Int delay = 3,
                   rt::Float alpha = 0.4, rt::Float diff = 0.05);

    void destroy() override;
    void update(rt::Float elapsed) override;

    void resetTrail();
    void increaseLength(rt::Int amount);
    void changeGraphic(const rt::Dynamic& graphic);
    void changeValuesEnabled(bool angle, bool x = true, bool y = true, bool scale = true);

    // Puts value first, then drops entries from the end past the trail's length.
    template <class T>
    void cacheValue(const rt::List<T>& list, const T& value) {
        if (!list) return;
        list->insert(list->begin(), value);
        if (list->size() > static_cast<size_t>(std::max<rt::Int>(0, _trailLength)))
            list->resize(static_cast<size_t>(std::max<rt::Int>(0, _trailLength)));
    }

private:
    // The oldest recorded point when the list is full (reused), else a pooled one; put first.
    rt::Ref<math::FlxPoint> recordPoint(const rt::List<rt::Ref<math::FlxPoint>>& list, rt::Float x, rt::Float y);
};

}  // namespace zazovu::effects
