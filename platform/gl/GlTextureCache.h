#pragma once
// The GL textures of the bitmaps the renderer draws: uploaded premultiplied on first use and
// again only when the bitmap's version moves. GL calls happen on the drawing thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlRenderStats.h"

namespace platform::display {
class BitmapData;
}

namespace rt {
class Object;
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
    // Uploads a picture just loaded, before anything draws it, so that its words in memory can
    // go at once (the upload a first draw makes; the draw then finds it there). Until that draw,
    // the texture stays past the unused limit while it is the picture's only copy, since dropping
    // it would mean decoding the file again wherever the picture is first shown. Textures of
    // bitmaps that no longer exist are dropped first, so a new screen's loads do not add to the
    // old screen's textures.
    void takeAhead(const display::BitmapData& bitmap, std::uint64_t frame);
    // A one-pixel opaque white texture, so solid fills batch through the textured path.
    unsigned white();
    void forget(const void* key);
    // Drops textures not drawn for a long time: their bitmap is probably gone.
    void dropUnused(std::uint64_t frame);
    // Drops the textures of bitmaps that no longer exist.
    void dropOrphans();

private:
    struct Entry {
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsedFrame = 0;
        // The bitmap, to tell when it is gone; `owned` is false for one no Ref holds.
        std::weak_ptr<const rt::Object> bitmap;
        bool owned = false;
        // Uploaded by takeAhead and not drawn since.
        bool ahead = false;
    };
    using Entries = std::unordered_map<const void*, Entry>;
    // The bitmap's entry, its texture uploaded if stale (the words then let go of when they can
    // be decoded again); null for an empty or disposed bitmap.
    Entry* uploaded(const display::BitmapData& bitmap, std::uint64_t frame);
    // Takes the entry out of the map, keeping its node for the next bitmap seen.
    Entries::iterator drop(Entries::iterator entry);
    // True for a texture uploaded ahead whose picture lives with no other copy of its pixels.
    static bool soleCopyAhead(const Entry& entry);

    GlRenderStats& stats_;
    Entries entries_;
    // Nodes of dropped entries: bitmaps come and go while a song plays (pop-ups, texts made
    // anew), and a new one takes a node from here instead of the heap.
    std::vector<Entries::node_type> spareNodes_;
    std::vector<std::uint8_t> upload_;
    unsigned white_ = 0;
};

}  // namespace platform::gl
