// One composed layout as painted: every drawn member of the loaded tree stamped in draw order
// (texts left out, their pixels belong to the platform's font rendering), compared pixel for
// pixel with a checked-in picture. TUNEVALE_WRITE_GOLDENS=1 writes the picture anew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/FlxGraphic.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIRadioGroup.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngWriter.h"
#include "tests/engine_layout/LayoutSupport.h"

using platform::display::BitmapData;
using zazovu::FlxSprite;

namespace {

std::vector<std::uint8_t> rgba(const BitmapData& bitmap) {
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < bitmap.get_height(); ++y)
        for (int x = 0; x < bitmap.get_width(); ++x) {
            uint32_t argb = bitmap.getPixel32(x, y);
            bytes.insert(bytes.end(), {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)});
        }
    return bytes;
}

void expectGolden(const std::string& name, const rt::Ref<BitmapData>& bitmap) {
    ASSERT_TRUE(bitmap) << name;
    auto path = std::string(TUNEVALE_SOURCE_DIR) + "/tests/engine_layout/golden/" + name + ".png";
    auto actual = rgba(*bitmap);
    if (const char* write = std::getenv("TUNEVALE_WRITE_GOLDENS"); write && std::string(write) == "1") {
        std::string error;
        ASSERT_TRUE(platform::image::writePng(path, bitmap->get_width(), bitmap->get_height(), actual.data(), &error)) << error;
        return;
    }
    auto golden = BitmapData::fromFile(path);
    ASSERT_TRUE(golden) << "missing golden " << path;
    ASSERT_EQ(golden->get_width(), bitmap->get_width()) << name;
    ASSERT_EQ(golden->get_height(), bitmap->get_height()) << name;
    auto expected = rgba(*golden);
    int wrong = 0;
    for (size_t i = 0; i < actual.size(); i += 4)
        if (!std::equal(actual.begin() + i, actual.begin() + i + 4, expected.begin() + i)) ++wrong;
    EXPECT_EQ(wrong, 0) << name << ": pixels differ from " << path;
}

void collect(const rt::Ref<FlxSprite>& sprite, std::vector<rt::Ref<FlxSprite>>& out) {
    if (!sprite || !sprite->visible || !sprite->exists) return;
    if (dynamic_cast<zazovu::text::FlxText*>(sprite.get())) return;
    if (auto group = std::dynamic_pointer_cast<zazovu::group::FlxSpriteGroup>(sprite)) {
        if (auto members = group->get_members())
            for (auto& member : *members) collect(member, out);
        return;
    }
    if (sprite->graphic) out.push_back(sprite);
}

rt::Ref<BitmapData> paint(const rt::Ref<FlxSprite>& root, int width, int height) {
    std::vector<rt::Ref<FlxSprite>> parts;
    collect(root, parts);
    auto canvas = rt::make<FlxSprite>(0, 0);
    canvas->makeGraphic(width, height, 0, true);
    // Drawn where the game draws it: scaled sprites (lines, tile tests) scale about their
    // origin and are moved back by their offset.
    for (auto& part : parts)
        canvas->stamp(part, static_cast<int>(std::trunc(part->x - part->offset->x - root->x)), static_cast<int>(std::trunc(part->y - part->offset->y - root->y)));
    return canvas->graphic ? canvas->graphic->bitmap : nullptr;
}

}  // namespace

TEST(FlxUILayoutGolden, AComposedLayoutAsPainted) {
    layouttest::LayoutGame g;
    auto ui = g.load(R"(<data>
      <definition name="panel" src="raw:zazovu/zazovu-ui/img/chrome.png" slice9="4,4,14,14"/>
      <chrome name="back" use_def="panel" width="240" height="170"/>
      <box name="frame" x="8" y="8" width="100" height="40" thickness="2" color="0xff3060c0"/>
      <sprite name="swatch" x="frame.x+8" y="frame.y+10" width="20" height="20" color="0xffe0a020"/>
      <button name="go" x="120" y="10" width="100" height="24" label="Go"/>
      <checkbox name="tick" x="120" y="44" checked="true" label="Tick"/>
      <bar name="progress" x="8" y="64" width="220" height="12" max="10" value="6" filled_color="0xff20c040" empty_color="0xff404040" border_color="0xff000000"/>
      <line name="rule" x="8" y="84" width="224" thickness="2" color="0xff802020"/>
      <radio_group name="choice" x="8" y="96"><radio name="a" label="A"/><radio name="b" label="B"/></radio_group>
      <num_stepper name="count" x="120" y="96" value="3"/>
      <tile_test name="tiles" x="120" y="130" width="32" height="32" color1="0xff808080" color2="0xffc4c4c4"/>
    </data>)");
    auto choice = std::dynamic_pointer_cast<zazovu::ui::FlxUIRadioGroup>(ui->getAsset("choice"));
    ASSERT_TRUE(choice);
    choice->set_selectedId(std::string("b"));
    expectGolden("composed_240x170", paint(ui, 240, 170));
}
