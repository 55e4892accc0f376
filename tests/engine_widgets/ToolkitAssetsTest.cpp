/*
 * Resolves the toolkit's built-in image ids to bitmaps and its built-in layout ids to XML, and
 * compares each image's size with the one the widgets are cut for. A wrong size matters because
 * slices and frame sizes are given in source pixels, so a changed picture would be cut in the
 * wrong places. A new default image needs a row in the table to be covered.
 */
#include <gtest/gtest.h>

#include "engine/ui/FlxUIAssets.h"
#include "engine/ui/U.h"
#include "platform/display/BitmapData.h"
#include "tests/engine_widgets/WidgetSupport.h"

using widgettest::WidgetGame;
using zazovu::ui::FlxUIAssets;
using zazovu::ui::U;

TEST(FlxUIAssets, EveryDefaultImageIsCompiledInAtItsSize) {
    WidgetGame g;
    using A = FlxUIAssets;
    struct Case {
        // A reference suffices because the ids are static members that outlive the table.
        const std::string& id;
        int w, h;
    };
    // Button sheets stack frames of 18 by 18: three make 54, and the toggle sheet's six make 108.
    for (auto c : {Case{A::IMG_BUTTON, 18, 54},
                   Case{A::IMG_BUTTON_ARROW_DOWN, 18, 54},
                   Case{A::IMG_BUTTON_ARROW_LEFT, 18, 54},
                   Case{A::IMG_BUTTON_ARROW_RIGHT, 18, 54},
                   Case{A::IMG_BUTTON_ARROW_UP, 18, 54},
                   Case{A::IMG_BUTTON_THIN, 18, 54},
                   Case{A::IMG_BUTTON_TOGGLE, 18, 108},
                   Case{A::IMG_CHECK_MARK, 16, 16},
                   Case{A::IMG_CHECK_BOX, 16, 16},
                   Case{A::IMG_CHROME, 18, 18},
                   Case{A::IMG_CHROME_LIGHT, 18, 18},
                   Case{A::IMG_CHROME_FLAT, 12, 12},
                   Case{A::IMG_CHROME_INSET, 12, 12},
                   Case{A::IMG_RADIO, 11, 11},
                   Case{A::IMG_RADIO_DOT, 11, 11},
                   Case{A::IMG_TAB, 18, 18},
                   Case{A::IMG_TAB_BACK, 18, 18},
                   Case{A::IMG_BOX, 16, 16},
                   Case{A::IMG_DROPDOWN, 10, 6},
                   Case{A::IMG_PLUS, 6, 6},
                   Case{A::IMG_MINUS, 6, 6},
                   Case{A::IMG_HILIGHT, 5, 5},
                   Case{A::IMG_INVIS, 5, 5},
                   Case{A::IMG_SWATCH, 16, 16},
                   Case{A::IMG_TOOLTIP_ARROW, 60, 15},
                   Case{A::IMG_FINGER_SMALL, 16, 16},
                   Case{A::IMG_FINGER_BIG, 32, 32}}) {
        // The lookup goes through the same kind of dynamic value as a layout's asset name, so an
        // id that does not resolve gives null and is named in the message.
        auto bitmap = U::getBmp(rt::Dynamic(c.id));
        ASSERT_TRUE(bitmap) << c.id;
        EXPECT_EQ(bitmap->get_width(), c.w) << c.id;
        EXPECT_EQ(bitmap->get_height(), c.h) << c.id;
    }
    EXPECT_EQ(A::SLICE9_BUTTON_THIN, "2,2,15,15");
    // Layouts are checked for being found and parsed, not for their content. The RAW: prefix is
    // put before the id for this lookup.
    for (auto* id : {&A::XML_DEFAULTS_ID, &A::XML_DEFAULT_POPUP_ID, &A::XML_DEFAULT_LOADING_SCREEN_ID})
        EXPECT_TRUE(U::xml("RAW:" + *id)) << *id;
}
