/*
 * Turns gathered pictures and named frames into one sheet image plus a text that says where the
 * frames lie. Pictures go in first, then the names that point at them; sparrow or packer then has
 * layout measure the pictures, fold equal ones into one region and place the regions through pack,
 * and draw copies them onto the sheet. A lookup runs from frame to picture number to region to
 * place, so those index lists must stay in step. Both exports work the layout out afresh and leave
 * the atlas unchanged.
 */
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace contentgen {

// Pads with zeros to at least four digits: 7 gives "0007", while 12345 keeps its five.
std::string frameNumber(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", n);
    return text;
}

// Works in one pass over the input, so the ampersands it writes are not escaped again. The result
// fits inside a double-quoted attribute; an apostrophe passes through as it is.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

int Atlas::add(Picture picture) {
    pictures_.push_back(std::make_unique<Picture>(std::move(picture)));
    return int(pictures_.size()) - 1;
}

// The number is checked here, so sparrow and packer can index pictures_ without a check of their
// own. The picture must therefore be added before its name.
void Atlas::frame(const std::string& name, int index) {
    if (index < 0 || index >= int(pictures_.size())) throw std::runtime_error("frame \"" + name + "\" names no picture");
    frames_.emplace_back(name, index);
}

void Atlas::sequence(const std::string& prefix, const std::vector<int>& pictures) {
    for (size_t i = 0; i < pictures.size(); ++i) frame(prefix + frameNumber(int(i)), pictures[i]);
}

namespace {

// The stride counts bytes and may be more than four times the width, so it is added before the
// cast to pixels. Cairo's pending drawing must be flushed before the row is read.
const std::uint32_t* pixelRow(const Picture& picture, int y) {
    cairo_surface_t* surface = picture.surface();
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
}

// The same pixels in both rectangles (of the same size).
bool samePixels(const Picture& a, const Atlas::Rect& ra, const Picture& b, const Atlas::Rect& rb) {
    // Takes the size from ra alone; the caller has to compare the two sizes first.
    for (int y = 0; y < ra.height; ++y)
        if (!std::equal(pixelRow(a, ra.y + y) + ra.x, pixelRow(a, ra.y + y) + ra.x + ra.width, pixelRow(b, rb.y + y) + rb.x)) return false;
    return true;
}

// The size is mixed in first, so clear areas of 2 by 8 and 4 by 4 pixels start from different
// values. Equal hashes only suggest equal pixels: layout still compares them.
std::uint64_t pixelHash(const Picture& picture, const Atlas::Rect& r) {
    std::uint64_t hash = 1469598103934665603ull ^ (std::uint64_t(r.width) << 32 | std::uint32_t(r.height));
    for (int y = 0; y < r.height; ++y)
        for (const std::uint32_t *p = pixelRow(picture, r.y + y) + r.x, *end = p + r.width; p != end; ++p)
            hash = (hash ^ *p) * 1099511628211ull;
    return hash;
}

}  // namespace

Atlas::Rect Atlas::drawnPart(const Picture& picture) {
    cairo_surface_flush(picture.surface());
    // Cairo's pixels are premultiplied: a fully clear one is zero in every channel.
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint32_t* row = pixelRow(picture, y);
        int first = 0;
        while (first < picture.width() && (row[first] >> 24) == 0) ++first;
        // A clear row has to be skipped here, as the search from the right below stops only at a
        // drawn pixel.
        if (first == picture.width()) continue;
        int last = picture.width() - 1;
        while ((row[last] >> 24) == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    // No row had a drawn pixel. One pixel is returned so that the region still has a size.
    if (right < 0) return {0, 0, 1, 1};
    // Drawn columns 10 to 19 of a 100-pixel-wide picture become 9 to 20, a width of 12; at the
    // picture's edge the margin is cut off.
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(picture.width() - 1, right + 1);
    bottom = std::min(picture.height() - 1, bottom + 1);
    return {left, top, right - left + 1, bottom - top + 1};
}

std::vector<Atlas::Rect> Atlas::pack(const std::vector<Rect>& sizes, int& width, int& height) {
    // Tallest first (then widest, then in the order given, so the result never depends on the
    // sort); each goes into the first row with room left, or opens a new row. Every row width
    // from the widest rectangle up is tried, and the smallest sheet kept, preferring one whose
    // sides stay within what nearly every GPU takes.
    std::vector<size_t> order(sizes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        if (sizes[a].width != sizes[b].width) return sizes[a].width > sizes[b].width;
        return a < b;
    });
    int widest = 1;
    long total = 0;
    for (auto& s : sizes) {
        widest = std::max(widest, s.width + 2);
        total += s.width + 2;
    }
    constexpr int largestSide = 8192, commonSide = 4096;
    struct Row {
        int y, height, used;
    };
    std::vector<Rect> best, places(sizes.size());
    double bestArea = 0;
    bool bestCommon = false;
    int bestWidth = 1, bestHeight = 1;
    std::vector<Row> rows;
    // At the total width everything stands in one row, so a wider limit would change nothing. A
    // rectangle too wide for the largest side leaves the loop below without a single pass.
    const int widestRow = int(std::min<long>(largestSide, std::max<long>(widest, total)));
    // Wide ranges are sampled: from 102 to 8192 the step is 8090 / 256 = 31. A range under 512 is
    // tried pixel by pixel.
    const int step = std::max(1, (widestRow - widest) / 256);
    for (int limit = widest; limit <= widestRow; limit += step) {
        rows.clear();
        int sheetWidth = 1, sheetHeight = 1;
        for (size_t i : order) {
            int w = sizes[i].width + 2, h = sizes[i].height + 2;
            Row* row = nullptr;
            // Rectangles come tallest first and a row takes the height of the one that opened it,
            // so in practice the room left in the width decides.
            for (auto& r : rows)
                if (r.used + w <= limit && h <= r.height) {
                    row = &r;
                    break;
                }
            if (!row) {
                rows.push_back({rows.empty() ? 0 : rows.back().y + rows.back().height, h, 0});
                row = &rows.back();
            }
            // The cell is two pixels wider and higher than its rectangle, which sits one pixel in.
            // Two rectangles 10 wide land at x 1 and 13, with columns 11 and 12 free between them.
            places[i] = {row->used + 1, row->y + 1, sizes[i].width, sizes[i].height};
            row->used += w;
            sheetWidth = std::max(sheetWidth, row->used);
            sheetHeight = std::max(sheetHeight, row->y + row->height);
        }
        // A sheet within the commonly supported texture size beats any larger one.
        double area = double(sheetWidth) * sheetHeight;
        bool common = std::max(sheetWidth, sheetHeight) <= commonSide;
        // Only the height needs a check against the largest side, since no row grows past limit.
        // On equal areas the earlier, narrower limit stays.
        if (sheetHeight <= largestSide && (best.empty() || common > bestCommon || (common == bestCommon && area < bestArea))) {
            best = places;
            bestArea = area;
            bestCommon = common;
            bestWidth = sheetWidth;
            bestHeight = sheetHeight;
        }
        if (limit == widestRow) break;
        // Pulls the last try back so that it lands exactly on widestRow: with a step of 31, 8180
        // becomes 8161 and the loop's step makes it 8192. The break above ends the loop there, or
        // it would repeat that width for ever.
        limit = std::min(limit, widestRow - step);
    }
    // Reached when no width gave a sheet of allowed height, and also when there were no rectangles
    // to place.
    if (best.empty()) throw std::runtime_error("the pictures do not fit on one sheet");
    width = bestWidth;
    height = bestHeight;
    return best;
}

Atlas::Layout Atlas::layout(bool trim) const {
    Layout out;
    std::map<std::uint64_t, std::vector<int>> byHash;
    std::vector<Rect> sizes;
    for (size_t i = 0; i < pictures_.size(); ++i) {
        const Picture& p = *pictures_[i];
        // Without trimming, drawnPart does not run, so the flush it would do has to happen here
        // before the pixels are hashed.
        cairo_surface_flush(p.surface());
        Rect kept = trim ? drawnPart(p) : Rect{0, 0, p.width(), p.height()};
        out.kept.push_back(kept);
        int region = -1;
        auto& same = byHash[pixelHash(p, kept)];
        for (int r : same) {
            // A region is represented by the first picture that used it, and its pixels are
            // compared within that picture's own kept part. The same drawing at two positions can
            // thus share a region.
            const Rect& other = out.kept[size_t(out.source[size_t(r)])];
            if (other.width == kept.width && other.height == kept.height &&
                samePixels(*pictures_[size_t(out.source[size_t(r)])], other, p, kept)) {
                region = r;
                break;
            }
        }
        if (region < 0) {
            region = int(out.source.size());
            // source and sizes grow together, and pack answers in the order of sizes, so a
            // region's number indexes source and places alike.
            out.source.push_back(int(i));
            sizes.push_back({0, 0, kept.width, kept.height});
            same.push_back(region);
        }
        out.region.push_back(region);
    }
    out.places = pack(sizes, out.width, out.height);
    return out;
}

Bytes Atlas::draw(const Layout& layout) const {
    Picture sheet(layout.width, layout.height);
    cairo_t* cr = sheet.cr();
    for (size_t r = 0; r < layout.places.size(); ++r) {
        const Picture& from = *pictures_[size_t(layout.source[r])];
        const Rect& kept = layout.kept[size_t(layout.source[r])];
        const Rect& place = layout.places[r];
        cairo_save(cr);
        // Copies colour and alpha as they are instead of blending them over the sheet.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // Shifts the whole picture so that its kept corner falls on the place: with kept.x 9 and
        // place.x 1 it is drawn from -8. The rectangle below keeps the rest of the picture off the
        // neighbouring regions.
        cairo_set_source_surface(cr, from.surface(), place.x - kept.x, place.y - kept.y);
        cairo_rectangle(cr, place.x, place.y, place.width, place.height);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return sheet.png();
}

Atlas::Packed Atlas::sparrow(const std::string& imageName) const {
    Layout sheet = layout(true);
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" + xmlEscape(imageName) + "\">\n";
    for (auto& [name, index] : frames_) {
        const Picture& p = *pictures_[size_t(index)];
        // The offset comes from the frame's own picture, not from the region's first one, because
        // pictures that share a region may have been trimmed at different positions.
        const Rect& kept = sheet.kept[size_t(index)];
        const Rect& place = sheet.places[size_t(sheet.region[size_t(index)])];
        xml += "  <SubTexture name=\"" + xmlEscape(name) + "\" x=\"" + std::to_string(place.x) + "\" y=\"" + std::to_string(place.y) +
               "\" width=\"" + std::to_string(kept.width) + "\" height=\"" + std::to_string(kept.height) + "\"";
        // The kept part lies inside the picture, so equal sizes mean nothing was cut and the
        // offsets are zero. Otherwise the offset is written negative: 9 columns cut on the left
        // give frameX -9.
        if (kept.width != p.width() || kept.height != p.height())
            xml += " frameX=\"" + std::to_string(-kept.x) + "\" frameY=\"" + std::to_string(-kept.y) + "\" frameWidth=\"" +
                   std::to_string(p.width()) + "\" frameHeight=\"" + std::to_string(p.height()) + "\"";
        xml += "/>\n";
    }
    xml += "</TextureAtlas>\n";
    return {draw(sheet), xml};
}

Atlas::Packed Atlas::packer() const {
    // This text has no field for an offset, so the pictures go in untrimmed; equal ones still
    // share a place.
    Layout sheet = layout(false);
    std::string text;
    for (auto& [name, index] : frames_) {
        const Rect& place = sheet.places[size_t(sheet.region[size_t(index)])];
        text += name + " = " + std::to_string(place.x) + " " + std::to_string(place.y) + " " + std::to_string(place.width) + " " +
                std::to_string(place.height) + "\n";
    }
    return {draw(sheet), text};
}

}  // namespace contentgen
