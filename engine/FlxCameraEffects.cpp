/*
 * Runs a camera's flash, fade and shake. A start method stores the settings and callback in the
 * camera's fields; the matching update method moves that state on by the elapsed time and calls
 * the callback when the effect ends by itself. drawFX only reads the flash and fade state and
 * paints it as coloured overlays, while a shake shifts flashSprite instead. The same fields tell
 * whether an effect is running, so a new request is refused during a running one unless Force is
 * set.
 */
#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"

namespace zazovu {

namespace {

// A duration of 0 or less would divide by zero; the effect then ends at its first update.
constexpr rt::Float shortestDuration = 0.000001;

// Positive durations pass unchanged. With the replacement value, an update of 1/60 second gives a
// step of about 16667, far past the end of a flash or fade.
rt::Float guardedDuration(rt::Float duration) { return duration <= 0 ? shortestDuration : duration; }

}  // namespace

void FlxCamera::flash(rt::Int Color, rt::Float Duration, Callback OnComplete, bool Force) {
    if (!Force && _fxFlashAlpha > 0) return;
    _fxFlashColor = Color;
    _fxFlashDuration = guardedDuration(Duration);
    _fxFlashComplete = std::move(OnComplete);
    // This alpha is also the running flag. With a duration of 0.5, an update of 0.125 seconds
    // takes off 0.25, so the flash ends at the fourth update.
    _fxFlashAlpha = 1;
}

void FlxCamera::fade(rt::Int Color, rt::Float Duration, bool FadeIn, Callback OnComplete, bool Force) {
    if (!_fxFadeCompleted && !Force) return;
    _fxFadeColor = Color;
    _fxFadeDuration = guardedDuration(Duration);
    _fxFadeIn = FadeIn;
    _fxFadeComplete = std::move(OnComplete);
    // A fade-in uncovers the view, from almost 1 down to 0. A fade-out covers it, from almost 0 up
    // to 1, and then stays at 1, so drawFX keeps painting it until another fade or stopFX changes
    // the alpha.
    _fxFadeAlpha = FadeIn ? 0.999999 : 0.000001;
    _fxFadeCompleted = false;
}

void FlxCamera::shake(rt::Float Intensity, rt::Float Duration, Callback OnComplete, bool Force, std::optional<util::FlxAxes> Axes) {
    if (!Force && _fxShakeDuration > 0) return;
    _fxShakeIntensity = Intensity;
    // The duration is the time left and is never a divisor, so it needs no guard. At 0 or less
    // updateShake returns at once, without calling the callback.
    _fxShakeDuration = Duration;
    _fxShakeComplete = std::move(OnComplete);
    _fxShakeAxes = Axes.value_or(util::FlxAxes::XY);
}

void FlxCamera::stopFX() {
    // Clearing the state directly skips the completion code, so no callback runs from here.
    _fxFlashAlpha = 0;
    _fxFadeAlpha = 0;
    // A stopped fade is over: left running, a fade-out would start again from nothing and
    // call its callback long after the caller ended it.
    _fxFadeCompleted = true;
    _fxShakeDuration = 0;
    updateFlashSpritePosition();
}

void FlxCamera::updateFlash(rt::Float elapsed) {
    if (_fxFlashAlpha <= 0) return;
    _fxFlashAlpha -= elapsed / _fxFlashDuration;
    // The next update sees an alpha of 0 or below, so the callback runs once.
    if (_fxFlashAlpha <= 0 && _fxFlashComplete) _fxFlashComplete();
}

void FlxCamera::updateFade(rt::Float elapsed) {
    if (_fxFadeCompleted) return;
    const rt::Float step = elapsed / _fxFadeDuration;
    if (_fxFadeIn) {
        _fxFadeAlpha -= step;
        if (_fxFadeAlpha <= 0) {
            // A long frame can overshoot the end, so the alpha is pinned to the exact limit before
            // the callback can see it.
            _fxFadeAlpha = 0;
            completeFade();
        }
    } else {
        _fxFadeAlpha += step;
        if (_fxFadeAlpha >= 1) {
            _fxFadeAlpha = 1;
            completeFade();
        }
    }
}

void FlxCamera::completeFade() {
    // The flag is set before the call, so a fade requested inside the callback gets past the check
    // in fade without Force.
    _fxFadeCompleted = true;
    if (_fxFadeComplete) _fxFadeComplete();
}

void FlxCamera::updateShake(rt::Float elapsed) {
    if (_fxShakeDuration <= 0) return;
    _fxShakeDuration -= elapsed;
    // The update that uses up the time only reports the end; it adds no further offset.
    if (_fxShakeDuration <= 0) {
        if (_fxShakeComplete) _fxShakeComplete();
        return;
    }
    if (!flashSprite || !FlxG::random) return;
    double stageX = 1, stageY = 1;
    if (FlxG::scaleMode && FlxG::scaleMode->scale) {
        stageX = FlxG::scaleMode->scale->x;
        stageY = FlxG::scaleMode->scale->y;
    }
    // Intensity is a share of the view size: 0.05 on a width of 640 gives a shift between -32 and
    // 32, before zoom and stage scale. It is added to the sprite's current position, so offsets
    // pile up unless that position is reset between updates.
    const double I = _fxShakeIntensity;
    // x is drawn before y from the shared generator, so runs with one seed repeat.
    if (_fxShakeAxes != util::FlxAxes::Y) flashSprite->x += FlxG::random->float_(-I * width, I * width) * zoom * stageX;
    if (_fxShakeAxes != util::FlxAxes::X) flashSprite->y += FlxG::random->float_(-I * height, I * height) * zoom * stageY;
}

void FlxCamera::drawFX() {
    auto overlay = [this](rt::Int color, rt::Float strength) {
        const uint32_t argb = static_cast<uint32_t>(color);
        // An alpha byte of 0 means an opaque colour here.
        double a = static_cast<double>(argb >> 24);
        if (a == 0) a = 255;
        if (FlxG::renderBlit) {
            // Colour 0x80FF0000 at strength 0.5 gives 128 * 0.5 = 64, packed as 0x40FF0000. The
            // other branch passes the colour without alpha and 64 / 255 as a separate value.
            const uint32_t alphaByte = static_cast<uint32_t>(static_cast<int64_t>(a * strength)) & 0xFFu;
            fill(static_cast<rt::Int>((alphaByte << 24) | (argb & 0xFFFFFFu)));
        } else {
            fill(static_cast<rt::Int>(argb & 0xFFFFFFu), true, a * strength / 255.0, canvas ? canvas->get_graphics() : nullptr);
        }
    };
    // The fade is painted second, so it lies over a flash running at the same time.
    if (_fxFlashAlpha > 0) overlay(_fxFlashColor, _fxFlashAlpha);
    if (_fxFadeAlpha > 0) overlay(_fxFadeColor, _fxFadeAlpha);
}

void FlxCamera::setFilters(const rt::Dynamic& filters) { _filters = filters; }

void FlxCamera::describeEffects(rt::ClassBuilder<FlxCamera>& c) {
    c.field("filtersEnabled", &FlxCamera::filtersEnabled);
    c.field("_fxFlashColor", &FlxCamera::_fxFlashColor);
    c.field("_fxFlashDuration", &FlxCamera::_fxFlashDuration);
    c.field("_fxFlashComplete", &FlxCamera::_fxFlashComplete);
    c.field("_fxFlashAlpha", &FlxCamera::_fxFlashAlpha);
    c.field("_fxFadeColor", &FlxCamera::_fxFadeColor);
    c.field("_fxFadeDuration", &FlxCamera::_fxFadeDuration);
    c.field("_fxFadeIn", &FlxCamera::_fxFadeIn);
    c.field("_fxFadeComplete", &FlxCamera::_fxFadeComplete);
    c.field("_fxFadeCompleted", &FlxCamera::_fxFadeCompleted);
    c.field("_fxFadeAlpha", &FlxCamera::_fxFadeAlpha);
    c.field("_fxShakeIntensity", &FlxCamera::_fxShakeIntensity);
    c.field("_fxShakeDuration", &FlxCamera::_fxShakeDuration);
    c.field("_fxShakeComplete", &FlxCamera::_fxShakeComplete);
    c.field("_fxShakeAxes", &FlxCamera::_fxShakeAxes);
    c.field("_filters", &FlxCamera::_filters);

    c.method("completeFade", &FlxCamera::completeFade);
    c.method("drawFX", &FlxCamera::drawFX);
    RT_METHOD(c, fade);
    RT_METHOD(c, flash);
    c.method("setFilters", &FlxCamera::setFilters);
    RT_METHOD(c, shake);
    c.method("stopFX", &FlxCamera::stopFX);
    c.method("updateFade", &FlxCamera::updateFade);
    c.method("updateFlash", &FlxCamera::updateFlash);
    c.method("updateShake", &FlxCamera::updateShake);
}

}  // namespace zazovu
