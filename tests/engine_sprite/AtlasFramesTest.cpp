/*
 * Reads atlas descriptions in the Sparrow, sprite sheet packer, JSON and XML formats and checks
 * the frames they produce. Each reader takes a bitmap and a text, finds or makes the bitmap's
 * graphic in the shared cache and hangs the finished collection on it. A graphic that already has
 * an atlas answers with it whatever the new text says, so tests that read several texts use a new
 * bitmap or reset the cache between rounds. Region, offset, source size and angle are checked
 * apart, because the formats treat trimming and rotation differently.
 */
#include <filesystem>

#include "SpriteTestSupport.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "runtime/Failure.h"
#include "tests/support/FrameRegions.h"

using platform::display::BitmapData;
using zazovu::graphics::FlxGraphic;
using zazovu::graphics::frames::FlxAtlasFrames;
using zazovu::graphics::frames::FlxFrame;

using AtlasFrames = spritetest::CacheTest;

namespace {
rt::Ref<BitmapData> fixtureImage() {
    return BitmapData::fromFile(std::string(TUNEVALE_FIXTURES_DIR) + "/atlases/texturepacker-sparrow.png");
}
}  // namespace

TEST_F(AtlasFrames, SparrowFixtureGivesTrimmedAndRotatedFrames) {
    // Has to come before the image is loaded: without the folder the test is skipped and does not
    // fail.
    if (!std::filesystem::is_directory(TUNEVALE_FIXTURES_DIR)) GTEST_SKIP() << "no fixtures folder " << TUNEVALE_FIXTURES_DIR;
    auto image = fixtureImage();
    ASSERT_TRUE(image);
    auto atlas = FlxAtlasFrames::fromSparrow(image, spritetest::readFixture("atlases/texturepacker-sparrow.xml"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->get_numFrames(), 23);
    int rotated = 0, flights = 0;
    for (auto& frame : atlas->frames) {
        if (frame->angle == -90) ++rotated;
        if (frame->name->starts_with("flight_")) ++flights;
    }
    EXPECT_EQ(rotated, 7);
    EXPECT_EQ(flights, 14);

    struct Case {
        testsupport::FrameRegion region;
        rt::Int angle;
    };
    // The sample takes in an untrimmed region, a trimmed one, one both trimmed and rotated, and a
    // 44x44 region trimmed out of 45x45.
    for (const auto& c :
         {Case{{"benchmark_object", 337, 754, 32, 32, 0, 0, 32, 32}, 0}, Case{{"flight_00", 194, 348, 167, 165, 41, 20, 220, 220}, 0},
          Case{{"flight_02", 362, 312, 151, 167, 41, 32, 220, 220}, -90}, Case{{"button", 314, 514, 44, 44, 0, 1, 45, 45}, 0}}) {
        auto frame = atlas->getByName(c.region.name);
        testsupport::expectRegion(frame, c.region);
        // A missing frame must not be dereferenced here, so that the remaining cases still run.
        if (frame) {
            EXPECT_EQ(frame->angle, c.angle) << c.region.name;
        }
    }
    // The graphic now answers its atlas, and a second read returns the same collection.
    auto graphic = atlas->get_parent();
    EXPECT_EQ(graphic->get_atlasFrames(), atlas);
    // Parsed afresh, this empty atlas would have no frames. Getting the old collection back shows
    // that the text is not read once the graphic has an atlas.
    EXPECT_EQ(FlxAtlasFrames::fromSparrow(image, std::string("<TextureAtlas/>")), atlas);
}

TEST_F(AtlasFrames, SparrowAttributesOnSmallRegions) {
    auto image = bitmap(100, 100);
    auto atlas = FlxAtlasFrames::fromSparrow(image, std::string(R"(<A>
        <SubTexture name="turned" x="0" y="0" width="10" height="20" rotated="true"/>
        <SubTexture name="mirrored" x="10" y="0" width="5" height="5" flipX="true" flipY="True"/>
        <SubTexture name="turned" x="50" y="50" width="1" height="1"/>
        <Other name="ignored" x="0" y="0" width="1" height="1"/>
        <SubTexture name="outside" x="95" y="-5" width="20" height="20"/>
    </A>)"));
    // Five elements give three frames: the second "turned" repeats a name, and Sparrow reads
    // nothing but SubTexture elements.
    ASSERT_EQ(atlas->get_numFrames(), 3);
    auto turned = atlas->getByName("turned");
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->sourceSize->x, 20);  // untrimmed and rotated: swapped
    EXPECT_EQ(turned->sourceSize->y, 10);
    EXPECT_EQ(turned->frame->x, 0);  // the first region of a name wins
    auto mirrored = atlas->getByName("mirrored");
    ASSERT_TRUE(mirrored);
    EXPECT_TRUE(mirrored->flipX);
    EXPECT_FALSE(mirrored->flipY);  // only exactly "true" counts
    auto outside = atlas->getByName("outside");
    ASSERT_TRUE(outside);
    // The region spans x 95 to 115 and y -5 to 15. Cut to the 100x100 image it keeps x 95 to 100
    // and y 0 to 15, hence 5 wide and 15 high.
    EXPECT_EQ(outside->frame->x, 95);
    EXPECT_EQ(outside->frame->y, 0);
    EXPECT_EQ(outside->frame->width, 5);
    EXPECT_EQ(outside->frame->height, 15);
}

// A broken description names the atlas, leaves no half-read collection on the graphic, and a
// corrected description for the same image reads afterwards.
TEST_F(AtlasFrames, BrokenDescriptionsFailCleanlyAndACorrectedOneLoadsLater) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first case breaks on its second region, after a good one was already read. A frameX
    // marks a region as trimmed and makes frameY and frameWidth compulsory; without it they may be
    // absent. The last two texts are not usable XML, so the complaint concerns the atlas as a
    // whole.
    for (auto c :
         {Case{"<A><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/><SubTexture name=\"b\" y=\"0\"/></A>",
               "Element \"SubTexture\" is missing attribute \"x\""},
          Case{"<A><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" frameX=\"0\"/></A>", "missing attribute \"frameY\""},
          // With several missing, the first in reading order is named.
          Case{"<A><SubTexture x=\"0\" frameX=\"0\"/></A>", "missing attribute \"name\""},
          Case{"<A><SubTexture name=\"a\" x=\"0\" frameX=\"0\" frameHeight=\"0\"/></A>", "missing attribute \"y\""},
          Case{"<A><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" frameX=\"0\" frameY=\"0\"/></A>",
               "missing attribute \"frameWidth\""},
          Case{"<A><SubTexture", "cannot read atlas"}, Case{"just text", "cannot read atlas"}}) {
        auto image = bitmap(8, 8);
        // The graphic is cached under this key first, so that the reader finds it through the
        // bitmap and can put the key into its message.
        auto graphic = zazovu::FlxG::bitmap->add(image, false, std::string("images/hero"));
        try {
            FlxAtlasFrames::fromSparrow(image, std::string(c.text));
            // Reached only when nothing was thrown. It records the failure and the checks below
            // still run.
            ADD_FAILURE() << c.text;
        } catch (const rt::Failure& failure) {
            EXPECT_NE(failure.message().find(c.message), std::string::npos) << failure.message();
            EXPECT_NE(failure.message().find("images/hero"), std::string::npos) << failure.message();
        }
        // A half-read collection left here would be returned for every later text, and the
        // corrected description would never be read.
        EXPECT_EQ(graphic->get_atlasFrames(), nullptr) << c.text;
        auto fixed =
            FlxAtlasFrames::fromSparrow(image, std::string("<A><SubTexture name=\"ok\" x=\"1\" y=\"1\" width=\"2\" height=\"2\"/></A>"));
        ASSERT_TRUE(fixed) << c.text;
        EXPECT_TRUE(fixed->getByName("ok")) << c.text;
        // Empties the cache so that the next case can use the key "images/hero" for a new bitmap.
        zazovu::FlxG::bitmap->reset();
    }
}

