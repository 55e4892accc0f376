#pragma once
#include <cstdint>

#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"

namespace zazovu::system::debug {

// The debugger's text fields: one line, not selectable, in the debugger font, sized to the text.
class DebuggerUtil : public rt::Object {
    RT_CLASS(DebuggerUtil)
public:
    // The colour's top byte is the field's alpha.
    static rt::Ref<platform::text::TextField> createTextField(double x = 0, double y = 0, std::uint32_t color = 0xFFFFFFFF,
                                                              rt::Int size = 12);
    static rt::Ref<platform::text::TextField> initTextField(const rt::Ref<platform::text::TextField>& textField, double x = 0, double y = 0,
                                                            std::uint32_t color = 0xFFFFFFFF, rt::Int size = 12);
    static rt::Ref<platform::display::BitmapData> fixSize(const rt::Ref<platform::display::BitmapData>& bitmapData) { return bitmapData; }
};

}  // namespace zazovu::system::debug
