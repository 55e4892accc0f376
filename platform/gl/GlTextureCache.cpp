#include "platform/gl/GlTextureCache.h"

#include <GLES2/gl2.h>

#include <iterator>

#include "platform/display/BitmapData.h"

namespace platform::gl {

namespace {

constexpr std::uint64_t textureUnusedFrameLimit = 600;
// Room made up front for the bitmaps of a screen, so that the map's buckets are not grown
// while one plays.
constexpr size_t expectedBitmaps = 512;

}  // namespace

GlTextureCache::GlTextureCache(GlRenderStats& stats) : stats_(stats) {
    entries_.reserve(expectedBitmaps);
    spareNodes_.reserve(expectedBitmaps);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::textureFor(const display::BitmapData& bitmap, std::uint64_t frame) {
    int width = bitmap.get_width(), height = bitmap.get_height();
    if (width <= 0 || height <= 0 || !bitmap.pixels()) return 0;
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
    }
    Entry& entry = found->second;
    entry.lastUsedFrame = frame;
    if (entry.id && entry.version == bitmap.version() && entry.width == width && entry.height == height) return entry.id;
    if (!entry.id) glGenTextures(1, &entry.id);
    // Straight 0xAARRGGBB words to premultiplied RGBA bytes, as the blending expects.
    upload_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const std::uint32_t* source = bitmap.pixels();
    for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
        std::uint32_t p = source[i];
        unsigned a = p >> 24;
        upload_[i * 4 + 0] = static_cast<std::uint8_t>((((p >> 16) & 0xFF) * a + 127) / 255);
        upload_[i * 4 + 1] = static_cast<std::uint8_t>((((p >> 8) & 0xFF) * a + 127) / 255);
        upload_[i * 4 + 2] = static_cast<std::uint8_t>(((p & 0xFF) * a + 127) / 255);
        upload_[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, upload_.data());
    entry.version = bitmap.version();
    entry.width = width;
    entry.height = height;
    ++stats_.textureUploads;
    return entry.id;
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
    auto next = std::next(entry);
    auto node = entries_.extract(entry);
    // Past the room made up front the node goes back to the heap rather than grow the list.
    if (spareNodes_.size() < spareNodes_.capacity()) spareNodes_.push_back(std::move(node));
    return next;
}

void GlTextureCache::dropUnused(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsedFrame > textureUnusedFrameLimit) {
            it = drop(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::gl