// The search for an existing atlas comes before the test for a missing text, and it does not ask
// which format the atlas came from: the Sparrow reader returns the one made from packer text.
TEST_F(AtlasFrames, NullDescriptionGivesNullButAnExistingAtlasStillAnswers) {
    auto image = bitmap(8, 8);
    EXPECT_EQ(FlxAtlasFrames::fromSparrow(image, std::nullopt), nullptr);
    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(image, std::string("a = 0 0 2 2"));
    EXPECT_EQ(FlxAtlasFrames::fromSparrow(image, std::nullopt), atlas);
}

TEST_F(AtlasFrames, PackerTextLinesBecomePlainFrames) {
    auto image = bitmap(64, 64);
    // The text mixes a blank line, leading spaces, a Windows line end and an equals sign without
    // spaces; none of them may add a frame or change a name.
    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker(image, std::string("\n  idle = 0 0 16 16\r\nrun=16 0 8 12\nshifted = 1  2 3 4\n"));
    ASSERT_EQ(atlas->get_numFrames(), 3);
    struct Case {
        const char* name;
        double x, y, w, h;
    };
    // "shifted" has two spaces after the 1. The empty piece between them counts as a number and
    // reads as 0, so "1  2 3 4" gives x 1, y 0, width 2 and height 3, and the 4 is left over.
    for (auto c : {Case{"idle", 0, 0, 16, 16}, Case{"run", 16, 0, 8, 12}, Case{"shifted", 1, 0, 2, 3}}) {
        auto frame = atlas->getByName(c.name);
        ASSERT_TRUE(frame) << c.name;
        EXPECT_EQ(frame->frame->x, c.x) << c.name;
        EXPECT_EQ(frame->frame->y, c.y) << c.name;
        EXPECT_EQ(frame->frame->width, c.w) << c.name;
        EXPECT_EQ(frame->frame->height, c.h) << c.name;
        EXPECT_EQ(frame->sourceSize->x, c.w) << c.name;
        EXPECT_EQ(frame->offset->x, 0) << c.name;
        EXPECT_EQ(frame->angle, 0) << c.name;
    }
}

