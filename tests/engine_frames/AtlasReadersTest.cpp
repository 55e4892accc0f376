/*
 * Checks that atlas descriptions in several text formats become named frames on a graphic. Tests
 * hand a small picture and a description to a FlxAtlasFrames reader, then compare region, source
 * size, offset and angle, mostly through expectFrame(). A collection is kept with its graphic and
 * graphics are kept in FlxG::bitmap, so a loop has to use a new picture or reset that cache before
 * its next case. Malformed input and derived collections with a border are covered too.
 */
#include <fstream>
#include <sstream>

#include "FramesTestSupport.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "runtime/Failure.h"
#include "runtime/Json.h"

using zazovu::FlxG;
using zazovu::graphics::frames::FlxAtlasFrames;
using zazovu::graphics::frames::FlxFrame;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;

using AtlasReaders = framestest::FramesTest;

namespace {
// A file that cannot be opened yields an empty string, so a wrong name shows up only in the
// assertions that follow the read.
std::string readData(const std::string& name) {
    std::ifstream in(std::string(TUNEVALE_SOURCE_DIR) + "/tests/engine_frames/data/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What one frame should look like: its rectangle on the sheet as x, y, width and height, the size
// before trimming, the offset from the top left, and the rotation in degrees.
struct Expected {
    const char* name;
    std::array<double, 4> rect;
    std::array<double, 2> sourceSize, offset;
    rt::Int angle;
};

void expectFrame(const rt::Ref<FlxAtlasFrames>& frames, const Expected& e, const std::string& format) {
    // A failed assertion here leaves only this helper. The calling test goes on to its next frame,
    // which is why each message carries the format and the frame name.
    auto frame = frames->getByName(e.name);
    ASSERT_TRUE(frame) << format << " " << e.name;
    EXPECT_EQ((std::array<double, 4>{frame->frame->x, frame->frame->y, frame->frame->width, frame->frame->height}), e.rect)
        << format << " " << e.name;
    EXPECT_EQ((std::array<double, 2>{frame->sourceSize->x, frame->sourceSize->y}), e.sourceSize) << format << " " << e.name;
    EXPECT_EQ((std::array<double, 2>{frame->offset->x, frame->offset->y}), e.offset) << format << " " << e.name;
    EXPECT_EQ(frame->angle, e.angle) << format << " " << e.name;
}
}  // namespace

TEST_F(AtlasReaders, LibGdxRecordsGiveNamedTrimmedFrames) {
    auto frames = FlxAtlasFrames::fromLibGdx(pattern(64, 64), readData("hero.atlas"));
    ASSERT_TRUE(frames);
    // The offset is stored from the bottom left: 32 - 3 - 10 = 19 from the top.
    expectFrame(frames, {"idle_4", {2, 4, 20, 10}, {32, 32}, {2, 19}, 0}, "libgdx");
    // A turned region keeps its sheet size, 12 by 16, while the source size is given upright, 16
    // by 12.
    expectFrame(frames, {"jump", {30, 2, 12, 16}, {16, 12}, {0, -4}, 90}, "libgdx");
    EXPECT_EQ(frames->get_numFrames(), 2);  // the incomplete last record is ignored
}

TEST_F(AtlasReaders, LibGdxHeaderLengthAndIndexForms) {
    struct Case {
        const char* header;
        const char* index;
        const char* name;
    };
    // The header may or may not contain a size line, and the first record must be found either
    // way. An index of 7 is appended as "_7" and -1 adds nothing, while a value that is not a
    // number or is absent gives "_null".
    for (auto c : {Case{"a.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n", "index: 7", "r_7"},
                   Case{"a.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n", "index: -1", "r"},
                   Case{"a.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n", "index: none", "r_null"},
                   Case{"a.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n", "index", "r_null"}}) {
        std::string text =
            std::string(c.header) + "r\n  rotate: false\n  xy: 1, 2\n  size: 3, 4\n  orig: 3, 4\n  offset: 0, 0\n  " + c.index + "\n";
        auto frames = FlxAtlasFrames::fromLibGdx(pattern(16, 16), text);
        ASSERT_EQ(frames->get_numFrames(), 1) << c.index;
        EXPECT_EQ(frames->frames[0]->name, std::optional<std::string>(c.name)) << c.index;
        EXPECT_EQ(frames->frames[0]->frame->x, 1) << c.index;
        // Drops the cached graphics so that the next case starts without the frames of this one.
        FlxG::bitmap->reset();
    }
    // Too short to hold a record: no frames, no failure.
    EXPECT_EQ(FlxAtlasFrames::fromLibGdx(pattern(8, 8), std::string("a.png"))->get_numFrames(), 0);
    auto dims = FlxAtlasFrames::getDimensions("  xy: 12, x");
    EXPECT_EQ(dims.rec()->get("x").asInt(), 12);
    // Text that is not a number becomes null and not zero, so a caller can tell it from a real
    // coordinate of 0.
    EXPECT_TRUE(dims.rec()->get("y").isNull());
}

// The same three regions described in every format give the same frames.
TEST_F(AtlasReaders, EveryFormatGivesTheSameFrames) {
    // This format writes trim offsets as negative numbers: frameX of -3 and frameY of -5 stand for
    // an offset of 3, 5.
    const std::string sparrow =
        "<TextureAtlas imagePath=\"a.png\">"
        "<SubTexture name=\"plain\" x=\"0\" y=\"0\" width=\"10\" height=\"6\"/>"
        "<SubTexture name=\"trim\" x=\"16\" y=\"0\" width=\"10\" height=\"6\" frameX=\"-3\" frameY=\"-5\" frameWidth=\"40\" "
        "frameHeight=\"50\"/>"
        "<SubTexture name=\"turn\" x=\"32\" y=\"8\" width=\"6\" height=\"10\" frameX=\"-1\" frameY=\"-2\" frameWidth=\"12\" "
        "frameHeight=\"9\" "
        "rotated=\"true\"/></TextureAtlas>";
    // For the turned region this format gives the upright size, 10 by 6, so the reader has to swap
    // it to get the 6 by 10 area on the sheet. The two XML formats state 6 by 10 directly.
    const std::string json =
        R"({"frames":[{"filename":"plain","frame":{"x":0,"y":0,"w":10,"h":6},"rotated":false,"spriteSourceSize":{"x":0,"y":0},"sourceSize":{"w":10,"h":6}},
        {"filename":"trim","frame":{"x":16,"y":0,"w":10,"h":6},"rotated":false,"spriteSourceSize":{"x":3,"y":5},"sourceSize":{"w":40,"h":50}},
        {"filename":"turn","frame":{"x":32,"y":8,"w":10,"h":6},"rotated":true,"spriteSourceSize":{"x":1,"y":2},"sourceSize":{"w":12,"h":9}}]})";
    const std::string xml =
        "<TextureAtlas><sprite n=\"plain\" x=\"0\" y=\"0\" w=\"10\" h=\"6\"/>"
        "<sprite n=\"trim\" x=\"16\" y=\"0\" w=\"10\" h=\"6\" oX=\"3\" oY=\"5\" oW=\"40\" oH=\"50\"/>"
        "<sprite n=\"turn\" x=\"32\" y=\"8\" w=\"6\" h=\"10\" oX=\"1\" oY=\"2\" oW=\"12\" oH=\"9\" r=\"y\"/></TextureAtlas>";
    const Expected expected[] = {{"plain", {0, 0, 10, 6}, {10, 6}, {0, 0}, 0},
                                 {"trim", {16, 0, 10, 6}, {40, 50}, {3, 5}, 0},
                                 {"turn", {32, 8, 6, 10}, {12, 9}, {1, 2}, -90}};
    struct Reader {
        const char* format;
        std::function<rt::Ref<FlxAtlasFrames>(const rt::Dynamic&)> read;
    };
    // The lambdas refer to the description strings above by reference, which works because both
    // live until the test ends. The JSON reader is tried with raw text and with an already parsed
    // object.
    const Reader readers[] = {
        {"sparrow", [&](const rt::Dynamic& image) { return FlxAtlasFrames::fromSparrow(image, sparrow); }},
        {"json text", [&](const rt::Dynamic& image) { return FlxAtlasFrames::fromTexturePackerJson(image, rt::Dynamic(json)); }},
        {"json object", [&](const rt::Dynamic& image) { return FlxAtlasFrames::fromTexturePackerJson(image, rt::Json::parse(json)); }},
        {"xml", [&](const rt::Dynamic& image) { return FlxAtlasFrames::fromTexturePackerXml(image, xml); }},
    };
    for (auto& reader : readers) {
        // A new picture for each reader is essential: with a shared one, later readers would
        // return the first reader's collection and their parsing would go untested.
        const rt::Dynamic image(pattern(64, 64));
        auto frames = reader.read(image);
        ASSERT_TRUE(frames) << reader.format;
        ASSERT_EQ(frames->get_numFrames(), 3) << reader.format;
        for (auto& e : expected) expectFrame(frames, e, reader.format);
        EXPECT_EQ(reader.read(image), frames) << reader.format;  // read once per graphic
    }
}

