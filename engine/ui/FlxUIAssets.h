/*
 * Holds nothing but shared strings, which other code passes on as asset names or parses as slices.
 * `FlxUI9SliceSprite`, for one, falls back on the chrome image when it is given no graphic.
 */
#pragma once
// The toolkit's default skin by name: ids of the compiled-in images and layout documents, and
// the 9-slice rectangles of the button and tab images. Set once at start-up, never changed.
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::ui {

// The members are static, so no instance is needed and the whole program shares one copy of each.
// They are not const: an assignment would reach every later reader.
class FlxUIAssets : public rt::Object {
    RT_CLASS(FlxUIAssets)
public:
    static inline std::string IMG_BUTTON = "zazovu/zazovu-ui/img/button.png";
    static inline std::string IMG_BUTTON_ARROW_DOWN = "zazovu/zazovu-ui/img/button_arrow_down.png";
    static inline std::string IMG_BUTTON_ARROW_LEFT = "zazovu/zazovu-ui/img/button_arrow_left.png";
    static inline std::string IMG_BUTTON_ARROW_RIGHT = "zazovu/zazovu-ui/img/button_arrow_right.png";
    static inline std::string IMG_BUTTON_ARROW_UP = "zazovu/zazovu-ui/img/button_arrow_up.png";
    static inline std::string IMG_BUTTON_THIN = "zazovu/zazovu-ui/img/button_thin.png";
    static inline std::string IMG_BUTTON_TOGGLE = "zazovu/zazovu-ui/img/button_toggle.png";
    static inline std::string IMG_CHECK_MARK = "zazovu/zazovu-ui/img/check_mark.png";
    static inline std::string IMG_CHECK_BOX = "zazovu/zazovu-ui/img/check_box.png";
    // The name also becomes the front part of the section and painting keys, so changing it starts
    // new cache entries.
    static inline std::string IMG_CHROME = "zazovu/zazovu-ui/img/chrome.png";
    static inline std::string IMG_CHROME_LIGHT = "zazovu/zazovu-ui/img/chrome_light.png";
    static inline std::string IMG_CHROME_FLAT = "zazovu/zazovu-ui/img/chrome_flat.png";
    static inline std::string IMG_CHROME_INSET = "zazovu/zazovu-ui/img/chrome_inset.png";
    static inline std::string IMG_RADIO = "zazovu/zazovu-ui/img/radio.png";
    static inline std::string IMG_RADIO_DOT = "zazovu/zazovu-ui/img/radio_dot.png";
    static inline std::string IMG_TAB = "zazovu/zazovu-ui/img/tab.png";
    static inline std::string IMG_TAB_BACK = "zazovu/zazovu-ui/img/tab_back.png";
    static inline std::string IMG_BOX = "zazovu/zazovu-ui/img/box.png";
    static inline std::string IMG_DROPDOWN = "zazovu/zazovu-ui/img/dropdown_mark.png";
    static inline std::string IMG_PLUS = "zazovu/zazovu-ui/img/plus_mark.png";
    static inline std::string IMG_MINUS = "zazovu/zazovu-ui/img/minus_mark.png";
    static inline std::string IMG_HILIGHT = "zazovu/zazovu-ui/img/hilight.png";
    static inline std::string IMG_INVIS = "zazovu/zazovu-ui/img/invis.png";
    static inline std::string IMG_SWATCH = "zazovu/zazovu-ui/img/swatch.png";
    static inline std::string IMG_TOOLTIP_ARROW = "zazovu/zazovu-ui/img/tooltip_arrow.png";
    static inline std::string IMG_FINGER_SMALL = "zazovu/zazovu-ui/img/finger_small.png";
    static inline std::string IMG_FINGER_BIG = "zazovu/zazovu-ui/img/finger_big.png";

    // Slices are written "x1,y1,x2,y2", the inner corners of the cut in source pixels, a form
    // `getRectIntsFromString` can read. Here the corners are 6 by 6 and the middle runs from 6 to
    // 11, so 5 by 5 pixels are stretched or tiled.
    static inline std::string SLICE9_BUTTON = "6,6,11,11";
    // Borders of only 2 pixels leave a middle of 13 by 13.
    static inline std::string SLICE9_BUTTON_THIN = "2,2,15,15";
    static inline std::string SLICE9_BUTTON_TOGGLE = "6,6,11,11";
    static inline std::string SLICE9_TAB = "6,6,11,11";

    // Unlike the image names, these carry no file ending.
    static inline std::string XML_DEFAULTS_ID = "zazovu/zazovu-ui/xml/defaults";
    static inline std::string XML_DEFAULT_POPUP_ID = "zazovu/zazovu-ui/xml/default_popup";
    static inline std::string XML_DEFAULT_LOADING_SCREEN_ID = "zazovu/zazovu-ui/xml/default_loading_screen";
};

}  // namespace zazovu::ui
