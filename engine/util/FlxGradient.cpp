/*
 * Renders linear gradients by filling a rectangle on a temporary vector shape and drawing that
 * into a bitmap. createGradientMatrix describes the fill, createGradientBitmapData draws it, and
 * the array and overlay functions each make such a bitmap, read or copy it, and dispose of it.
 * With chunks, the gradient is drawn at one row per band and then stretched, so box, rectangle and
 * band bitmap must share that reduced scale.
 */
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
    // The box is measured in bands: a height of 100 with chunks of 10 makes it 10 units tall,
    // matching the rectangle drawn later.
    result.matrix->createGradientBox(width, static_cast<double>(height) / chunkSize, M_PI / 180 * rotation, 0, 0);
    for (rt::Int colour : colors) result.alpha.push_back(((colour >> 24) & 0xFF) / 255.0);
    // Fewer than three colours keep the two end stops.
    if (colors.size() <= 2) {
        result.ratio = {0, 255};
    } else {
        // Integer division can fall short of 255, so the last stop is set outright: five colours
        // give a spread of 63 and stops 0, 63, 126, 189, 255.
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
    // Clamped again because createGradientMatrix corrects only its own copy, and this function
    // divides by the value too.
    chunkSize = atLeastOne(chunkSize);
    GradientMatrix description = createGradientMatrix(width, height, colors, chunkSize, rotation);

    auto shape = rt::make<Shape>();
    auto graphics = shape->get_graphics();
    std::vector<uint32_t> rgb;
    // The fill takes alpha as a separate list, so only the RGB bits go in here.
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
    // A chunk taller than the bitmap gives no whole band; skipping this avoids a bitmap of zero
    // rows, and the fill below then covers the full height.
    if (bands > 0) {
        auto rows = rt::make<BitmapData>(width, bands, true, 0x00000000u);
        rows->draw(shape);
        auto stretch = rt::make<Matrix>();
        stretch->scale(1, chunkSize);
        result->draw(rows, stretch, nullptr, std::nullopt, nullptr, false);
        rows->dispose();
    }
    rt::Int covered = bands * chunkSize;
    // Rows left over from the division take the last colour: height 25 with chunks of 10 gives 2
    // bands covering 20 rows, and rows 20 to 24 are filled here. Without colours they are
    // transparent.
    if (covered < height) {
        uint32_t last = colors.empty() ? 0u : static_cast<uint32_t>(colors.back());
        result->fillRect(rt::make<Rectangle>(0, covered, width, height - covered), last);
    }
    return result;
}

std::vector<rt::Int> FlxGradient::createGradientArray(rt::Int width, rt::Int height, const Colors& colors, rt::Int chunkSize,
                                                      rt::Int rotation, bool interpolate) {
    auto bitmap = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    std::vector<rt::Int> result;
    // Samples only the leftmost column, one entry per row, so a gradient running purely sideways
    // gives no progression in the result.
    for (rt::Int y = 0; y < bitmap->get_height(); ++y) result.push_back(static_cast<rt::Int>(bitmap->getPixel32(0, y)));
    bitmap->dispose();
    return result;
}

rt::Ref<BitmapData> FlxGradient::overlayGradientOnBitmapData(const rt::Ref<BitmapData>& dest, rt::Int width, rt::Int height,
                                                             const Colors& colors, rt::Int x, rt::Int y, rt::Int chunkSize,
                                                             rt::Int rotation, bool interpolate) {
    if (!dest) return dest;
    // Limits the size to that of the destination without counting x and y, so an offset gradient
    // may still reach past the edge.
    width = std::min(width, dest->get_width());
    height = std::min(height, dest->get_height());
    auto gradient = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    // The final true asks for alpha merging, so translucent colours blend with the pixels already
    // there instead of replacing them.
    dest->copyPixels(gradient, gradient->get_rect(), rt::make<platform::geom::Point>(x, y), nullptr, nullptr, true);
    gradient->dispose();
    return dest;
}

}  // namespace zazovu::util