TEST_F(AtlasReaders, MalformedDescriptionsFailNamingTheAssetAndLeaveTheGraphicClean) {
    struct Case {
        const char* format;
        std::function<void(const rt::Dynamic&)> read;
    };
    // These inputs break at different stages: a tag cut off in the middle, an element lacking most
    // of its attributes, an element that is never closed, and JSON that ends inside an array.
    const Case cases[] = {
        {"sparrow", [](const rt::Dynamic& image) { FlxAtlasFrames::fromSparrow(image, std::string("<A><SubTexture name=\"a\" x=\"1\"")); }},
        {"sparrow attribute",
         [](const rt::Dynamic& image) { FlxAtlasFrames::fromSparrow(image, std::string("<A><SubTexture name=\"a\" x=\"1\"/></A>")); }},
        {"xml", [](const rt::Dynamic& image) { FlxAtlasFrames::fromTexturePackerXml(image, std::string("<A><sprite n=\"a\"></A>")); }},
        {"json",
         [](const rt::Dynamic& image) { FlxAtlasFrames::fromTexturePackerJson(image, rt::Dynamic(std::string("{\"frames\": ["))); }},
    };
    for (auto& c : cases) {
        auto bitmap = pattern(16, 16);
        // The graphic gets an explicit key so that the failure message has a known name to
        // mention. The reader is handed only the bitmap and has to find this graphic from it.
        auto graphic = FlxG::bitmap->add(bitmap, false, std::string("images/broken"));
        try {
            c.read(bitmap);
            // Reached only if the reader did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.format;
        } catch (const rt::Failure& failure) {
            EXPECT_NE(failure.message().find("cannot read atlas"), std::string::npos) << c.format << ": " << failure.message();
            EXPECT_NE(failure.message().find("images/broken"), std::string::npos) << c.format << ": " << failure.message();
        }
        EXPECT_EQ(graphic->get_atlasFrames(), nullptr) << c.format;
        // A half-filled collection left on the graphic would be returned by the next read as if it
        // were complete. The successful read below shows that the same bitmap is still usable.
        EXPECT_TRUE(graphic->getFramesCollections(zazovu::graphics::frames::FlxFrameCollectionType::ATLAS).empty()) << c.format;
        auto fixed = FlxAtlasFrames::fromSpriteSheetPacker(bitmap, std::string("ok = 0 0 4 4"));
        EXPECT_TRUE(fixed->getByName("ok")) << c.format;
        FlxG::bitmap->reset();
    }
}

