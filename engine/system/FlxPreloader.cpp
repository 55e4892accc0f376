/*
 * Builds the engine's loading screen from code-drawn and embedded pictures and animates it from
 * one progress number. create stacks everything inside _buffer, which is drawn at twice its size,
 * so positions are in half-size units and one alpha fades the whole screen. update picks the phase
 * of the animation from the progress alone, and destroy takes the screen down again.
 */
#include "engine/system/FlxPreloader.h"

#include <algorithm>
#include <random>
#include <string>

#include "engine/FlxG.h"
#include "engine/embedded/EmbeddedResources.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxVersion.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace zazovu::system {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Sprite;

namespace {
rt::Float nextRandom() {
    // A source set in FlxPreloader::random replaces the generator, which is otherwise seeded once,
    // on first use.
    if (FlxPreloader::random) return FlxPreloader::random();
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<rt::Float>(0, 1)(engine);
}

// The display's alpha is kept within [0, 1].
void setAlpha(platform::display::DisplayObject& object, rt::Float value) { object.alpha = std::clamp(value, 0.0, 1.0); }

rt::Ref<Sprite> logoSprite(rt::Int width, rt::Int height) {
    auto logo = rt::make<Sprite>();
    FlxAssets::drawLogo(logo->get_graphics());
    // The logo is 100 units high, so this factor, height / 200, makes it half the height. For 240
    // it is 1.2, giving 120 units and a y of 60. The scale is set before the position because the
    // centring uses the scaled size.
    logo->scaleY = height * 0.125 * 0.04;
    logo->scaleX = logo->scaleY;
    logo->x = (width - logo->get_width()) * 0.5;
    logo->y = (height - logo->get_height()) * 0.5;
    return logo;
}

// Fills an engine picture with the compiled-in image it stands for; a missing one stays 1 × 1.
void loadEmbedded(BitmapData& into, const char* assetPath) {
    auto* resource = embedded::EmbeddedResources::findByAssetPath(assetPath);
    auto decoded = resource ? BitmapData::fromBytes(rt::Bytes(resource->bytes, resource->bytes + resource->size), assetPath) : nullptr;
    if (!decoded) {
        // The base construct is named in full, since the picture classes' own construct is what
        // calls this function.
        into.BitmapData::construct(1, 1, true, 0);
        return;
    }
    into.BitmapData::construct(decoded->get_width(), decoded->get_height(), true, 0);
    into.copyPixels(decoded, decoded->get_rect(), rt::make<platform::geom::Point>());
}
}  // namespace

// The requested size is ignored; the picture takes the size of its embedded image.
void GraphicLogoLight::construct(rt::Int, rt::Int) { loadEmbedded(*this, "zazovu/images/preloader/light.png"); }
void GraphicLogoCorners::construct(rt::Int, rt::Int) { loadEmbedded(*this, "zazovu/images/preloader/corners.png"); }

// The order of the addChild calls is the drawing order, later ones on top: backdrop, light, bar,
// text, logo, glow, corners, scanlines.
void FlxPreloader::create() {
    _buffer = rt::make<Sprite>();
    _buffer->scaleY = 2;
    _buffer->scaleX = _buffer->scaleY;
    addChild(_buffer);
    auto stage = get_stage();
    rt::Int stageWidth = stage ? stage->get_stageWidth() : 0, stageHeight = stage ? stage->get_stageHeight() : 0;
    // A 640 × 480 stage gives a working area of 320 × 240, which the scale of 2 brings back to
    // full size.
    _width = rt::num::toInt(stageWidth / _buffer->scaleX);
    _height = rt::num::toInt(stageHeight / _buffer->scaleY);

    _buffer->addChild(rt::make<Bitmap>(rt::make<BitmapData>(_width, _height, false, 0x00345E)));

    auto light = createBitmap(&GraphicLogoLight::staticClass(), [this](const rt::Ref<Bitmap>& picture) {
        picture->set_height(_height);
        // The width is read back from the height just set, which makes the light a square, centred
        // across the screen.
        picture->set_width(picture->get_height());
        picture->x = (_width - picture->get_width()) * 0.5;
    });
    light->smoothing = true;
    _buffer->addChild(light);

    // The bar is one pixel wide, so its scaleX in update is its length.
    _bmpBar = rt::make<Bitmap>(rt::make<BitmapData>(1, 7, false, 0x5F6AFF));
    _bmpBar->x = 4;
    // Being 7 high, the bar leaves 4 units below it, the same as its margin on the left.
    _bmpBar->y = _height - 11;
    _buffer->addChild(_bmpBar);

    _text = rt::make<platform::text::TextField>();
    _text->set_defaultTextFormat(rt::make<platform::text::TextFormat>(FlxAssets::FONT_DEFAULT, 8.0, 0x5F6AFF));
    _text->embedFonts = true;
    _text->selectable = false;
    _text->multiline = false;
    _text->x = 2;
    _text->y = _bmpBar->y - 11;
    _text->set_width(200);
    _buffer->addChild(_text);

    _logo = logoSprite(_width, _height);
    _buffer->addChild(_logo);
    // The glow should screen-blend over the logo; the display has no blend modes for
    // objects, so it is drawn plainly and only its alpha animates.
    _logoGlow = logoSprite(_width, _height);
    _buffer->addChild(_logoGlow);

    auto corners = createBitmap(&GraphicLogoCorners::staticClass(), [this](const rt::Ref<Bitmap>& picture) {
        picture->set_width(_width);
        picture->set_height(_height);
    });
    corners->smoothing = true;
    _buffer->addChild(corners);

    auto lines = rt::make<BitmapData>(_width, _height, false, 0xFFFFFF);
    // Even rows turn black and odd rows stay white; at a quarter alpha this reads as scanlines.
    for (rt::Int y = 0; y < _height; y += 2)
        for (rt::Int x = 0; x < _width; ++x) lines->setPixel(x, y, 0);
    auto scanlines = rt::make<Bitmap>(lines);
    scanlines->alpha = 0.25;
    _buffer->addChild(scanlines);

    FlxBasePreloader::create();
}

