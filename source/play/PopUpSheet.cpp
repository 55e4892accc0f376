#include "source/play/PopUpSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

using zazovu::FlxG;
using zazovu::graphics::FlxGraphic;
using zazovu::graphics::frames::FlxImageFrame;

namespace {

// A picture's place on the sheet, its border included.
struct Cell {
    size_t picture = 0;
    int width = 0, height = 0, x = 0, y = 0;
};

}  // namespace

bool PopUpSheet::build(const std::vector<Picture>& pictures, int maxSide) {
    release();
    if (pictures.empty() || !FlxG::bitmap) return false;
    std::vector<Cell> cells;
    double area = 0;
    int widest = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& graphic = pictures[i].graphic;
        const auto* bitmap = graphic ? graphic->bitmap.get() : nullptr;
        if (!bitmap || bitmap->disposed() || bitmap->get_width() <= 0 || bitmap->get_height() <= 0) return false;
        Cell cell{i, bitmap->get_width() + 2 * BORDER, bitmap->get_height() + 2 * BORDER};
        area += double(cell.width) * cell.height;
        widest = std::max(widest, cell.width);
        cells.push_back(cell);
    }
    // Rows of the tallest first, about as wide as the sheet is high.
    const int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area))));
    std::vector<Cell> placed = cells;
    std::stable_sort(placed.begin(), placed.end(), [](const Cell& a, const Cell& b) { return a.height > b.height; });
    int x = 0, y = 0, row = 0;
    for (Cell& cell : placed) {
        if (x + cell.width > width) y += row, x = 0, row = 0;
        cell.x = x, cell.y = y;
        x += cell.width;
        row = std::max(row, cell.height);
    }
    const int height = y + row;
    if (width > maxSide || height > maxSide) return false;

    std::vector<std::uint32_t> words(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (const Cell& cell : placed) {
        const auto& bitmap = *pictures[cell.picture].graphic->bitmap;
        const int w = bitmap.get_width(), h = bitmap.get_height();
        const std::uint32_t* source = bitmap.pixels();
        for (int ty = -BORDER; ty < h + BORDER; ++ty) {
            const std::uint32_t* from = source + static_cast<size_t>(std::clamp(ty, 0, h - 1)) * static_cast<size_t>(w);
            std::uint32_t* to = words.data() + static_cast<size_t>(cell.y + BORDER + ty) * static_cast<size_t>(width) + cell.x + BORDER;
            for (int tx = -BORDER; tx < w + BORDER; ++tx) to[tx] = from[std::clamp(tx, 0, w - 1)];
        }
    }
    auto sheet = platform::display::BitmapData::fromPixels(width, height, std::move(words), true);
    graphic_ = FlxG::bitmap->add(rt::Dynamic(std::static_pointer_cast<rt::Object>(sheet)), false, FlxG::bitmap->getUniqueKey("popUpSheet"));
    if (!graphic_) return false;
    graphic_->set_useCount(graphic_->get_useCount() + 1);
    for (const Cell& cell : placed) {
        const auto& bitmap = *pictures[cell.picture].graphic->bitmap;
        auto region = zazovu::math::FlxRect::get(cell.x + BORDER, cell.y + BORDER, bitmap.get_width(), bitmap.get_height());
        frames_.emplace_back(pictures[cell.picture].name, FlxImageFrame::fromGraphic(graphic_, region));
    }
    return true;
}

rt::Ref<FlxImageFrame> PopUpSheet::framesOf(std::string_view name) const {
    if (!cached(graphic_)) return nullptr;
    for (const auto& [known, frames] : frames_)
        if (known == name) return frames;
    return nullptr;
}

void PopUpSheet::release() {
    frames_.clear();
    releaseUse(graphic_);
    graphic_ = nullptr;
}

bool PopUpSheet::cached(const rt::Ref<FlxGraphic>& graphic) {
    return graphic && graphic->bitmap && graphic->key && FlxG::bitmap && FlxG::bitmap->get(*graphic->key) == graphic;
}

void PopUpSheet::releaseUse(const rt::Ref<FlxGraphic>& graphic) {
    if (!graphic) return;
    // Through the counter's setter only while the cache holds it under its key: letting go of
    // the last use removes the graphic by key, which must not take another graphic's entry.
    if (cached(graphic))
        graphic->set_useCount(graphic->get_useCount() - 1);
    else
        graphic->_useCount -= 1;
}
