#include <string>
#include <vector>

#include "FramesTestSupport.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FrameNameTable.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "runtime/Failure.h"
#include "tests/support/FrameRegions.h"

using zazovu::FlxG;
using zazovu::graphics::frames::FlxAtlasFrames;
using zazovu::graphics::frames::FlxFrame;
using zazovu::graphics::frames::FrameNameTable;
using zazovu::math::FlxPoint;
using zazovu::math::FlxRect;

using FrameStorage = framestest::FramesTest;

namespace {
std::string sparrow(int regions) {
    std::string text = "<TextureAtlas>";
    for (int i = 0; i < regions; ++i)
        text += "<SubTexture name=\"f" + std::to_string(i) + "\" x=\"" + std::to_string(i) + "\" y=\"1\" width=\"2\" height=\"3\"/>";
    return text + "</TextureAtlas>";
}
}  // namespace

// Frames read from an atlas share one block of storage; each is still an object of its own:
// held frames outlive their collection, and their points and rectangles answer like any other.
TEST_F(FrameStorage, AtlasFramesOutliveTheirCollectionAsWholeObjects) {
    auto atlas = FlxAtlasFrames::fromSparrow(pattern(64, 8), sparrow(40));
    ASSERT_EQ(atlas->get_numFrames(), 40);
    rt::Ref<FlxFrame> kept = atlas->getByIndex(7);
    auto keptSize = kept->sourceSize;

    // Methods that answer the object itself, by name and in C++.
    EXPECT_EQ(kept->sourceSize->set(5, 6), kept->sourceSize);
    EXPECT_EQ(kept->frame->set(7, 1, 2, 3), kept->frame);
    EXPECT_TRUE(kept->getFieldByName("copyTo").isFunction());
    auto copy = kept->copyTo();
    EXPECT_EQ(copy->name, "f7");
    auto pointsPooled = FlxPoint::get_pool()->get_length(), rectsPooled = FlxRect::get_pool()->get_length();

    FlxG::bitmap->reset();  // destroys the graphic and with it the collection and its frames
    atlas.reset();
    EXPECT_EQ(kept->sourceSize, nullptr);  // destroyed, as a frame of a destroyed collection is
    EXPECT_EQ(kept->name, std::nullopt);
    kept->destroy();            // harmless again
    EXPECT_EQ(keptSize->x, 5);  // the point a caller kept is still a live object
    keptSize->put();
    // The block's own points and rectangles never enter the pools, where they would pin the block.
    EXPECT_EQ(FlxRect::get_pool()->get_length(), rectsPooled);
    EXPECT_EQ(FlxPoint::get_pool()->get_length(), pointsPooled + 2);  // only the collection's border and the point handed back
    EXPECT_EQ(copy->frame->x, 7);                                     // the copy has rectangles of its own
}

