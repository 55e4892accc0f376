#pragma once
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace zazovu::system::debug::completion {

// The bar at the right of the completion list; its handle shows which part of the list is seen.
class CompletionListScrollBar : public platform::display::Sprite {
    RT_CLASS(CompletionListScrollBar)
public:
    static constexpr std::uint32_t BG_COLOR = 0xFF444444;
    static constexpr std::uint32_t HANDLE_COLOR = 0xFF222222;

    rt::Ref<platform::display::Bitmap> handle;

    void construct(rt::Int x, rt::Int y, rt::Int width, rt::Int height);
    // Nothing without items: the list is hidden then.
    void updateHandle(rt::Int lower, rt::Int items, rt::Int entries);
};

}  // namespace zazovu::system::debug::completion
