#include "engine/FlxSubState.h"

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"

namespace zazovu {

void FlxSubState::construct(rt::Int bgColor) {
    _created = false;
    FlxState::construct();
    closeCallback = nullptr;
    openCallback = nullptr;
    set_bgColor(bgColor);
}

void FlxSubState::draw() {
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
    _bgSprite = nullptr;
}

rt::Int FlxSubState::get_bgColor() { return _bgColor; }

rt::Int FlxSubState::set_bgColor(rt::Int value) {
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
    RT_FIELD(c, _bgColor);
    RT_FIELD(c, _created);
    RT_METHOD(c, close);
}