TEST_F(AtlasFrames, PackerJsonArrayAndHashFormsGiveTheSameFrames) {
    // The sizes differ on purpose: the 9 by 9 of spriteSourceSize appears in no expected value, so
    // a reader taking the source size from there would be caught.
    const std::string fields =
        R"("frame": {"x": 2, "y": 3, "w": 4, "h": 6}, "rotated": true, "spriteSourceSize": {"x": 1, "y": 2, "w": 9, "h": 9}, "sourceSize": {"w": 8, "h": 10})";
    // The array form carries the name in "filename", the hash form uses it as the key. Everything
    // else is shared text, so one set of checks fits both.
    for (const std::string& text : {R"({"frames": [{"filename": "r", )" + fields + "}]}", R"({"frames": {"r": {)" + fields + "}}}"}) {
        auto atlas = FlxAtlasFrames::fromTexturePackerJson(bitmap(20, 20), text);
        ASSERT_TRUE(atlas) << text;
        auto r = atlas->getByName("r");
        ASSERT_TRUE(r) << text;
        EXPECT_EQ(r->angle, -90) << text;
        EXPECT_EQ(r->frame->width, 6) << text;  // the packed region is stored turned
        EXPECT_EQ(r->frame->height, 4) << text;
        EXPECT_EQ(r->offset->x, 1) << text;
        EXPECT_EQ(r->sourceSize->y, 10) << text;
        zazovu::FlxG::bitmap->reset();
    }
}

TEST_F(AtlasFrames, BrokenPackerJsonFailsNamingTheImage) {
    auto image = bitmap(4, 4);
    zazovu::FlxG::bitmap->add(image, false, std::string("images/notes"));
    // The text breaks off inside the frames array, so the reader must throw, and the graphic must
    // be left without an atlas.
    EXPECT_THROW(FlxAtlasFrames::fromTexturePackerJson(image, std::string("{\"frames\": [")), rt::Failure);
    EXPECT_EQ(zazovu::FlxG::bitmap->get("images/notes")->get_atlasFrames(), nullptr);
}

// The element name does not matter in this format: <other> is read like <sprite>. An r of "y"
// means rotated, and the missing oY counts as 0.
TEST_F(AtlasFrames, PackerXmlSpritesAreTrimmedOnlyWithAnOffset) {
    auto atlas = FlxAtlasFrames::fromTexturePackerXml(bitmap(40, 40), std::string(R"(<TextureAtlas>
        <sprite n="plain" x="1" y="2" w="5" h="6"/>
        <other n="trimmed" x="10" y="0" w="4" h="8" oX="2" oW="9" oH="12" r="y"/>
    </TextureAtlas>)"));
    ASSERT_EQ(atlas->get_numFrames(), 2);
    struct Case {
        const char* name;
        double w, offsetX, offsetY, sourceW, sourceH;
        rt::Int angle;
    };
    // "plain" has no offset, so its source size is its own 5 by 6. "trimmed" takes 9 by 12 from oW
    // and oH and keeps its width of 4 although it is rotated, unlike the JSON reader, which swaps
    // the sides.
    for (auto c : {Case{"plain", 5, 0, 0, 5, 6, 0}, Case{"trimmed", 4, 2, 0, 9, 12, -90}}) {
        auto frame = atlas->getByName(c.name);
        ASSERT_TRUE(frame) << c.name;
        EXPECT_EQ(frame->frame->width, c.w) << c.name;  // never swapped
        EXPECT_EQ(frame->offset->x, c.offsetX) << c.name;
        EXPECT_EQ(frame->offset->y, c.offsetY) << c.name;
        EXPECT_EQ(frame->sourceSize->x, c.sourceW) << c.name;
        EXPECT_EQ(frame->sourceSize->y, c.sourceH) << c.name;
        EXPECT_EQ(frame->angle, c.angle) << c.name;
    }
}
