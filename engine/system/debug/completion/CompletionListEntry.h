#pragma once
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace zazovu::system::debug::completion {

// One row of the completion list: a label on a grey background, lighter when selected.
class CompletionListEntry : public platform::display::Sprite {
    RT_CLASS(CompletionListEntry)
public:
    static constexpr rt::Int WIDTH = 150;
    static constexpr rt::Int HEIGHT = 20;
    static constexpr std::uint32_t COLOR_NORMAL = 0xFF5F5F5F;
    static constexpr std::uint32_t COLOR_HIGHLIGHT = 0xFF6D6D6D;
    static constexpr rt::Int GUTTER = 4;
    // Shared by every row, made with the first.
    static inline rt::Ref<platform::display::BitmapData> normalBitmapData;
    static inline rt::Ref<platform::display::BitmapData> highlightBitmapData;

    bool selected = false;
    rt::Ref<platform::display::Bitmap> background;
    rt::Ref<platform::text::TextField> label;

    void construct();
    // A text wider than the row is cut to the row's width, and the row stops sizing its label
    // to the text for good.
    void setItem(const std::string& item);
    bool set_selected(bool value);
    static void initBitmapDatas();
};

}  // namespace zazovu::system::debug::completion
