#include "platform/gl/GlTextureCache.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <iterator>

#include "platform/display/BitmapData.h"

namespace platform::gl {

namespace {

constexpr std::uint64_t textureUnusedFrameLimit = 600;
// Room made up front for the bitmaps of a screen, so that the map's buckets are not grown
// while one plays.
constexpr size_t expectedBitmaps = 512;
constexpr size_t uploadBandBytes = 256 * 1024;

}  // namespace

GlTextureCache::GlTextureCache(GlRenderStats& stats) : stats_(stats) {
    entries_.reserve(expectedBitmaps);
    spareNodes_.reserve(expectedBitmaps);
    // A band's rows fill at most this much whatever the picture's width (bar a single row wider
    // than it), so uploads during play never grow the staging buffer.
    upload_.reserve(uploadBandBytes);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    if (white_) glDeleteTextures(1, &white_);
}

GlTextureCache::Entry* GlTextureCache::uploaded(const display::BitmapData& bitmap, std::uint64_t frame) {
    int width = bitmap.get_width(), height = bitmap.get_height();
    // The size alone tells an empty or disposed bitmap: reading its pixels could decode them.
    if (width <= 0 || height <= 0 || bitmap.disposed()) return nullptr;
    auto found = entries_.find(&bitmap);
    if (found == entries_.end()) {
        if (spareNodes_.empty()) {
            found = entries_.emplace(&bitmap, Entry{}).first;
        } else {
            auto node = std::move(spareNodes_.back());
            spareNodes_.pop_back();
            node.key() = &bitmap;
            node.mapped() = Entry{};
            found = entries_.insert(std::move(node)).position;
        }
        found->second.bitmap = bitmap.weak_from_this();
        found->second.owned = !found->second.bitmap.expired();
    }
    Entry& entry = found->second;
    entry.lastUsedFrame = frame;
    if (entry.id && entry.version == bitmap.version() && entry.width == width && entry.height == height) return &entry;
    if (!entry.id) glGenTextures(1, &entry.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Straight 0xAARRGGBB words to premultiplied RGBA bytes, as the blending expects, a band of
    // rows at a time: the staging buffer stays small whatever the largest picture is.
    const std::uint32_t* source = bitmap.pixels();
    const int bandRows = std::max(1, static_cast<int>(uploadBandBytes / (static_cast<size_t>(width) * 4)));
    upload_.resize(static_cast<size_t>(std::min(bandRows, height)) * static_cast<size_t>(width) * 4);
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        const std::uint32_t* band = source + static_cast<size_t>(top) * static_cast<size_t>(width);
        for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(rows); i < n; ++i) {
            std::uint32_t p = band[i];
            unsigned a = p >> 24;
            upload_[i * 4 + 0] = static_cast<std::uint8_t>((((p >> 16) & 0xFF) * a + 127) / 255);
            upload_[i * 4 + 1] = static_cast<std::uint8_t>((((p >> 8) & 0xFF) * a + 127) / 255);
            upload_[i * 4 + 2] = static_cast<std::uint8_t>(((p & 0xFF) * a + 127) / 255);
            upload_[i * 4 + 3] = static_cast<std::uint8_t>(a);
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, upload_.data());
    }
    entry.version = bitmap.version();
    entry.width = width;
    entry.height = height;
    ++stats_.textureUploads;
    // The texture holds the picture now; a bitmap that can decode its pixels again drops its copy.
    if (bitmap.releasePixels()) ++stats_.releasedPictures;
    return &entry;
}

unsigned GlTextureCache::textureFor(const display::BitmapData& bitmap, std::uint64_t frame) {
    Entry* entry = uploaded(bitmap, frame);
    if (!entry) return 0;
    if (entry->ahead) {
        entry->ahead = false;
        // Read back since it was taken ahead (a pixel check, a copy): the first draw lets go of
        // the words again, as it does for any picture it uploads.
        if (bitmap.releasePixels()) ++stats_.releasedPictures;
    }
    return entry->id;
}

void GlTextureCache::takeAhead(const display::BitmapData& bitmap, std::uint64_t frame) {
    if (!bitmap.hasPixelSource()) return;
    dropOrphans();
    const bool known = entries_.find(&bitmap) != entries_.end();
    Entry* entry = uploaded(bitmap, frame);
    // A picture drawn before keeps the limit of any drawn one.
    if (entry && !known) entry->ahead = true;
}

bool GlTextureCache::soleCopyAhead(const Entry& entry) {
    if (!entry.ahead || !entry.owned) return false;
    auto bitmap = entry.bitmap.lock();
    return bitmap && !static_cast<const display::BitmapData&>(*bitmap).pixelsResident();
}

void GlTextureCache::dropOrphans() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owned && it->second.bitmap.expired()) {
            it = drop(it);
        } else {
            ++it;
        }
    }
}

unsigned GlTextureCache::white() {
    if (white_) return white_;
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return white_;
}

void GlTextureCache::forget(const void* key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) return;
    drop(found);
}

GlTextureCache::Entries::iterator GlTextureCache::drop(Entries::iterator entry) {
    glDeleteTextures(1, &entry->second.id);
    ++stats_.texturesDropped;
    auto next = std::next(entry);
    auto node = entries_.extract(entry);
    node.mapped().bitmap.reset();
    // Past the room made up front the node goes back to the heap rather than grow the list.
    if (spareNodes_.size() < spareNodes_.capacity()) spareNodes_.push_back(std::move(node));
    return next;
}

void GlTextureCache::dropUnused(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsedFrame > textureUnusedFrameLimit && !soleCopyAhead(it->second)) {
            it = drop(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::gl
