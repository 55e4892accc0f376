#include "engine/util/FlxGradient.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::util {

using platform::display::BitmapData;
using platform::display::GradientType;
using platform::display::InterpolationMethod;
using platform::display::Shape;
using platform::display::SpreadMethod;
using platform::geom::Matrix;
using platform::geom::Rectangle;

namespace {

rt::Int atLeastOne(rt::Int value) { return value < 1 ? 1 : value; }

}  // namespace

GradientMatrix FlxGradient::createGradientMatrix(rt::Int width, rt::Int height, const Colors& colors, rt::Int chunkSize, rt::Int rotation) {
    chunkSize = atLeastOne(chunkSize);
    GradientMatrix result;
    result.matrix = rt::make<Matrix>();
    result.matrix->createGradientBox(width, static_cast<double>(height) / chunkSize, M_PI / 180 * rotation, 0, 0);
    for (rt::Int colour : colors) result.alpha.push_back(((colour >> 24) & 0xFF) / 255.0);
    // Fewer than three colours keep the two end stops.
    if (colors.size() <= 2) {
        result.ratio = {0, 255};
    } else {
        rt::Int spread = static_cast<rt::Int>(255 / (colors.size() - 1));
        for (size_t i = 0; i + 1 < colors.size(); ++i) result.ratio.push_back(static_cast<rt::Int>(i) * spread);
        result.ratio.push_back(255);
    }
    return result;
}

rt::Ref<BitmapData> FlxGradient::createGradientBitmapData(rt::Int width, rt::Int height, const Colors& colors, rt::Int chunkSize,
                                                          rt::Int rotation, bool interpolate) {
    width = atLeastOne(width);
    height = atLeastOne(height);
    chunkSize = atLeastOne(chunkSize);
    GradientMatrix description = createGradientMatrix(width, height, colors, chunkSize, rotation);

    auto shape = rt::make<Shape>();
    auto graphics = shape->get_graphics();
    std::vector<uint32_t> rgb;
    for (rt::Int colour : colors) rgb.push_back(static_cast<uint32_t>(colour) & 0xFFFFFFu);
    std::vector<double> ratios(description.ratio.begin(), description.ratio.end());
    graphics->beginGradientFill(GradientType::LINEAR, rgb, description.alpha, ratios, description.matrix, SpreadMethod::PAD,
                                interpolate ? InterpolationMethod::RGB : InterpolationMethod::LINEAR_RGB, 0);
    graphics->drawRect(0, 0, width, static_cast<double>(height) / chunkSize);

    auto result = rt::make<BitmapData>(width, height, true, 0x00000000u);
    if (chunkSize == 1) {
        result->draw(shape);
        return result;
    }

    // One row per band, stretched to chunkSize rows without smoothing.
    rt::Int bands = height / chunkSize;
    if (bands > 0) {
        auto rows = rt::make<BitmapData>(width, bands, true, 0x00000000u);
        rows->draw(shape);
        auto stretch = rt::make<Matrix>();
        stretch->scale(1, chunkSize);
        result->draw(rows, stretch, nullptr, std::nullopt, nullptr, false);
        rows->dispose();
    }
    rt::Int covered = bands * chunkSize;
    if (covered < height) {
        uint32_t last = colors.empty() ? 0u : static_cast<uint32_t>(colors.back());
        result->fillRect(rt::make<Rectangle>(0, covered, width, height - covered), last);
    }
    return result;
}

std::vector<rt::Int> FlxGradient::createGradientArray(rt::Int width, rt::Int height, const Colors& colors, rt::Int chunkSize, rt::Int rotation,
                                                      bool interpolate) {
    auto bitmap = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    std::vector<rt::Int> result;
    for (rt::Int y = 0; y < bitmap->get_height(); ++y) result.push_back(static_cast<rt::Int>(bitmap->getPixel32(0, y)));
    bitmap->dispose();
    return result;
}

rt::Ref<FlxSprite> FlxGradient::createGradientFlxSprite(rt::Int width, rt::Int height, const Colors& colors, rt::Int chunkSize,
                                                        rt::Int rotation, bool interpolate) {
    auto sprite = rt::make<FlxSprite>();
    sprite->set_pixels(createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate));
    return sprite;
}