// An atlas frame's points and rectangles wait as plain values until first reached; however
// they are reached first (a copy of the frame, by name, in C++), the frame answers as if they
// had been objects from the start: one object each, shared by every path, writes seen by all.
TEST_F(FrameStorage, AtlasFramePartsAnswerAsOneObjectWhicheverWayTheyAreReached) {
    auto atlas = FlxAtlasFrames::fromSparrow(pattern(64, 8), std::string(R"(<A>
        <SubTexture name="a" x="4" y="1" width="6" height="5" frameX="-2" frameY="-3" frameWidth="9" frameHeight="8"/>
        <SubTexture name="b" x="20" y="0" width="6" height="5" rotated="true"/>
    </A>)"));
    auto a = atlas->getByName("a"), b = atlas->getByName("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    // Copied before anything was reached: the copy carries the read values and its own objects.
    auto copy = a->copyTo();
    EXPECT_EQ((std::vector<double>{copy->frame->x, copy->frame->y, copy->frame->width, copy->frame->height}),
              (std::vector<double>{4, 1, 6, 5}));
    EXPECT_EQ((std::vector<double>{copy->offset->x, copy->offset->y, copy->sourceSize->x, copy->sourceSize->y}),
              (std::vector<double>{2, 3, 9, 8}));
    EXPECT_EQ(copy->blitMatrix, a->blitMatrix);
    EXPECT_NE(copy->frame, a->frame);

    // First reached by name: C++ then answers the same object, and each sees the other's writes.
    auto offsetByName = rt::fromDynamic<rt::Ref<FlxPoint>>(a->getFieldByName("offset"));
    ASSERT_NE(offsetByName, nullptr);
    EXPECT_EQ(a->offset, offsetByName);
    EXPECT_EQ(a->offset.ref(), a->offset.ref());
    a->offset->x = 7;
    EXPECT_EQ(offsetByName->x, 7);
    EXPECT_EQ(a->copyTo()->offset->x, 7);  // later copies read the object, not the values read first
    auto uvByName = rt::fromDynamic<rt::Ref<FlxRect>>(a->getFieldByName("uv"));
    ASSERT_NE(uvByName, nullptr);
    EXPECT_EQ(uvByName->x, 4.0 / 64);
    EXPECT_EQ(uvByName->width, 10.0 / 64);  // the right edge, as set_frame stores it

    // A copy of the part refers to the same object; replacing the part leaves the copy's object alone.
    auto heldRegion = b->frame;
    EXPECT_EQ(heldRegion, b->frame);
    EXPECT_EQ(heldRegion->x, 20);
    auto replacement = FlxRect::get(1, 2, 3, 4);
    b->setFieldByName("frame", rt::Dynamic(std::static_pointer_cast<rt::Object>(replacement)), false);
    EXPECT_EQ(b->frame, replacement);
    EXPECT_EQ(heldRegion->x, 20);
    b->sourceSize = nullptr;
    EXPECT_FALSE(b->sourceSize);
    EXPECT_TRUE(b->getFieldByName("sourceSize").isNull());
    EXPECT_EQ(b->offset->y, 0);  // still made on demand after its neighbours changed
}

// More regions than the block was sized for, names of every length and a repeated name.
TEST_F(FrameStorage, LargeAtlasesKeepOrderNamesAndTheFirstRegionOfAName) {
    std::string text = "<A>";
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) {
        names.push_back(std::string(static_cast<size_t>(i % 40 + 1), 'a' + static_cast<char>(i % 26)) + std::to_string(i));
        text += "<SubTexture name=\"" + names.back() + "\" x=\"" + std::to_string(i % 60) + "\" y=\"0\" width=\"1\" height=\"1\"/>";
    }
    text += "<SubTexture name=\"" + names[3] + "\" x=\"63\" y=\"0\" width=\"1\" height=\"1\"/></A>";
    auto atlas = FlxAtlasFrames::fromSparrow(pattern(64, 8), text);
    ASSERT_EQ(atlas->get_numFrames(), 600);
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(atlas->frames[i]->name, names[i]) << i;
        ASSERT_EQ(atlas->getByName(names[i]), atlas->frames[i]) << names[i];
        ASSERT_EQ(atlas->getIndexByName(names[i]), static_cast<rt::Int>(i)) << names[i];
    }
    EXPECT_EQ(atlas->getByName(names[3])->frame->x, 3);
    EXPECT_EQ(atlas->getByName("missing"), nullptr);
    auto byName = atlas->getFieldByName("framesHash");
    ASSERT_TRUE(byName.rec());
    EXPECT_EQ(byName.rec()->fields().size(), 600u);
    EXPECT_EQ(byName.rec()->fields().front().first, names[0]);  // in reading order
}

