// The toolkit's default skins as painted: compared pixel for pixel with checked-in pictures.
// TUNEVALE_WRITE_GOLDENS=1 writes the pictures anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/FlxGraphic.h"
#include "engine/ui/FlxUI9SliceSprite.h"
#include "engine/ui/FlxUITypedButton.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "tests/engine_widgets/WidgetSupport.h"
#include "tests/support/GoldenImage.h"

using platform::display::BitmapData;
using widgettest::WidgetGame;
using zazovu::ui::FlxUI9SliceSprite;
using zazovu::ui::FlxUITypedButton;

namespace {

// Exact: every channel of every pixel as in the checked-in picture.
void expectGolden(const std::string& name, const rt::Ref<BitmapData>& bitmap) {
    testsupport::expectMatchesGolden(bitmap, name, {.suite = "engine_widgets"});
}

// Passing no assets picks the default skin, and the bitmap returned is the whole strip with its
// frames stacked. A toggle strip has six frames, so 60 by 30 gives a picture 180 high. A missing
// graphic becomes null here instead of being dereferenced.
rt::Ref<BitmapData> buttonStrip(bool toggle, rt::Int w, rt::Int h) {
    auto button = rt::make<FlxUITypedButton>();
    button->loadGraphicSlice9(std::nullopt, w, h, std::nullopt, 0, -1, toggle);
    return button->graphic ? button->graphic->bitmap : nullptr;
}

// The four slice numbers are cut positions in the source, not sizes: 4,4,14,14 leaves a middle of
// 10 by 10 pixels.
rt::Ref<BitmapData> chrome(const std::string& image, double w, double h, std::vector<rt::Int> slice, rt::Int tile) {
    auto sprite = rt::make<FlxUI9SliceSprite>(0, 0, rt::Dynamic(image), rt::make<platform::geom::Rectangle>(0, 0, w, h), slice, tile);
    return sprite->graphic ? sprite->graphic->bitmap : nullptr;
}

}  // namespace

TEST(DefaultSkins, ButtonsAndChromeAsPainted) {
    WidgetGame g;
    expectGolden("button_100x24", buttonStrip(false, 100, 24));
    expectGolden("button_toggle_60x30", buttonStrip(true, 60, 30));
    expectGolden("chrome_120x40", chrome("zazovu/zazovu-ui/img/chrome.png", 120, 40, {4, 4, 14, 14}, FlxUI9SliceSprite::TILE_NONE));
    // A single stacked asset must come with its source frame size, here 18 by 18, or the load
    // fails.
    auto thin = rt::make<FlxUITypedButton>();
    thin->loadGraphicSlice9(std::vector<std::string>{"zazovu/zazovu-ui/img/button_thin.png"}, 40, 16,
                            std::vector<FlxUITypedButton::IntList>{std::vector<rt::Int>{2, 2, 15, 15}}, 0, -1, false, 18, 18);
    expectGolden("button_thin_40x16", thin->graphic ? thin->graphic->bitmap : nullptr);
    // The source band from 6 to 11 is 5 pixels. With an 18-pixel source, 50 - 6 - 7 = 37 pixels
    // are tiled across, seven whole tiles and 2 pixels of an eighth, so the picture also pins the
    // clipping.
    expectGolden("tab_tiled_50x36", chrome("zazovu/zazovu-ui/img/tab.png", 50, 36, {6, 6, 11, 11}, FlxUI9SliceSprite::TILE_BOTH));
}