void FlxPreloader::update(rt::Float Percent) {
    if (!_buffer) return;
    // Taking 8 off leaves 4 units at each side: in a width of 320 the full bar is 312 long.
    _bmpBar->scaleX = (_width - 8) * Percent;
    std::string version = FlxG::VERSION ? FlxG::VERSION->toString() : std::string("null");
    _text->set_text(version + " " + std::to_string(rt::num::toInt(Percent * 100)) + "%");
    // The phases run in order: dark, glow flicker, dark, logo flicker, logo with rising glow, glow
    // fading alone, then the whole screen fading. Between 0.7 and 0.8 no branch applies, so the
    // last alphas stay.
    if (Percent < 0.1) {
        setAlpha(*_logoGlow, 0);
        setAlpha(*_logo, 0);
    } else if (Percent < 0.15) {
        setAlpha(*_logoGlow, nextRandom());
        setAlpha(*_logo, 0);
    } else if (Percent < 0.2) {
        setAlpha(*_logoGlow, 0);
        setAlpha(*_logo, 0);
    } else if (Percent < 0.25) {
        setAlpha(*_logoGlow, 0);
        setAlpha(*_logo, nextRandom());
    } else if (Percent < 0.7) {
        // Negative until 0.45, which setAlpha clamps to 0; at 0.6 the glow's alpha is a third.
        setAlpha(*_logoGlow, (Percent - 0.45) / 0.45);
        setAlpha(*_logo, 1);
    } else if (Percent > 0.8 && Percent < 0.9) {
        setAlpha(*_logoGlow, 1 - (Percent - 0.8) / 0.1);
        setAlpha(*_logo, 0);
    } else if (Percent > 0.9) {
        // Fades everything at once through the parent: 0.95 gives about one half, 1 gives 0.
        setAlpha(*_buffer, 1 - (Percent - 0.9) / 0.1);
    }
}

void FlxPreloader::destroy() {
    // Removing the parent takes all the pictures off the screen; the references are then dropped.
    // With _buffer null, update does nothing.
    if (_buffer) removeChild(_buffer);
    _buffer = nullptr;
    _bmpBar = nullptr;
    _text = nullptr;
    _logo = nullptr;
    _logoGlow = nullptr;
}

}  // namespace zazovu::system

using zazovu::system::FlxPreloader;

RT_REGISTER(zazovu::system::FlxPreloader, "zazovu.system.FlxPreloader", zazovu::system::FlxBasePreloader) {
    RT_FIELD(c, _buffer);
    RT_FIELD(c, _bmpBar);
    RT_FIELD(c, _text);
    RT_FIELD(c, _logo);
    RT_FIELD(c, _logoGlow);
}

RT_REGISTER(zazovu::system::GraphicLogoLight, "zazovu.system.GraphicLogoLight", platform::display::BitmapData) {}
RT_REGISTER(zazovu::system::GraphicLogoCorners, "zazovu.system.GraphicLogoCorners", platform::display::BitmapData) {}
