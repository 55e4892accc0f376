/*
 * Covers or uncovers the screen by tweening one sprite. construct builds the sprite for the data's
 * direction; start works out which properties move and between which values, puts the sprite at
 * the start and runs a tween whose completion calls finishTween, which reports the finish through
 * the base class's timer. Picture and tween values depend on each other: makeSprite leaves a solid
 * part for covering the screen, and setTweenValues picks the position that brings this part into
 * view, so the two must be changed together.
 */
#include "engine/effects/transition/TransitionFade.h"

#include "engine/FlxG.h"
#include "engine/effects/transition/GraphicDiagonalGradient.h"
#include "engine/math/FlxRect.h"
#include "engine/tweens/FlxTween.h"
#include "engine/tweens/misc/VarTween.h"
#include "engine/util/FlxGradient.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Num.h"

namespace zazovu::effects::transition {

using platform::display::BitmapData;

void TransitionFade::construct(rt::Ref<TransitionData> data) {
    tweenValStart = tweenValStart2 = tweenValEnd = tweenValEnd2 = 0;
    tweenStr = tweenStr2 = "";
    // Must come before makeSprite, which reads the colour from `_data`.
    TransitionEffect::construct(data);
    back = makeSprite(_data->direction->x, _data->direction->y, _data->region);
    back->scrollFactor.assign(0, 0);
    add(back);
}

void TransitionFade::destroy() {
    if (auto tween = std::move(_tween)) {
        _tween = nullptr;
        tween->cancel();
    }
    TransitionEffect::destroy();
    back = nullptr;
}

void TransitionFade::start(rt::Int NewStatus) {
    TransitionEffect::start(NewStatus);
    if (!back || !_data) return;  // destroyed
    setTweenValues(NewStatus, _data->direction->x, _data->direction->y);
    auto setProperty = [this](const std::string& name, rt::Float value) {
        if (name == "alpha")
            back->set_alpha(value);
        else if (name == "x")
            back->set_x(value);
        else if (name == "y")
            back->set_y(value);
    };
    // The tween is given end values only, so the sprite has to stand at its start values before
    // the tween is made. An empty second name matches no property and changes nothing.
    setProperty(tweenStr, tweenValStart);
    setProperty(tweenStr2, tweenValStart2);
    auto values = rt::Dynamic::record({{tweenStr, rt::Dynamic::strictFloat(tweenValEnd)}});
    if (!tweenStr2.empty()) values.rec()->set(tweenStr2, rt::Dynamic::strictFloat(tweenValEnd2));
    // Written into the shared options record, as every use of the data does; weak, so the
    // record does not keep the last fade alive.
    rt::WeakRef<TransitionFade> weak = self<TransitionFade>();
    auto options = tweens::FlxTween::resolveTweenOptions(_data->tweenOptions);
    // Stored back so that the callback set next lands in the record the data holds. It replaces an
    // "onComplete" already there, and it has to be set before the options are read for the tween.
    _data->tweenOptions = options;
    options.rec()->set("onComplete", rt::Dynamic::function([weak](const std::vector<rt::Dynamic>& args) {
                           if (auto fade = weak.lock()) fade->finishTween(args.empty() ? nullptr : args[0].as<tweens::FlxTween>());
                           return rt::Dynamic();
                       }));
    _tween = tweens::FlxTween::tween(back, values, _data->duration, tweens::TweenOptions::fromRecord(options));
}

// `covering` is the value with the screen clear and `covered` the one with it hidden; IN runs from
// the first to the second, any other status runs back. A region 1000 high gives a vertical strip
// 2000 high: for DirY > 0, IN moves y from -2000 to 0; for DirY < 0 it moves from the game height
// to -1000, where the solid lower half begins at 0. An out run retraces the path, so DirY < 0
// leaves downwards.
void TransitionFade::setTweenValues(rt::Int NewStatus, rt::Float DirX, rt::Float DirY) {
    bool in = NewStatus == TransitionStatus::IN;
    rt::Float bw = back->get_width(), bh = back->get_height();
    rt::Float W = FlxG::width, H = FlxG::height;
    auto set = [in](rt::Float& start, rt::Float& end, rt::Float covering, rt::Float covered) {
        start = in ? covering : covered;
        end = in ? covered : covering;
    };
    if (DirX == 0 && DirY == 0) {
        tweenStr = "alpha";
        set(tweenValStart, tweenValEnd, 0, 1);
    } else if (DirY == 0) {
        tweenStr = "x";
        if (DirX > 0)
            set(tweenValStart, tweenValEnd, -bw, 0);
        else
            set(tweenValStart, tweenValEnd, W, -bw * 0.5);
    } else if (DirX == 0) {
        tweenStr = "y";
        if (DirY > 0)
            set(tweenValStart, tweenValEnd, -bh, 0);
        else
            set(tweenValStart, tweenValEnd, H, -bh * 0.5);
    } else {
        tweenStr = "x";
        // The diagonal picture is three screens wide and high, so moving it back by two thirds
        // shows its last third, which the flip in makeSprite has made solid.
        if (DirX > 0)
            set(tweenValStart, tweenValEnd, -bw, 0);
        else
            set(tweenValStart, tweenValEnd, W, -bw * 2 / 3);
        tweenStr2 = "y";
        if (DirY > 0)
            set(tweenValStart2, tweenValEnd2, -bh, 0);
        else
            set(tweenValStart2, tweenValEnd2, H, -bh * 2 / 3);
    }
}

// The region's position holds only until start, which overwrites the tweened axis. Straight wipes
// use a strip one pixel thick, stretched across the region by scale: a 400 × 300 region wiped with
// DirY > 0 gets a 1 × 600 bitmap, solid in rows 0 to 299 and fading in rows 300 to 599, scaled 400
// times in x.
rt::Ref<FlxSprite> TransitionFade::makeSprite(rt::Float DirX, rt::Float DirY, const rt::Ref<math::FlxRect>& region) {
    auto sprite = rt::make<FlxSprite>(region->x, region->y);
    rt::Int C = _data->color;
    rt::Float rw = region->width, rh = region->height;
    using rt::num::toInt;
    // A strip of solid colour on one half and the soft edge on the other. The bitmap is filled
    // again before the edge is drawn, so the picture never depends on what it held.
    auto strip = [&](rt::Int width, rt::Int height, rt::Int gradientWidth, rt::Int gradientHeight, rt::Int rotation, rt::Float atX,
                     rt::Float atY) {
        sprite->makeGraphic(width, height, C, true);
        auto pixels = sprite->get_pixels();
        pixels->fillRect(pixels->get_rect(), static_cast<uint32_t>(C));
        auto gradient = util::FlxGradient::createGradientBitmapData(gradientWidth, gradientHeight, {C, 0x00000000}, 1, rotation);
        pixels->copyPixels(gradient, gradient->get_rect(), rt::make<platform::geom::Point>(atX, atY));
        gradient->dispose();
        sprite->set_pixels(pixels);
    };
    if (DirX == 0 && DirY == 0) {
        sprite->makeGraphic(toInt(rw), toInt(rh), C, true);
    } else if (DirX == 0) {
        strip(1, toInt(rh * 2), 1, toInt(rh), DirY > 0 ? 90 : 270, 0, DirY > 0 ? rh : 0);
        sprite->scale.assign(rw, 1);
        // Brings width and height in line with the scale; setTweenValues reads them.
        sprite->updateHitbox();
    } else if (DirY == 0) {
        strip(toInt(rw * 2), 1, toInt(rw), 1, DirX > 0 ? 0 : 180, DirX > 0 ? rw : 0, 0);
        sprite->scale.assign(1, rh);
        sprite->updateHitbox();
    } else {
        // This picture is sized from the game, not from the region. It is drawn solid at the
        // top-left, for travel to the right and down; the flips turn it for the other diagonals.
        sprite->loadGraphic(getGradient(), false, 0, 0, true);
        sprite->set_flipX(DirX < 0);
        sprite->set_flipY(DirY < 0);
    }
    return sprite;
}

rt::Ref<BitmapData> TransitionFade::getGradient() {
    rt::Int W = FlxG::width, H = FlxG::height;
    auto image = rt::make<GraphicDiagonalGradient>();
    // Clear, so the smoothed edges of the picture keep its grey in their colour channels.
    auto scaled = rt::make<BitmapData>(W * 2, H * 2, true, 0x00000000u);
    auto matrix = rt::make<platform::geom::Matrix>();
    // Stretches the 128-pixel ramp to two screens each way; for a 1280 × 720 game the factors are
    // 20 and 11.25, so the division must stay in floating point.
    matrix->scale(W * 2 / 128.0, H * 2 / 128.0);
    scaled->draw(image, matrix, nullptr, std::nullopt, nullptr, true);
    auto large = rt::make<BitmapData>(W * 3, H * 3, true, static_cast<uint32_t>(_data->color));
    // The ramp's brightness becomes opacity: white stays solid, black turns clear, and the colour
    // itself is untouched. The target point is (W, H), so the first screen's width and height of
    // the picture keep the plain fill.
    large->copyChannel(scaled, scaled->get_rect(), rt::make<platform::geom::Point>(W * 3 - W * 2, H * 3 - H * 2), BitmapData::RED,
                       BitmapData::ALPHA);
    image->dispose();
    scaled->dispose();
    return large;
}

void TransitionFade::finishTween(rt::Ref<tweens::FlxTween>) {
    // Dropped first, so a destroy while the timer is pending has no ended tween to cancel.
    _tween = nullptr;
    delayThenFinish();
}

}  // namespace zazovu::effects::transition

RT_REGISTER(zazovu::effects::transition::TransitionFade, "zazovu.effects.transition.TransitionFade",
            zazovu::effects::transition::TransitionEffect) {
    RT_FIELD(c, back);
    RT_FIELD(c, tweenStr);
    RT_FIELD(c, tweenStr2);
    RT_FIELD(c, tweenValStart);
    RT_FIELD(c, tweenValStart2);
    RT_FIELD(c, tweenValEnd);
    RT_FIELD(c, tweenValEnd2);
    RT_METHOD(c, setTweenValues);
    RT_METHOD(c, makeSprite);
    RT_METHOD(c, getGradient);
    RT_METHOD(c, finishTween);
}
