#include "source/results/OFLSprite.h"

#include "platform/display/BitmapData.h"

void OFLSprite::construct(rt::Float x_, rt::Float y_, rt::Int width_, rt::Int height_, const rt::Ref<platform::display::Sprite>& sprite) {
    _frameCount = 0;
    zazovu::FlxSprite::construct(x_, y_);
    // A bitmap of its own: the cache would hand one transparent bitmap of this size to every
    // sprite asking for it, and each redraw here would paint over theirs.
    makeGraphic(width_, height_, 0, true);
    flSprite = sprite;
    updateDisplay();
}

void OFLSprite::updateDisplay() {
    rt::Ref<platform::display::BitmapData> bitmap = get_pixels();
    if (!bitmap || !flSprite) return;
    // Cleared first, so translucent parts of the drawing do not darken with every redraw.
    bitmap->fillRect(bitmap->get_rect(), 0);
    bitmap->draw(flSprite);
    dirty = true;
}

void OFLSprite::update(rt::Float) {
    if (_frameCount == 2) return;
    updateDisplay();
    ++_frameCount;
}

RT_REGISTER(OFLSprite, "OFLSprite", zazovu::FlxSprite) {
    RT_FIELD(c, flSprite);
    RT_FIELD(c, _frameCount);
    RT_METHOD(c, updateDisplay);
    RT_METHOD(c, update);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        return rt::make<OFLSprite>(arg(0).asFloat(), arg(1).asFloat(), arg(2).asInt(), arg(3).asInt(),
                                   arg(4).as<platform::display::Sprite>());
    });
}
