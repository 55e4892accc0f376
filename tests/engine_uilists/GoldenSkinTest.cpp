// The tab menu's and the radio group's default look as painted: every member's current frame
// stamped in draw order (labels are texts and left out), compared pixel for pixel with
// checked-in pictures. TUNEVALE_WRITE_GOLDENS=1 writes the pictures anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/FlxGraphic.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIList.h"
#include "engine/ui/FlxUIRadioGroup.h"
#include "engine/ui/FlxUITabMenu.h"
#include "engine/ui/FlxUITooltip.h"
#include "engine/ui/FlxUITypedButton.h"
#include "platform/display/BitmapData.h"
#include "tests/engine_uilists/ListsSupport.h"
#include "tests/support/DrawnParts.h"
#include "tests/support/GoldenImage.h"

using platform::display::BitmapData;
using zazovu::FlxSprite;

namespace {

// Exact: every channel of every pixel as in the checked-in picture.
void expectGolden(const std::string& name, const rt::Ref<BitmapData>& bitmap) {
    testsupport::expectMatchesGolden(bitmap, name, {.suite = "engine_uilists"});
}

// The parts stamped with (originX, originY) at the canvas's top left corner.
rt::Ref<BitmapData> paintFrom(const rt::Ref<FlxSprite>& widget, double originX, double originY, int width, int height) {
    std::vector<rt::Ref<FlxSprite>> parts;
    testsupport::collectDrawnParts(widget, parts);
    auto canvas = rt::make<FlxSprite>(0, 0);
    canvas->makeGraphic(width, height, 0, true);
    for (auto& part : parts)
        canvas->stamp(part, static_cast<int>(std::trunc(part->x - originX)), static_cast<int>(std::trunc(part->y - originY)));
    return canvas->graphic ? canvas->graphic->bitmap : nullptr;
}

rt::Ref<BitmapData> paint(const rt::Ref<FlxSprite>& widget, int width, int height) {
    return paintFrom(widget, widget->x, widget->y, width, height);
}

rt::Ref<rt::Array> names(std::initializer_list<const char*> list) {
    auto entries = std::make_shared<rt::Array>();
    for (auto name : list)
        entries->push_back(rt::Dynamic::record({{"name", rt::Dynamic(std::string(name))}, {"label", rt::Dynamic(std::string(name))}}));
    return entries;
}

}  // namespace

TEST(DefaultSkins, TabMenuAndRadioGroupAsPainted) {
    liststest::ListsGame g;
    auto menu = rt::make<zazovu::ui::FlxUITabMenu>(nullptr, nullptr, names({"one", "two", "three"}));
    menu->resize(240, 120);
    menu->showTabId("two");
    expectGolden("tab_menu_240x120", paint(menu, 240, static_cast<int>(menu->getBack()->y + menu->getBack()->get_height())));

    auto radios = rt::make<zazovu::ui::FlxUIRadioGroup>(0, 0, std::vector<std::string>{"a", "b", "c"});
    radios->set_selectedIndex(1);
    expectGolden("radio_group_3", paint(radios, 20, 70));
}

TEST(DefaultSkins, CheckBoxAndTooltipAsPainted) {
    liststest::ListsGame g;
    auto box = rt::make<zazovu::ui::FlxUICheckBox>(0, 0, rt::Dynamic(), rt::Dynamic(), "check");
    expectGolden("check_box_unchecked", paint(box, 20, 20));
    box->set_checked(true);
    expectGolden("check_box_checked", paint(box, 20, 20));

    // A tooltip shown for a 40 × 20 object, with its arrow pointing at it.
    auto target = rt::make<zazovu::FlxObject>(100, 100, 40, 20);
    auto tip = rt::make<zazovu::ui::FlxUITooltip>(100, 50);
    tip->show(target, "Title", "Some words of help");
    std::vector<rt::Ref<FlxSprite>> parts;
    testsupport::collectDrawnParts(tip, parts);
    ASSERT_FALSE(parts.empty());
    double left = parts[0]->x, top = parts[0]->y, right = left, bottom = top;
    for (auto& part : parts) {
        left = std::min(left, part->x), top = std::min(top, part->y);
        right = std::max(right, part->x + part->frameWidth), bottom = std::max(bottom, part->y + part->frameHeight);
    }
    expectGolden("tooltip_default", paintFrom(tip, left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)));
}
