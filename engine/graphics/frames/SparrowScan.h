#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zazovu::graphics::frames {

// A direct reader for the shape nearly every Sparrow description has: an optional XML
// declaration, one root element whose children are SubTexture elements with quoted attributes,
// white space and comments between tags, nothing else. It reads that text in one pass without
// building a document. Anything outside that shape (entities, text, a CDATA section, a name or
// byte it does not expect, a mismatched or missing end tag, deep nesting) makes it answer
// false, and the caller reads the text with the general XML reader, which gives the same
// frames for what it accepts and the exact failure for what it refuses.
class SparrowScan {
public:
    enum Slot { NAME, X, Y, WIDTH, HEIGHT, FRAME_X, FRAME_Y, FRAME_WIDTH, FRAME_HEIGHT, ROTATED, FLIP_X, FLIP_Y, SLOTS };

    // The attributes read from one SubTexture element: for each slot, where its first
    // occurrence's value lies in the text; `present` has bit 1 << slot set for those met.
    struct Region {
        // Only `present` is set: the places are written as attributes are met.
        Region() : present(0) {}
        uint32_t start[SLOTS];
        uint32_t length[SLOTS];
        uint32_t present;
        bool has(Slot slot) const { return (present & (1u << slot)) != 0; }
        std::string_view value(std::string_view text, Slot slot) const { return text.substr(start[slot], length[slot]); }
    };

    // The root's SubTexture children in document order, or false (regions then unspecified)
    // when the text is not of the plain shape.
    static bool read(std::string_view text, std::vector<Region>& regions);
    // The same, handing each region to visit(context, region) as soon as its element's start tag
    // is read, instead of keeping them; the text may still turn out not to be of the plain
    // shape after some regions were handed over.
    using Visit = void (*)(void* context, const Region& region);
    static bool read(std::string_view text, Visit visit, void* context);
    // How many tags the text can hold at most (its '<' bytes): room to reserve before reading.
    static size_t mostTags(std::string_view text);

    // The slot of a SubTexture attribute name, or -1 for one the reader does not use.
    static int slotOf(std::string_view name);
    static const char* slotName(Slot slot);
};

}  // namespace zazovu::graphics::frames
