// The stepper's and the drop-down menu's default skins as they are put together: every shown
// picture of the widget (texts aside, whose glyphs belong to the text tests) stamped into one
// bitmap at its place, compared pixel for pixel with checked-in pictures.
// TUNEVALE_WRITE_GOLDENS=1 writes the pictures anew.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUI9SliceSprite.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUIDropDownMenu.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUISpriteButton.h"
#include "platform/display/BitmapData.h"
#include "tests/engine_uiinput/InputSupport.h"
#include "tests/support/GoldenImage.h"

using platform::display::BitmapData;
using uiinputtest::InputGame;
using zazovu::FlxSprite;
using zazovu::ui::FlxUIDropDownMenu;
using zazovu::ui::FlxUINumericStepper;

namespace {

// Exact: every channel of every pixel as in the checked-in picture.
void expectGolden(const std::string& name, const rt::Ref<BitmapData>& bitmap) {
    testsupport::expectMatchesGolden(bitmap, name, {.suite = "engine_uiinput"});
}

// A transparent canvas of w × h onto which sprites are stamped where they are drawn, relative
// to (originX, originY).
struct Canvas {
    rt::Ref<FlxSprite> sprite;
    double originX, originY;
    Canvas(int w, int h, double x, double y) : originX(x), originY(y) {
        sprite = rt::make<FlxSprite>();
        sprite->makeGraphic(w, h, 0, true);
    }
    void stamp(const rt::Ref<FlxSprite>& part) {
        if (!part || !part->visible || !part->graphic) return;
        sprite->stamp(part, static_cast<rt::Int>(std::lround(part->x - part->offset->x - originX)),
                      static_cast<rt::Int>(std::lround(part->y - part->offset->y - originY)));
    }
    rt::Ref<BitmapData> bitmap() { return sprite->graphic->bitmap; }
};

}  // namespace

TEST(DefaultSkins, NumericStepperAsPutTogether) {
    InputGame g;
    auto stepper = rt::make<FlxUINumericStepper>(10, 10);
    auto field = rt::cast<zazovu::ui::FlxUIInputText>(stepper->text_field);
    ASSERT_TRUE(field);
    Canvas canvas(64, 24, 8, 8);
    canvas.stamp(field->fieldBorderSprite);
    canvas.stamp(field->backgroundSprite);
    for (auto& button : {stepper->button_plus, stepper->button_minus}) {
        canvas.stamp(button);
        canvas.stamp(button->label);
    }
    expectGolden("stepper_default", canvas.bitmap());
}

TEST(DefaultSkins, DropDownMenuOpenAsPutTogether) {
    InputGame g;
    auto menu = rt::make<FlxUIDropDownMenu>(0, 0, FlxUIDropDownMenu::makeStrIdLabelArray({"a", "b", "c"}, true));
    menu->showList(true);
    // The second entry as the pointer hovers it.
    menu->getBtnByIndex(1)->animation->play("highlight");
    Canvas canvas(120, 80, 0, 0);
    canvas.stamp(menu->dropPanel);
    for (rt::Int i = 0; i < 3; ++i) canvas.stamp(menu->getBtnByIndex(i));
    canvas.stamp(menu->header->background);
    canvas.stamp(menu->header->button);
    canvas.stamp(menu->header->button->label);
    expectGolden("dropdown_open", canvas.bitmap());
}
