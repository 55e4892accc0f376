#include "engine/FlxSubState.h"

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/system/FlxBGSprite.h"
#include "platform/display/BitmapData.h"

namespace zazovu {

void FlxSubState::construct(rt::Int bgColor) {
    _created = false;
    FlxState::construct();
    closeCallback = nullptr;
    openCallback = nullptr;
    if (FlxG::renderTile) _bgSprite = rt::make<system::FlxBGSprite>();
    set_bgColor(bgColor);
}

void FlxSubState::draw() {
    // A sub-state made before the render mode was known has no background sprite; it fills instead.
    if (FlxG::renderBlit || !_bgSprite) {
        if (auto cameras = get_cameras())
            for (size_t i = 0; i < cameras->size(); ++i)
                if (auto camera = (*cameras)[i]) camera->fill(_bgColor);
    } else {
        _bgSprite->draw();
    }
    FlxState::draw();
}

void FlxSubState::destroy() {
    FlxState::destroy();
    closeCallback = nullptr;
    openCallback = nullptr;
    _parentState.reset();
    // Destroyed, not only dropped: its unique graphic would otherwise stay in the cache, in use,
    // for the rest of the run, one more for every sub-state made.
    if (_bgSprite) _bgSprite->destroy();
    _bgSprite = nullptr;
}

rt::Int FlxSubState::get_bgColor() { return _bgColor; }

rt::Int FlxSubState::set_bgColor(rt::Int value) {
    if (FlxG::renderTile && _bgSprite)
        if (auto pixels = _bgSprite->get_pixels()) pixels->setPixel32(0, 0, static_cast<uint32_t>(value));
    _bgColor = value;
    return value;
}

void FlxSubState::close() {
    auto parent = _parentState.lock();
    if (parent && parent->subState.get() == this) parent->closeSubState();
}

}  // namespace zazovu

using zazovu::FlxSubState;

RT_REGISTER(zazovu::FlxSubState, "zazovu.FlxSubState", zazovu::FlxState) {
    RT_FIELD(c, openCallback);
    RT_FIELD(c, closeCallback);
    RT_FIELD(c, _bgSprite);
    c.fieldBy(
        "_parentState", [](FlxSubState& s) { return rt::toDynamic(s._parentState.lock()); },
        [](FlxSubState& s, const rt::Dynamic& v) { s._parentState = rt::fromDynamic<rt::Ref<zazovu::FlxState>>(v); });
    RT_FIELD(c, _bgColor);
    RT_FIELD(c, _created);
    RT_METHOD(c, close);
}