// Regions may list their attributes in any order, with unread ones between and repeats; the
// first of a repeated attribute counts, as in the node tree.
TEST_F(FrameStorage, SparrowAttributesInAnyOrder) {
    auto atlas = FlxAtlasFrames::fromSparrow(pattern(64, 64), std::string(R"(<A>
        <SubTexture name="a" x="1" y="2" width="3" height="4"/>
        <SubTexture name="b" x="5" y="6" width="7" height="8"/>
        <SubTexture height="9" width="10" y="11" x="12" name="c"/>
        <SubTexture name="d" extra="z" x="13" y="14" x="99" width="15" height="16" frameX="-1" frameY="-2" frameWidth="20" frameHeight="21"/>
        <SubTexture name="e" x="-0" y="1.5" width=" 2" height="0x10" frameX="-0" frameY="2abc" frameWidth="1e1" frameHeight=""/>
        <SubTexture name="a" x="0" y="0" width="1" height="1"/>
    </A>)"));
    for (const auto& region : {testsupport::FrameRegion{"a", 1, 2, 3, 4, 0, 0, 3, 4},
                               {"b", 5, 6, 7, 8, 0, 0, 7, 8},
                               {"c", 12, 11, 10, 9, 0, 0, 10, 9},
                               {"d", 13, 14, 15, 16, 1, 2, 20, 21},
                               {"e", 0, 1.5, 2, 0, 0, -2, 1, 0}})
        testsupport::expectRegion(atlas->getByName(region.name), region);
    EXPECT_EQ(atlas->get_numFrames(), 5);
    // A missing attribute after regions of another order is still named.
    FlxG::bitmap->reset();
    try {
        FlxAtlasFrames::fromSparrow(pattern(8, 8), std::string(R"(<A><SubTexture name="a" x="1" y="2" width="3" height="4"/>
            <SubTexture name="b" y="2" width="3" height="4"/></A>)"));
        FAIL() << "a region without x was read";
    } catch (const rt::Failure& failure) {
        EXPECT_NE(failure.message().find("Element \"SubTexture\" is missing attribute \"x\""), std::string::npos) << failure.message();
    }
}

// Frames are built while the text is read; a text found not to be of the plain shape part way
// is read again by the general reader, which alone decides what it gives.
TEST_F(FrameStorage, ATextDeclinedPartWayIsReadOnceByTheGeneralReader) {
    // The entity in the third name sends the text to the general reader after two regions.
    auto atlas = FlxAtlasFrames::fromSparrow(pattern(64, 8), std::string(R"(<A>
        <SubTexture name="a" x="1" y="0" width="2" height="3"/><SubTexture name="b" x="2" y="0" width="2" height="3"/>
        <SubTexture name="c&amp;d" x="3" y="0" width="2" height="3"/><SubTexture name="a" x="9" y="0" width="2" height="3"/></A>)"));
    ASSERT_EQ(atlas->get_numFrames(), 3);
    const char* names[] = {"a", "b", "c&d"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(atlas->frames[i]->name, names[i]);
        EXPECT_EQ(atlas->getByName(names[i]), atlas->frames[i]) << names[i];
        EXPECT_EQ(atlas->frames[i]->frame->x, static_cast<double>(i + 1)) << names[i];
    }
    EXPECT_EQ(atlas->getFieldByName("framesHash").rec()->fields().size(), 3u);

    struct Case {
        const char* text;
        const char* message;  // expected in the failure
        const char* notMessage;
    };
    for (auto c :
         {// Broken after a region without x: the text's own fault is what is reported.
          Case{R"(<A><SubTexture name="a" y="0" width="1" height="1"/><SubTexture name="b"></A>)", "cannot read atlas",
               "missing attribute"},
          // Well formed but not plain after it: the region is refused by the general reader too.
          Case{R"(<A><SubTexture name="a" y="0" width="1" height="1"/><SubTexture name="&amp;"/></A>)", "missing attribute \"x\"", nullptr},
          // Plain throughout: the first region at fault is named, not a later one.
          Case{R"(<A><SubTexture name="a" x="0" width="1" height="1"/><SubTexture name="b" y="0"/></A>)", "missing attribute \"y\"",
               nullptr}}) {
        FlxG::bitmap->reset();
        try {
            FlxAtlasFrames::fromSparrow(pattern(8, 8), std::string(c.text));
            ADD_FAILURE() << c.text;
        } catch (const rt::Failure& failure) {
            EXPECT_NE(failure.message().find(c.message), std::string::npos) << failure.message();
            if (c.notMessage) {
                EXPECT_EQ(failure.message().find(c.notMessage), std::string::npos) << failure.message();
            }
        }
    }
}

TEST(FrameNameTable, KeepsTheFirstFrameOfANameUnlessAssigned) {
    FrameNameTable table;
    auto a = rt::make<FlxFrame>(nullptr), b = rt::make<FlxFrame>(nullptr);
    EXPECT_EQ(table.get("x"), nullptr);
    EXPECT_EQ(table.insert("x", a), a);
    EXPECT_EQ(table.insert("x", b), a);
    EXPECT_EQ(table.insert("", b), b);  // the empty name is a name
    table.assign("x", b);
    EXPECT_EQ(table.get("x"), b);
    std::string renamed = "y";
    table.insert(renamed, a);
    renamed = "z";  // keys are the table's own copies
    EXPECT_EQ(table.get("y"), a);
    EXPECT_FALSE(table.contains("z"));
    std::vector<std::string> order;
    table.forEach([&](std::string_view name, const rt::Ref<FlxFrame>&) { order.emplace_back(name); });
    EXPECT_EQ(order, (std::vector<std::string>{"x", "", "y"}));
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.get("x"), nullptr);
}
