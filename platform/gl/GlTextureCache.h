#pragma once
// The GL textures of the bitmaps the renderer draws: uploaded premultiplied on first use and
// again only when the bitmap's version moves. GL calls happen on the drawing thread only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlRenderStats.h"

namespace platform::display {
class BitmapData;
}

namespace platform::gl {

class GlTextureCache {
public:
    explicit GlTextureCache(GlRenderStats& stats);
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    // The texture showing the bitmap as it is now; 0 for an empty or disposed bitmap.
    unsigned textureFor(const display::BitmapData& bitmap, std::uint64_t frame);
    // A one-pixel opaque white texture, so solid fills batch through the textured path.
    unsigned white();
    void forget(const void* key);
    // Drops textures not drawn for a long time: their bitmap is probably gone.
    void dropUnused(std::uint64_t frame);

private:
    struct Entry {
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    using Entries = std::unordered_map<const void*, Entry>;
    // Takes the entry out of the map, keeping its node for the next bitmap seen.
    Entries::iterator drop(Entries::iterator entry);

    GlRenderStats& stats_;
    Entries entries_;
    // Nodes of dropped entries: bitmaps come and go while a song plays (pop-ups, texts made
    // anew), and a new one takes a node from here instead of the heap.
    std::vector<Entries::node_type> spareNodes_;
    std::vector<std::uint8_t> upload_;
    unsigned white_ = 0;
};

}  // namespace platform::gl
