/*
 * Decides whether a recorded command list has to be painted in software, and keeps one painted
 * bitmap per graphics object. A request repaints when the owner or version has changed or no
 * picture is held, and stamps the entry with the frame; the periodic sweep goes by that stamp and
 * by whether the owner still lives.
 */
#include "platform/gl/GlSoftwareGraphics.h"

#include <cmath>
#include <type_traits>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"

namespace platform::gl {

namespace {

// An entry last used in frame 100 survives a sweep at frame 700 and goes at 701.
constexpr std::uint64_t softwareUnusedFrameLimit = 600;

}  // namespace

bool GlSoftwareGraphics::needsSoftware(const display::Graphics& graphics) {
    using C = display::GraphicsCommand;
    for (const auto& command : graphics.commands()) {
        bool software = std::visit(
            [](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                // A kind not listed here counts as software, and one such command sends the whole
                // list there.
                if constexpr (std::is_same_v<T, C::BeginFill> || std::is_same_v<T, C::BeginBitmapFill> ||
                              std::is_same_v<T, C::BeginShaderFill> || std::is_same_v<T, C::EndFill> || std::is_same_v<T, C::DrawRect> ||
                              std::is_same_v<T, C::DrawQuads> || std::is_same_v<T, C::DrawTriangles> ||
                              std::is_same_v<T, C::OverrideBlendMode>)
                    return false;
                else if constexpr (std::is_same_v<T, C::LineStyle>)
                    return !std::isnan(c.thickness);
                else
                    return true;
            },
            command.kind);
        if (software) return true;
    }
    return false;
}

const display::BitmapData* GlSoftwareGraphics::imageFor(display::Graphics& graphics, double& x, double& y, std::uint64_t frame) {
    Entry& entry = entries_[&graphics];
    auto owner = graphics.self<display::Graphics>();
    if (entry.owner.lock() != owner || entry.version != graphics.version() || !entry.image) {
        entry.owner = owner;
        entry.version = graphics.version();
        entry.image = nullptr;
        double x0, y0, x1, y1;
        if (graphics.bounds(x0, y0, x1, y1)) {
            // Room for lines and antialiased edges around the recorded extent.
            entry.x = std::floor(x0) - 2;
            entry.y = std::floor(y0) - 2;
            // An extent from 10.3 to 20.5 gives x = 8 and w = 21 + 2 - 8 = 15.
            double w = std::ceil(x1) + 2 - entry.x, h = std::ceil(y1) + 2 - entry.y;
            // Outside these limits the image stays null.
            if (w >= 1 && h >= 1 && w <= 16384 && h <= 16384) {
                entry.image = rt::make<display::BitmapData>(static_cast<rt::Int>(w), static_cast<rt::Int>(h), true, 0);
                display::BitmapDrawState state;
                // Moves (entry.x, entry.y) to the bitmap's pixel (0, 0).
                state.matrix = display::Affine{1, 0, 0, 1, -entry.x, -entry.y};
                state.clipX1 = entry.image->get_width();
                state.clipY1 = entry.image->get_height();
                graphics.drawIntoBitmap(*entry.image, state);
            }
        }
    }
    entry.lastUsedFrame = frame;
    x = entry.x;
    y = entry.y;
    // The entry keeps ownership: the pointer lasts until a repaint or the entry's removal.
    return entry.image.get();
}

void GlSoftwareGraphics::dropUnused(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Unsigned subtraction: frame must not be lower than a stored stamp.
        if (frame - it->second.lastUsedFrame > softwareUnusedFrameLimit || it->second.owner.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace platform::gl
