// One composed layout as painted: every drawn member of the loaded tree stamped in draw order
// (texts left out, their pixels belong to the platform's font rendering), compared pixel for
// pixel with a checked-in picture. TUNEVALE_WRITE_GOLDENS=1 writes the picture anew.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/FlxGraphic.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIRadioGroup.h"
#include "platform/display/BitmapData.h"
#include "tests/engine_layout/LayoutSupport.h"
#include "tests/support/DrawnParts.h"
#include "tests/support/GoldenImage.h"

using platform::display::BitmapData;
using zazovu::FlxSprite;

namespace {

void expectGolden(const std::string& name, const rt::Ref<BitmapData>& bitmap) {
    testsupport::expectMatchesGolden(bitmap, name, {.suite = "engine_layout"});
}

rt::Ref<BitmapData> paint(const rt::Ref<FlxSprite>& root, int width, int height) {
    std::vector<rt::Ref<FlxSprite>> parts;
    testsupport::collectDrawnParts(root, parts);
    auto canvas = rt::make<FlxSprite>(0, 0);
    canvas->makeGraphic(width, height, 0, true);
    // Drawn where the game draws it: scaled sprites (lines, tile tests) scale about their
    // origin and are moved back by their offset.
    for (auto& part : parts)
        canvas->stamp(part, static_cast<int>(std::trunc(part->x - part->offset->x - root->x)),
                      static_cast<int>(std::trunc(part->y - part->offset->y - root->y)));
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