TEST_F(AtlasReaders, AddBorderShrinksEveryFrameUnderTheSummedBorder) {
    auto frames = FlxAtlasFrames::fromSpriteSheetPacker(pattern(32, 32), std::string("a = 0 0 10 10\nb = 10 0 10 10"));
    auto bordered = rt::cast<FlxAtlasFrames>(frames->addBorder(FlxPoint::get(1, 2)));
    ASSERT_TRUE(bordered);
    EXPECT_NE(bordered, frames);
    EXPECT_EQ(bordered->border->x, 1);
    EXPECT_EQ(bordered->border->y, 2);
    auto b = bordered->getByName("b");
    ASSERT_TRUE(b);
    // The border is taken from both sides: x is 10 + 1, y is 0 + 2, the width is 10 - 2 × 1 = 8
    // and the height is 10 - 2 × 2 = 6.
    EXPECT_EQ((std::array<double, 4>{b->frame->x, b->frame->y, b->frame->width, b->frame->height}), (std::array<double, 4>{11, 2, 8, 6}));
    // Asking again for the same border returns the existing collection instead of building
    // another.
    EXPECT_EQ(frames->addBorder(FlxPoint::get(1, 2)), bordered);
    // Borders are matched with a small tolerance, so a difference of 0.00000005 still finds the
    // collection without a border.
    EXPECT_EQ(FlxAtlasFrames::findFrame(frames->get_parent(), FlxPoint::get(0.00000005, 0)), frames);
    EXPECT_EQ(frames->getByName("b")->frame->width, 10);  // unchanged
}
