#include "platform/gl/GlTextureCache.h"

#include <GLES2/gl2.h>

#include "platform/display/BitmapData.h"

namespace platform::gl {

namespace {

constexpr std::uint64_t textureUnusedFrameLimit = 600;

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::textureFor(const display::BitmapData& bitmap, std::uint64_t frame) {
    int width = bitmap.get_width(), height = bitmap.get_height();
    if (width <= 0 || height <= 0 || !bitmap.pixels()) return 0;
    Entry& entry = entries_[&bitmap];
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
    glDeleteTextures(1, &found->second.id);
    entries_.erase(found);
}

void GlTextureCache::dropUnused(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsedFrame > textureUnusedFrameLimit) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::gl
