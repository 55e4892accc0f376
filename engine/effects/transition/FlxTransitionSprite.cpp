/*
 * Runs one tile through a delayed change of look. A call to start only records the wanted status;
 * update counts the time and, when the delay is over, onTime applies it through setStatus. The end
 * of a moving animation comes back through onFinishAnim, which settles the tile on the matching
 * still frame. The flag _finished lets that happen once per start.
 */
#include "engine/effects/transition/FlxTransitionSprite.h"

#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/transition/GraphicTransTileDiamond.h"
#include "engine/effects/transition/TransitionData.h"
#include "engine/graphics/FlxGraphic.h"

namespace zazovu::effects::transition {

void FlxTransitionSprite::construct(rt::Float X, rt::Float Y, rt::Float Delay, const rt::Dynamic& Graphic, rt::Int GraphicWidth,
                                    rt::Int GraphicHeight, rt::Int FrameRate) {
    _newStatus = TransitionStatus::UNSET;
    FlxSprite::construct(X, Y);
    rt::Dynamic source = Graphic;
    // The given frame size is overridden along with the null graphic, because it must match the
    // built-in strip.
    if (source.isNull()) {
        source = graphics::FlxGraphic::fromClass(&GraphicTransTileDiamond::staticClass());
        GraphicWidth = 32;
        GraphicHeight = 32;
    }
    _delay = Delay;
    loadGraphic(source, true, GraphicWidth, GraphicHeight);
    if (graphic) {
        // Keeps the graphic cached when no sprite uses it, so later tiles can share it.
        graphic->persist = true;
        graphic->set_destroyOnNoUse(false);
    }
    // Raw: the controller and its callback live no longer than this sprite.
    auto* me = this;
    rt::Int last = numFrames - 1;
    std::vector<rt::Int> forward, backward;
    // The moving animations leave out the first and last frames, which "empty" and "full" show.
    // With 5 frames, forward is 1, 2, 3, backward is 3, 2, 1 and last is 4; with fewer than 3
    // frames both lists are empty.
    for (rt::Int i = 1; i <= numFrames - 2; ++i) forward.push_back(i);
    for (rt::Int i = numFrames - 2; i >= 1; --i) backward.push_back(i);
    animation->add("empty", {0}, 0, false);
    animation->add("in", forward, FrameRate, false);
    animation->add("full", {last}, 0, false);
    animation->add("out", backward, FrameRate, false);
    animation->play(std::string("full"));
    animation->finishCallback = [me](std::optional<std::string> name) { me->onFinishAnim(name); };
    status = TransitionStatus::FULL;
}

void FlxTransitionSprite::update(rt::Float elapsed) {
    FlxSprite::update(elapsed);
    if (!_starting) return;
    _count += elapsed;
    // With a delay of 0.1 and steps of 0.04 the count reaches 0.12 on the third update and the
    // change happens there. A delay of 0 fires on the first update after start.
    if (_count >= _delay) onTime();
}

void FlxTransitionSprite::setStatus(rt::Int Status) {
    if (!animation) return;  // destroyed
    std::optional<std::string> name;
    switch (Status) {
        case TransitionStatus::IN:
            name = "in";
            break;
        case TransitionStatus::OUT:
            name = "out";
            break;
        case TransitionStatus::EMPTY:
        case TransitionStatus::UNSET:
            name = "empty";
            break;
        case TransitionStatus::FULL:
            name = "full";
            break;
        default:
            break;
    }
    auto* me = this;
    animation->play(name);
    animation->finishCallback = [me](std::optional<std::string> finished) { me->onFinishAnim(finished); };
    status = Status;
}

void FlxTransitionSprite::startStatus(rt::Int Status) { setStatus(Status); }

// A second call during the wait restarts the count and replaces the wanted status.
void FlxTransitionSprite::start(rt::Int NewStatus) {
    _starting = true;
    _finished = false;
    _count = 0;
    _newStatus = NewStatus;
}

void FlxTransitionSprite::onTime() {
    _starting = false;
    _count = 0;
    // Applied before the field is reset, since the reset would otherwise make every tile "empty".
    setStatus(_newStatus);
    _newStatus = TransitionStatus::UNSET;
}

void FlxTransitionSprite::onFinishAnim(const std::optional<std::string>&) {
    if (_finished) return;
    // Set before setStatus, whose still animation may finish in turn and call back into this
    // method.
    _finished = true;
    if (status == TransitionStatus::IN)
        setStatus(TransitionStatus::FULL);
    else if (status == TransitionStatus::OUT)
        setStatus(TransitionStatus::EMPTY);
}

}  // namespace zazovu::effects::transition

RT_REGISTER(zazovu::effects::transition::FlxTransitionSprite, "zazovu.effects.transition.FlxTransitionSprite", zazovu::FlxSprite) {
    RT_FIELD(c, _delay);
    RT_FIELD(c, _count);
    RT_FIELD(c, _starting);
    RT_FIELD(c, _finished);
    RT_FIELD(c, status);
    RT_FIELD(c, _newStatus);
    RT_METHOD(c, setStatus);
    RT_METHOD(c, startStatus);
    RT_METHOD(c, start);
    RT_METHOD(c, onTime);
    RT_METHOD(c, onFinishAnim);
}
