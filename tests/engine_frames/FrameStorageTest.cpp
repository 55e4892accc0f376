#include <string>
#include <vector>

#include "FramesTestSupport.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FrameNameTable.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "runtime/Failure.h"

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
    kept->destroy();  // harmless again
    EXPECT_EQ(keptSize->x, 5);  // the point a caller kept is still a live object
    keptSize->put();
    // The block's own points and rectangles never enter the pools, where they would pin the block.
    EXPECT_EQ(FlxRect::get_pool()->get_length(), rectsPooled);
    EXPECT_EQ(FlxPoint::get_pool()->get_length(), pointsPooled + 2);  // only the collection's border and the point handed back
    EXPECT_EQ(copy->frame->x, 7);  // the copy has rectangles of its own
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
    struct Case {
        const char* name;
        double x, y, w, h, offsetX, offsetY, sourceW, sourceH;
    };
    for (auto c : {Case{"a", 1, 2, 3, 4, 0, 0, 3, 4}, Case{"b", 5, 6, 7, 8, 0, 0, 7, 8}, Case{"c", 12, 11, 10, 9, 0, 0, 10, 9},
                   Case{"d", 13, 14, 15, 16, 1, 2, 20, 21}, Case{"e", 0, 1.5, 2, 0, 0, -2, 1, 0}}) {
        auto frame = atlas->getByName(c.name);
        ASSERT_TRUE(frame) << c.name;
        EXPECT_EQ(frame->frame->x, c.x) << c.name;
        EXPECT_EQ(frame->frame->y, c.y) << c.name;
        EXPECT_EQ(frame->frame->width, c.w) << c.name;
        EXPECT_EQ(frame->frame->height, c.h) << c.name;
        EXPECT_EQ(frame->offset->x, c.offsetX) << c.name;
        EXPECT_EQ(frame->offset->y, c.offsetY) << c.name;
        EXPECT_EQ(frame->sourceSize->x, c.sourceW) << c.name;
        EXPECT_EQ(frame->sourceSize->y, c.sourceH) << c.name;
    }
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
