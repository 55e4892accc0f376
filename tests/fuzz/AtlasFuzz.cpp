// Fuzz target: the Sparrow XML, sprite-sheet packer text and LibGDX text atlas readers. Any
// text either gives frames that lie inside the image or fails with a message that leaves no
// collection on the graphic.
#include <cmath>
#include <string>

#include "FuzzDriver.h"
#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "runtime/Failure.h"

namespace {

using zazovu::graphics::frames::FlxAtlasFrames;
using Reader = rt::Ref<FlxAtlasFrames> (*)(const rt::Dynamic&, const std::optional<std::string>&);

// The trap raises a signal, on which the built-in driver saves the input before it dies. Unlike
// assert, it stays in builds that define NDEBUG.
void check(bool condition) {
    if (!condition) __builtin_trap();
}

void readWith(Reader reader, const std::string& text) {
    // The bounds check further down repeats this 64 by 48 size, so the two must change together.
    auto bitmap = rt::make<platform::display::BitmapData>(64, 48, true, 0u);
    // The graphic is kept at hand so that the failure path can look at the collections on it after
    // the reader has given up.
    auto graphic = zazovu::FlxG::bitmap->add(bitmap, false);
    rt::Ref<FlxAtlasFrames> frames;
    try {
        // Only rt::Failure counts as a proper refusal. An exception of another type escapes and
        // ends the run as a crash.
        frames = reader(bitmap, text);
    } catch (const rt::Failure& failure) {
        check(failure.message().starts_with("cannot read atlas"));
        check(graphic->getFramesCollections(zazovu::graphics::frames::FlxFrameCollectionType::ATLAS).empty());
        zazovu::FlxG::bitmap->reset();
        return;
    }
    check(frames != nullptr);
    for (auto& frame : frames->frames) {
        auto& r = *frame->frame;
        // Clamping lets NaN through by design; everything else lies inside the image.
        if (std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.width) || std::isnan(r.height)) continue;
        // The far edge may touch the image's edge: x 54 with width 10 ends at 64 and passes, while
        // width 11 ends at 65 and traps.
        check(r.x >= 0 && r.y >= 0 && r.x + r.width <= 64 && r.y + r.height <= 48);
        // A frame with a name must be found under it. Where two frames share a name, finding
        // either one is enough. A frame without a name passes by the second half of the test.
        check(frames->getByName(frame->name.value_or("")) != nullptr || !frame->name);
    }
    // The bitmap front end is global and outlives the input, so this path resets it just as the
    // failure path does.
    frames->destroy();
    zazovu::FlxG::bitmap->reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!zazovu::FlxG::bitmap) zazovu::FlxG::bitmap = rt::make<zazovu::system::frontEnds::BitmapFrontEnd>();
    // The explicit size keeps zero bytes inside the text, where a plain C string would end at the
    // first one.
    std::string text(reinterpret_cast<const char*>(data), size);
    // All three readers get the same text, so a seed written for one format also tries how the
    // other two refuse or read it.
    readWith(&FlxAtlasFrames::fromSparrow, text);
    readWith(&FlxAtlasFrames::fromSpriteSheetPacker, text);
    readWith(&FlxAtlasFrames::fromLibGdx, text);
    return 0;
}

namespace fuzz {

// The first three seeds are one document for each reader, in the order they are called. The
// Sparrow one holds numbers that call for clamping: x "1e2" is 100 when read as an exponent, past
// the 64 pixel width, and y "-5" lies above the image.
std::vector<std::string> seedInputs() {
    return {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"a.png\">\n"
        "  <SubTexture name=\"idle0000\" x=\"0\" y=\"0\" width=\"20\" height=\"10\"/>\n"
        "  <SubTexture name=\"idle0001\" x=\"20\" y=\"0\" width=\"10\" height=\"20\" frameX=\"-2\" frameY=\"-3\" frameWidth=\"30\" "
        "frameHeight=\"25\" rotated=\"true\" flipX=\"true\"/>\n"
        "  <!-- a comment --><other/><SubTexture name=\"&amp;&#65;\" x=\"1e2\" y=\"-5\" width=\"0x10\" height=\"4\"/>\n"
        "</TextureAtlas>\n",
        "a = 0 0 10 10\nb = 10 0 20 5\n\nc=1  2 3 4\nnoequals\n",
        "\nhero.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nidle\n  rotate: true\n  xy: 2, 4\n  size: 20, 10\n"
        "  orig: 32, 32\n  offset: 2, 3\n  index: 4\n",
        "",
        "<",
        "<A/>",
        "<A><SubTexture/></A>",
    };
}

// The attribute tokens mostly stop after the opening quote, so that a number token or stray bytes
// can land as the value.
std::vector<std::string> dictionary() {
    return {"<SubTexture",
            "/>",
            ">",
            "</TextureAtlas>",
            " name=\"",
            " x=\"",
            " y=\"",
            " width=\"",
            " height=\"",
            " frameX=\"",
            " frameY=\"",
            " frameWidth=\"",
            " frameHeight=\"",
            " rotated=\"true\"",
            "\"",
            "=",
            " ",
            "\n",
            "\r\n",
            ":",
            ",",
            "-1",
            "99999999",
            "nan",
            "1e308",
            "-0",
            "<![CDATA[",
            "]]>",
            "<!--",
            "-->",
            "&lt;",
            "&#x41;",
            "<?xml",
            "?>",
            "repeat:",
            "index: "};
}

}  // namespace fuzz
