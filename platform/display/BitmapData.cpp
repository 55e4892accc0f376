/*
 * Keeps a picture as 32-bit ARGB words, row after row, and does pixel edits, copies and PNG
 * encoding on them. The words may be absent: with a source_ set, releasePixels() drops them and
 * restorePixels() makes them again, so reads call resident() first and writes call own(), which
 * also gives up the source. An edit then takes a fresh version_. Rectangles and copies are clipped
 * by clipRect() or copyArea(), after which pixels_ is indexed without further checks. construct(),
 * resizeCleared() and clone() charge the thread's open picture budgets before they allocate.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/display/PictureBudget.h"
#include "platform/display/PixelBlend.h"
#include "platform/display/PixelBlendRows.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/image/PngWriter.h"
#include "platform/render/RenderContext.h"
#include "runtime/Failure.h"
#include "runtime/Num.h"

namespace platform::display {

// ---- picture budgets (PictureBudget.h), kept beside the bitmaps they bound ---------------------
namespace {

// Head of a chain of open budgets linked through outer_. Being thread-local, it bounds only the
// pictures made on the thread that opened the budget.
thread_local PictureBudget* innermostBudget = nullptr;

// "309.0 MB", "14.1 KB".
std::string budgetSizeText(std::size_t bytes) {
    // The unit changes at 1048576 bytes: one byte less still prints as "1024.0 KB", the limit
    // itself as "1.0 MB".
    char text[32];
    if (bytes >= (std::size_t(1) << 20))
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    else
        std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024.0);
    return text;
}

}  // namespace

// Budgets nest like a stack: the newest becomes the head and its destructor puts the outer one
// back, so they must be destroyed in reverse order of creation.
PictureBudget::PictureBudget(std::size_t bytes) : limit_(bytes), outer_(innermostBudget) { innermostBudget = this; }

PictureBudget::~PictureBudget() { innermostBudget = outer_; }

// Checks the whole chain before spending from any of it, so a refusal by an outer budget leaves
// the inner ones unchanged. The test compares with what is left rather than adding to spent_,
// which could overflow: with a limit of 100 and 60 spent, a charge of 50 is more than 40 and
// throws. With no budget open nothing is counted.
void PictureBudget::charge(std::int64_t width, std::int64_t height, std::size_t bytes) {
    for (const PictureBudget* budget = innermostBudget; budget; budget = budget->outer_)
        if (bytes > budget->limit_ - budget->spent_)
            throw PictureBudgetExceeded("a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels (" +
                                        budgetSizeText(bytes) + ") would take the pictures past the " + budgetSizeText(budget->limit_) +
                                        " one load may use (" + budgetSizeText(budget->spent_) + " taken)");
    for (PictureBudget* budget = innermostBudget; budget; budget = budget->outer_) budget->spent_ += bytes;
}

// ---- bitmaps ------------------------------------------------------------------------------------

namespace {

using pixel::div255;
using pixel::over;

// Two sides at this limit make 268435456 pixels, a count that still fits a signed 32-bit integer
// and takes 1 GiB as words.
constexpr rt::Int kMaxSide = 16384;

// A bitmap with a side past kMaxSide. While a picture budget is open it is refused as the
// budget refuses one too large, with its size and the limit, so that the reader that opened the
// budget (a layout) turns it down in the same way; otherwise as the display list refuses it.
[[noreturn]] void refuseSides(rt::Int width, rt::Int height) {
    if (innermostBudget)
        throw PictureBudgetExceeded("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels has a side past the " + std::to_string(kMaxSide) + " pixels a picture may have");
    rt::fail("Invalid BitmapData.");
}

// Whole-pixel coordinate of a position: truncated toward zero, NaN as 0, and pinned far
// outside any bitmap so that sums of a few coordinates cannot overflow.
int whole(double v) {
    // Tested first because NaN fails both comparisons below, and converting it to int is
    // undefined. Other examples: 2.9 becomes 2 and -0.5 becomes 0.
    if (std::isnan(v)) return 0;
    if (v > 1e8) return 100000000;
    if (v < -1e8) return -100000000;
    return static_cast<int>(std::trunc(v));
}

int channelShift(rt::Int channel) {
    switch (channel) {
        case BitmapData::RED:
            return 16;
        case BitmapData::GREEN:
            return 8;
        case BitmapData::BLUE:
            return 0;
        case BitmapData::ALPHA:
            return 24;
        default:
            // Marks a value that is not exactly one of the four channels, such as two of them
            // combined; copyChannel() then does nothing.
            return -1;
    }
}

}  // namespace

// Size limit and budget are checked before any member changes. The budget is charged for the full
// picture here, although the words are made only on first use. A negative side counts as 0 and
// gives an empty bitmap.
void BitmapData::construct(rt::Int width, rt::Int height, bool transparent, uint32_t fillColor) {
    if (width > kMaxSide || height > kMaxSide) refuseSides(width, height);
    if (width > 0 && height > 0)
        PictureBudget::charge(width, height, static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(uint32_t));
    width_ = std::max<rt::Int>(0, width);
    height_ = std::max<rt::Int>(0, height);
    transparent_ = transparent;
    forgetSource();
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    const uint32_t fill = fixAlpha(fillColor);
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels_);
    // Until its first write a bitmap is one colour, which it makes as readily as a file
    // decodes: its words are filled only when first read (an upload, a copy) and let go once
    // the GPU holds them, as a picture's are. A screen-sized backdrop is some 4 to 6 MB, and
    // one that is never shown (a dialogue's fade, faded out) takes none. Any write forgets the
    // source (own()), filling the words first.
    if (count > 0) {
        // Captures the count and colour by value and not the bitmap, so clone() can share this
        // source and outlive the original.
        source_ = [count, fill] { return std::vector<uint32_t>(count, fill); };
        // Tells restorePixels() that the words are missing; without it the empty pixels_ would
        // pass for a filled picture.
        released_.store(true, std::memory_order_release);
    }
    version_ = render::freshImageVersion();
}

// Gives the bitmap a new size and blank contents, reusing its storage where it can. Growth takes
// half as much again: from no storage, 100 x 100 needs 10000 words but reserves and charges 15000,
// so a later 120 x 120 (14400 words) fits with no new allocation or charge.
void BitmapData::resizeCleared(rt::Int width, rt::Int height) {
    if (width > kMaxSide || height > kMaxSide) refuseSides(width, height);
    width = std::max<rt::Int>(0, width);
    height = std::max<rt::Int>(0, height);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Refused before anything changes, so a refused bitmap keeps its size and its pixels.
    if (count > pixels_.capacity()) PictureBudget::charge(width, height, (count + count / 2) * sizeof(uint32_t));
    width_ = width;
    height_ = height;
    // The old source describes the former picture; if it were kept, a release and restore would
    // bring that picture's words back.
    forgetSource();
    if (count > pixels_.capacity()) pixels_.reserve(count + count / 2);
    pixels_.assign(count, fixAlpha(0));
    version_ = render::freshImageVersion();
}

rt::Ref<geom::Rectangle> BitmapData::get_rect() const { return rt::make<geom::Rectangle>(0, 0, width_, height_); }

// Turns a rectangle into half-open pixel bounds inside the bitmap, a null one meaning the whole of
// it. Returns false when disposed or when nothing is left, and the bounds must not be used then.
bool BitmapData::clipRect(const geom::Rectangle* rect, int& x0, int& y0, int& x1, int& y1) const {
    if (disposed_) return false;
    if (!rect) {
        x0 = y0 = 0;
        x1 = width_;
        y1 = height_;
    } else {
        x0 = whole(rect->x);
        y0 = whole(rect->y);
        // The far edge is truncated after the sum, not the width on its own: x 1.6 with width 1.6
        // ends at 3.2, so columns 1 and 2 are covered. copyArea() truncates the width itself and
        // would take one column.
        x1 = whole(rect->x + rect->width);
        y1 = whole(rect->y + rect->height);
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width_);
        y1 = std::min(y1, height_);
    }
    return x0 < x1 && y0 < y1;
}

// Works out which part of the source lands where, in whole pixels, a null rectangle meaning all of
// the source and a null point the origin. On true the source and target areas both lie inside
// their bitmaps. The alpha corner only moves along and may still lie outside its bitmap.
bool BitmapData::copyArea(const BitmapData& source, const geom::Rectangle* sourceRect, const geom::Point* destPoint,
                          const geom::Point* alphaPoint, CopyArea& area) const {
    area.sourceX = area.sourceY = 0;
    area.width = source.width_;
    area.height = source.height_;
    if (sourceRect) {
        area.sourceX = whole(sourceRect->x);
        area.sourceY = whole(sourceRect->y);
        area.width = whole(sourceRect->width);
        area.height = whole(sourceRect->height);
    }
    area.targetX = destPoint ? whole(destPoint->x) : 0;
    area.targetY = destPoint ? whole(destPoint->y) : 0;
    area.alphaX = alphaPoint ? whole(alphaPoint->x) : 0;
    area.alphaY = alphaPoint ? whole(alphaPoint->y) : 0;
    // Clip against the source, then against this bitmap, moving the other corners along.
    auto clipAxis = [](int& s, int& d, int& a, int& length, int sourceSize, int targetSize) {
        // Whatever is cut off one start shifts the others equally, so pixels keep their pairing.
        // Take a source 10 wide, a target 3 wide, source start -2, target start 0 and length 6:
        // the target start becomes 2, the length 4 and the source start 0. The last step then cuts
        // the length to 1, the single column left in the target.
        if (s < 0) {
            d -= s;
            a -= s;
            length += s;
            s = 0;
        }
        if (d < 0) {
            s -= d;
            a -= d;
            length += d;
            d = 0;
        }
        length = std::min({length, sourceSize - s, targetSize - d});
    };
    clipAxis(area.sourceX, area.targetX, area.alphaX, area.width, source.width_, width_);
    clipAxis(area.sourceY, area.targetY, area.alphaY, area.height, source.height_, height_);
    return area.width > 0 && area.height > 0;
}

rt::Int BitmapData::getPixel(rt::Int x, rt::Int y) const { return static_cast<rt::Int>(getPixel32(x, y) & 0xFFFFFF); }

uint32_t BitmapData::getPixel32(rt::Int x, rt::Int y) const {
    // A position outside the bitmap reads as 0, which a caller cannot tell from a fully
    // transparent black pixel.
    if (disposed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    resident();
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void BitmapData::setPixel(rt::Int x, rt::Int y, uint32_t rgb) {
    if (disposed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Comes before the reference is taken, since filling released words gives pixels_ new storage.
    own();
    uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
    // Only the colour changes; the pixel keeps the alpha it had.
    p = (p & 0xFF000000u) | (rgb & 0xFFFFFF);
    version_ = render::freshImageVersion();
}

void BitmapData::setPixel32(rt::Int x, rt::Int y, uint32_t argb) {
    if (disposed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    own();
    pixels_[static_cast<size_t>(y) * width_ + x] = fixAlpha(argb);
    version_ = render::freshImageVersion();
}

void BitmapData::fillRect(const rt::Ref<geom::Rectangle>& rect, uint32_t argb) {
    int x0, y0, x1, y1;
    // A null rectangle fills nothing here, although clipRect() alone would take it as the whole
    // bitmap.
    if (!rect || !clipRect(rect.get(), x0, y0, x1, y1)) return;
    uint32_t value = fixAlpha(argb);
    own();
    for (int y = y0; y < y1; ++y) std::fill_n(&pixels_[static_cast<size_t>(y) * width_ + x0], x1 - x0, value);
    version_ = render::freshImageVersion();
}

// Writes the clipped area as A, R, G, B bytes with no gaps between rows, whatever the machine's
// byte order: 0x80FF0010 becomes 80 FF 00 10. A null or empty area gives an empty buffer, not a
// null one.
rt::Ref<rt::Bytes> BitmapData::getPixels(const rt::Ref<geom::Rectangle>& rect) const {
    auto out = std::make_shared<rt::Bytes>();
    int x0, y0, x1, y1;
    if (!rect || !clipRect(rect.get(), x0, y0, x1, y1)) return out;
    resident();
    out->reserve(static_cast<size_t>(x1 - x0) * (y1 - y0) * 4);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
            out->push_back(static_cast<uint8_t>(p >> 24));
            out->push_back(static_cast<uint8_t>(p >> 16));
            out->push_back(static_cast<uint8_t>(p >> 8));
            out->push_back(static_cast<uint8_t>(p));
        }
    return out;
}

// Reads the byte layout getPixels() writes, but for the area left after clipping: the bytes must
// be packed for that area, not for the rectangle as it was given.
void BitmapData::setPixels(const rt::Ref<geom::Rectangle>& rect, const rt::Bytes& bytes) {
    int x0, y0, x1, y1;
    if (!rect || !clipRect(rect.get(), x0, y0, x1, y1)) return;
    own();
    size_t at = 0;
    bool ranOut = false;
    for (int y = y0; y < y1 && !ranOut; ++y)
        for (int x = x0; x < x1; ++x) {
            // Whole pixels only: a 2 x 2 area needs 16 bytes, and with 10 the first two pixels are
            // written and the last two bytes are ignored.
            if (at + 4 > bytes.size()) {
                ranOut = true;
                break;
            }
            uint32_t p = (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) | bytes[at + 3];
            pixels_[static_cast<size_t>(y) * width_ + x] = fixAlpha(p);
            at += 4;
        }
    // Comes before the failure is raised, because the pixels written up to then stay changed.
    version_ = render::freshImageVersion();
    if (ranOut) rt::fail("End of file was encountered.");
}

// Copies an area by one of three routes: a plain row copy, a row blend when only mergeAlpha is
// set, or pixel by pixel when an alpha bitmap scales the source's alpha. Bitmaps are brought into
// memory before pointers are taken, and a bitmap that is also the target is read from a copy.
void BitmapData::copyPixels(const rt::Ref<BitmapData>& source, const rt::Ref<geom::Rectangle>& sourceRect,
                            const rt::Ref<geom::Point>& destPoint, const rt::Ref<BitmapData>& alphaBitmapData,
                            const rt::Ref<geom::Point>& alphaPoint, bool mergeAlpha) {
    if (disposed_ || !source || source->disposed_) return;
    CopyArea area;
    if (!copyArea(*source, sourceRect.get(), destPoint.get(), alphaPoint.get(), area)) return;
    int sx = area.sourceX, sy = area.sourceY, dx = area.targetX, dy = area.targetY, ax = area.alphaX, ay = area.alphaY;
    int w = area.width, h = area.height;
    source->resident();
    own();

    // A copy within one bitmap may overlap itself: read from a snapshot.
    std::vector<uint32_t> snapshot;
    // Taken after resident() and own(), because when source and target are the same bitmap either
    // may give pixels_ new storage.
    const uint32_t* src = source->pixels_.data();
    int srcStride = source->width_;
    if (source.get() == this) {
        snapshot.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(&snapshot[static_cast<size_t>(y) * w], &src[static_cast<size_t>(sy + y) * srcStride + sx], w * sizeof(uint32_t));
        src = snapshot.data();
        srcStride = w;
        // The snapshot holds just the copied area, so its own corner is the origin and its stride
        // is w.
        sx = sy = 0;
    }
    // A disposed alpha bitmap counts as none given, so the source's own alpha is used unscaled.
    const BitmapData* alpha = alphaBitmapData && !alphaBitmapData->disposed_ ? alphaBitmapData.get() : nullptr;
    if (alpha) alpha->resident();
    std::vector<uint32_t> alphaSnapshot;
    if (alpha == this) {
        alphaSnapshot = pixels_;  // the alpha source may be overwritten while copying
    }
    auto alphaAt = [&](int x, int y) -> uint32_t {
        // Outside the alpha bitmap the mask is 0, which makes the source pixel fully transparent.
        if (x < 0 || y < 0 || x >= alpha->width_ || y >= alpha->height_) return 0;
        size_t i = static_cast<size_t>(y) * alpha->width_ + x;
        return (alpha == this ? alphaSnapshot[i] : alpha->pixels_[i]) >> 24;
    };

    for (int y = 0; y < h; ++y) {
        const uint32_t* s = &src[static_cast<size_t>(sy + y) * srcStride + sx];
        uint32_t* d = &pixels_[static_cast<size_t>(dy + y) * width_ + dx];
        if (!alpha && !mergeAlpha) {
            if (transparent_) {
                std::memcpy(d, s, w * sizeof(uint32_t));
            } else {
                // An opaque bitmap has to keep alpha 255, so the source's alpha cannot be copied
                // as it is.
                for (int x = 0; x < w; ++x) d[x] = s[x] | 0xFF000000u;
            }
            continue;
        }
        if (!alpha) {
            pixel::overRow(s, d, static_cast<size_t>(w), false);
            if (!transparent_)
                for (int x = 0; x < w; ++x) d[x] |= 0xFF000000u;
            continue;
        }
        for (int x = 0; x < w; ++x) {
            uint32_t p = s[x];
            if (alpha) {
                // Scales the pixel's alpha by the mask: 200 under a mask of 128 is 25600 / 255,
                // about 100. The colour bits stay as they are.
                uint32_t a = div255((p >> 24) * alphaAt(ax + x, ay + y));
                p = (a << 24) | (p & 0xFFFFFF);
            }
            // Without mergeAlpha the masked pixel replaces the target, transparency included,
            // instead of being blended over it.
            d[x] = fixAlpha(mergeAlpha ? over(p, d[x]) : p);
        }
    }
    version_ = render::freshImageVersion();
}

void BitmapData::copyChannel(const rt::Ref<BitmapData>& source, const rt::Ref<geom::Rectangle>& sourceRect,
                             const rt::Ref<geom::Point>& destPoint, rt::Int sourceChannel, rt::Int destChannel) {
    int from = channelShift(sourceChannel), to = channelShift(destChannel);
    if (disposed_ || !source || source->disposed_ || from < 0 || to < 0) return;
    if (to == 24 && !transparent_) return;  // an opaque bitmap keeps alpha 255
    CopyArea area;
    if (!copyArea(*source, sourceRect.get(), destPoint.get(), nullptr, area)) return;
    int sx = area.sourceX, sy = area.sourceY, dx = area.targetX, dy = area.targetY, w = area.width, h = area.height;
    source->resident();
    own();
    std::vector<uint32_t> snapshot;
    const std::vector<uint32_t>* src = &source->pixels_;
    if (source.get() == this) {
        // The whole bitmap is copied, not just the area, so the index below can use the source's
        // own width and corner.
        snapshot = pixels_;
        src = &snapshot;
    }
    // Clears just the target channel. From RED to BLUE the shifts are 16 and 0 and the mask is
    // 0xFFFFFF00: a source of 0x80AA3010 gives 0xAA, which replaces the lowest byte.
    uint32_t mask = ~(0xFFu << to);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = ((*src)[static_cast<size_t>(sy + y) * source->width_ + sx + x] >> from) & 0xFF;
            uint32_t& d = pixels_[static_cast<size_t>(dy + y) * width_ + dx + x];
            d = (d & mask) | (v << to);
        }
    version_ = render::freshImageVersion();
}

void BitmapData::colorTransform(const rt::Ref<geom::Rectangle>& rect, const rt::Ref<geom::ColorTransform>& transform) {
    int x0, y0, x1, y1;
    // A missing transform or rectangle, or an area outside the bitmap, leaves both the pixels and
    // the version alone.
    if (!transform || !rect || !clipRect(rect.get(), x0, y0, x1, y1)) return;
    own();
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
            p = fixAlpha(transform->apply(p));
        }
    version_ = render::freshImageVersion();
}

rt::Ref<BitmapData> BitmapData::clone() const {
    PictureBudget::charge(width_, height_, static_cast<size_t>(width_) * static_cast<size_t>(height_) * sizeof(uint32_t));
    // Made with no size so that construct() neither charges the budget a second time nor installs
    // a fill source; the real size and words follow.
    auto copy = rt::make<BitmapData>(0, 0, transparent_, 0);
    copy->width_ = width_;
    copy->height_ = height_;
    copy->disposed_ = disposed_;
    resident();
    copy->pixels_ = pixels_;
    // Equal pixels come from the same place: the copy can let go of them too.
    {
        std::lock_guard hold(restoring_);
        copy->source_ = source_;
    }
    return copy;
}

// Every change takes a version never handed out before, so a texture cached for a bitmap
// that lived at the same address can never pass for this one's.
void BitmapData::touch() { version_ = render::freshImageVersion(); }

// Takes a buffer of A, R, G, B bytes by swapping, so no pixels are copied and the caller gets the
// bitmap's former words back in storage. The buffer must hold exactly width x height words;
// otherwise, or when disposed, it returns false and leaves both sides unchanged.
bool BitmapData::exchangeArgbBytes(std::vector<uint32_t>& storage) {
    if (disposed_ || storage.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) return false;
    own();
    pixels_.swap(storage);
    // OR-ing this into a word forces alpha to 255 on an opaque bitmap and changes nothing on a
    // transparent one.
    const uint32_t opaque = transparent_ ? 0 : 0xFF000000u;
    // A, R, G, B in memory reads as 0xBBGGRRAA on a little-endian word: reversing the bytes
    // gives 0xAARRGGBB.
    if constexpr (std::endian::native == std::endian::little) {
        size_t i = 0;
#if defined(__SSE2__)
        // Four words at a time: the bytes of each half swapped, then the halves.
        const __m128i alpha = _mm_set1_epi32(int(opaque));
        for (; i + 4 <= pixels_.size(); i += 4) {
            __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels_.data() + i));
            // Bytes 80 11 22 33 load as 0x33221180. The two shifts swap the bytes in each half,
            // giving 0x22338011, and the shuffles then swap the halves, giving 0x80112233.
            words = _mm_or_si128(_mm_slli_epi16(words, 8), _mm_srli_epi16(words, 8));
            words = _mm_shufflehi_epi16(_mm_shufflelo_epi16(words, 0xB1), 0xB1);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels_.data() + i), _mm_or_si128(words, alpha));
        }
#endif
        // Finishes the up to three words left over by the loop above, or does all of them where
        // SSE2 is not available.
        for (; i < pixels_.size(); ++i) pixels_[i] = __builtin_bswap32(pixels_[i]) | opaque;
    } else {
        // On a big-endian machine the bytes already read as 0xAARRGGBB, so only the alpha needs
        // forcing.
        for (uint32_t& word : pixels_) word |= opaque;
    }
    touch();
    return true;
}

void BitmapData::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // With both sides at 0 the bounds checks in the pixel methods turn every position away. There
    // is no way back from this state, and a second call does nothing.
    width_ = height_ = 0;
    forgetSource();
    std::vector<uint32_t>().swap(pixels_);
    version_ = render::freshImageVersion();
}

rt::Ref<rt::Bytes> BitmapData::encode(const rt::Ref<geom::Rectangle>& rect) const {
    auto out = std::make_shared<rt::Bytes>();
    int x0, y0, x1, y1;
    // Unlike in getPixels(), a null rectangle means the whole bitmap here. Nothing to encode gives
    // an empty buffer, not an empty PNG.
    if (!clipRect(rect.get(), x0, y0, x1, y1)) return out;
    resident();
    int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    size_t at = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
            // The encoder is given R, G, B, A bytes, so 0x80112233 goes in as 11 22 33 80, or with
            // FF last for an opaque bitmap.
            rgba[at++] = static_cast<uint8_t>(p >> 16);
            rgba[at++] = static_cast<uint8_t>(p >> 8);
            rgba[at++] = static_cast<uint8_t>(p);
            rgba[at++] = transparent_ ? static_cast<uint8_t>(p >> 24) : 0xFF;
        }
    *out = image::encodePng(w, h, rgba.data());
    return out;
}

void BitmapData::setPixelSource(PixelSource source) {
    // Released words must come back from the old source before it is replaced. This stays ahead of
    // the lock because restorePixels() takes restoring_ itself. The new source has to produce
    // width x height words of the same picture, as a later restore takes its result for the
    // contents.
    resident();
    std::lock_guard hold(restoring_);
    source_ = disposed_ ? nullptr : std::move(source);
}

// Clears released_ without refilling anything, so a caller must already have the words in memory
// or be about to replace them.
void BitmapData::forgetSource() {
    std::lock_guard hold(restoring_);
    source_ = nullptr;
    released_.store(false, std::memory_order_release);
}

// Frees the words only if they can be made again, that is while a source is set. True means memory
// was given back; an empty, disposed or already released bitmap gives false.
bool BitmapData::releasePixels() const {
    std::lock_guard hold(restoring_);
    if (!source_ || disposed_ || released_.load(std::memory_order_relaxed) || pixels_.empty()) return false;
    std::vector<uint32_t>().swap(pixels_);
    released_.store(true, std::memory_order_release);
    return true;
}

void BitmapData::restorePixels() const {
    std::lock_guard hold(restoring_);
    // Checked again under the lock: of two threads that both found the words missing, the second
    // sees them restored and leaves.
    if (!released_.load(std::memory_order_relaxed)) return;
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    std::vector<uint32_t> again;
    try {
        if (source_) again = source_();
    } catch (const rt::Failure&) {
        again.clear();
    }
    // A file changed or gone since the first decode: the size stays what callers were told.
    if (again.size() != count) again.assign(count, 0);
    if (!transparent_)
        for (auto& p : again) p |= 0xFF000000u;
    pixels_ = std::move(again);
    // Stored last and with release order, so a thread that reads false with an acquire load also
    // sees the words moved in above. version_ stays, since a restore is not an edit.
    released_.store(false, std::memory_order_release);
}

// Takes over a ready buffer without charging a budget. The length must equal width x height; the
// negative checks come first because a negative side cast to size_t would become a huge number.
rt::Ref<BitmapData> BitmapData::fromPixels(rt::Int width, rt::Int height, std::vector<uint32_t> argb, bool transparent) {
    auto bitmap = rt::make<BitmapData>(0, 0, transparent, 0);
    if (width > kMaxSide || height > kMaxSide || width < 0 || height < 0 ||
        argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        rt::fail("Invalid BitmapData.");
    bitmap->width_ = width;
    bitmap->height_ = height;
    bitmap->pixels_ = std::move(argb);
    if (!transparent)
        for (auto& p : bitmap->pixels_) p |= 0xFF000000u;
    return bitmap;
}

}  // namespace platform::display

using platform::display::BitmapData;
RT_REGISTER(platform::display::BitmapData, "platform.display.BitmapData", rt::Object) {
    RT_COMPUTED_GET(c, width);
    RT_COMPUTED_GET(c, height);
    RT_COMPUTED_GET(c, transparent);
    RT_COMPUTED_GET(c, rect);
    RT_METHOD(c, getPixel);
    RT_METHOD(c, getPixel32);
    RT_METHOD(c, setPixel);
    RT_METHOD(c, setPixel32);
    RT_METHOD(c, fillRect);
    RT_METHOD(c, getPixels);
    RT_METHOD(c, copyPixels);
    RT_METHOD(c, copyChannel);
    RT_METHOD(c, colorTransform);
    RT_METHOD(c, clone);
    RT_METHOD(c, dispose);
    // A blend mode comes by name as its display-list text ("multiply") or as its enumeration value.
    c.method("draw", [](BitmapData& b, const rt::Ref<rt::Object>& source, const rt::Ref<platform::geom::Matrix>& matrix = nullptr,
                        const rt::Ref<platform::geom::ColorTransform>& colorTransform = nullptr, const rt::Dynamic& blendMode = {},
                        const rt::Ref<platform::geom::Rectangle>& clipRect = nullptr, bool smoothing = false) {
        // Stays empty when no blend mode is given, which draw() can tell apart from a mode that
        // was named.
        std::optional<platform::display::BlendMode> blend;
        if (blendMode.isString())
            blend = platform::display::parseBlendMode(blendMode.str());
        else if (!blendMode.isNull())
            blend = rt::fromDynamic<platform::display::BlendMode>(blendMode);
        b.draw(source, matrix, colorTransform, blend, clipRect, smoothing);
    });
    RT_METHOD(c, encode);
    RT_METHOD(c, lock);
    RT_METHOD(c, unlock);
    c.factory([](const std::vector<rt::Dynamic>& v) -> rt::Ref<rt::Object> {
        auto arg = [&](size_t i) { return i < v.size() ? v[i] : rt::Dynamic(); };
        // Left-out arguments make the bitmap transparent and fill it with opaque white. A fill
        // passed as the signed number -1 casts to the same 0xFFFFFFFF.
        return rt::make<BitmapData>(arg(0).asInt(), arg(1).asInt(), arg(2).isNull() ? true : arg(2).asBool(),
                                    arg(3).isNull() ? 0xFFFFFFFFu : static_cast<uint32_t>(arg(3).asInt()));
    });
}