rt::Ref<BitmapData> FlxGradient::overlayGradientOnBitmapData(const rt::Ref<BitmapData>& dest, rt::Int width, rt::Int height, const Colors& colors,
                                                             rt::Int x, rt::Int y, rt::Int chunkSize, rt::Int rotation, bool interpolate) {
    if (!dest) return dest;
    width = std::min(width, dest->get_width());
    height = std::min(height, dest->get_height());
    auto gradient = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    dest->copyPixels(gradient, gradient->get_rect(), rt::make<platform::geom::Point>(x, y), nullptr, nullptr, true);
    gradient->dispose();
    return dest;
}

rt::Ref<FlxSprite> FlxGradient::overlayGradientOnFlxSprite(const rt::Ref<FlxSprite>& dest, rt::Int width, rt::Int height, const Colors& colors,
                                                           rt::Int x, rt::Int y, rt::Int chunkSize, rt::Int rotation, bool interpolate) {
    if (!dest) return dest;
    if (dest->get_width() < width) width = static_cast<rt::Int>(dest->get_width());
    if (dest->get_height() < height) height = static_cast<rt::Int>(dest->get_height());
    auto gradient = createGradientFlxSprite(width, height, colors, chunkSize, rotation, interpolate);
    dest->stamp(gradient, x, y);
    gradient->destroy();
    return dest;
}

}  // namespace zazovu::util

namespace {

using zazovu::util::FlxGradient;
using Colors = FlxGradient::Colors;
using OptInt = std::optional<rt::Int>;
using OptBool = std::optional<bool>;

// By name the optional arguments take the same defaults as in C++.
rt::Dynamic matrixByName(rt::Int w, rt::Int h, Colors colors, OptInt chunk, OptInt rotation) {
    auto d = FlxGradient::createGradientMatrix(w, h, colors, chunk.value_or(1), rotation.value_or(90));
    auto record = std::make_shared<rt::Record>();
    record->set("matrix", rt::toDynamic(d.matrix));
    record->set("ratio", rt::toDynamic(d.ratio));
    record->set("alpha", rt::toDynamic(d.alpha));
    return rt::Dynamic(record);
}
rt::Ref<platform::display::BitmapData> bitmapByName(rt::Int w, rt::Int h, Colors colors, OptInt chunk, OptInt rotation, OptBool interpolate) {
    return FlxGradient::createGradientBitmapData(w, h, colors, chunk.value_or(1), rotation.value_or(90), interpolate.value_or(true));
}
std::vector<rt::Int> arrayByName(rt::Int w, rt::Int h, Colors colors, OptInt chunk, OptInt rotation, OptBool interpolate) {
    return FlxGradient::createGradientArray(w, h, colors, chunk.value_or(1), rotation.value_or(90), interpolate.value_or(true));
}
rt::Ref<zazovu::FlxSprite> spriteByName(rt::Int w, rt::Int h, Colors colors, OptInt chunk, OptInt rotation, OptBool interpolate) {
    return FlxGradient::createGradientFlxSprite(w, h, colors, chunk.value_or(1), rotation.value_or(90), interpolate.value_or(true));
}
rt::Ref<platform::display::BitmapData> overlayBitmapByName(rt::Ref<platform::display::BitmapData> dest, rt::Int w, rt::Int h, Colors colors,
                                                           rt::Int x, rt::Int y, OptInt chunk, OptInt rotation, OptBool interpolate) {
    return FlxGradient::overlayGradientOnBitmapData(dest, w, h, colors, x, y, chunk.value_or(1), rotation.value_or(90), interpolate.value_or(true));
}
rt::Ref<zazovu::FlxSprite> overlaySpriteByName(rt::Ref<zazovu::FlxSprite> dest, rt::Int w, rt::Int h, Colors colors, rt::Int x, rt::Int y,
                                               OptInt chunk, OptInt rotation, OptBool interpolate) {
    return FlxGradient::overlayGradientOnFlxSprite(dest, w, h, colors, x, y, chunk.value_or(1), rotation.value_or(90), interpolate.value_or(true));
}

}  // namespace

RT_REGISTER(zazovu::util::FlxGradient, "zazovu.util.FlxGradient", rt::Object) {
    c.staticMethod("createGradientMatrix", &matrixByName);
    c.staticMethod("createGradientBitmapData", &bitmapByName);
    c.staticMethod("createGradientArray", &arrayByName);
    c.staticMethod("createGradientFlxSprite", &spriteByName);
    c.staticMethod("overlayGradientOnBitmapData", &overlayBitmapByName);
    c.staticMethod("overlayGradientOnFlxSprite", &overlaySpriteByName);
}
