/*
 * Gives text fields the debugger's common look. createTextField makes a new field and passes it to
 * initTextField, which overwrites the settings of whatever field it gets and returns that same
 * field, so calls can be chained.
 */
#include "engine/system/debug/DebuggerUtil.h"

#include "engine/system/FlxAssets.h"
#include "platform/text/TextFormat.h"

namespace zazovu::system::debug {

rt::Ref<platform::text::TextField> DebuggerUtil::createTextField(double x, double y, std::uint32_t color, rt::Int size) {
    return initTextField(rt::make<platform::text::TextField>(), x, y, color, size);
}

// The field is dereferenced at once, so C++ callers must pass a non-null one.
rt::Ref<platform::text::TextField> DebuggerUtil::initTextField(const rt::Ref<platform::text::TextField>& textField, double x, double y,
                                                               std::uint32_t color, rt::Int size) {
    textField->x = x;
    textField->y = y;
    textField->multiline = false;
    textField->set_wordWrap(false);
    textField->embedFonts = true;
    textField->selectable = false;
    // The colour is split in two: 0x80FF0000 gives the format 0xFF0000 and the field an alpha of
    // 128 / 255, about 0.5.
    textField->set_defaultTextFormat(
        rt::make<platform::text::TextFormat>(FlxAssets::FONT_DEBUGGER, static_cast<double>(size), static_cast<rt::Int>(color & 0xFFFFFF)));
    textField->alpha = static_cast<double>((color >> 24) & 0xFF) / 255.0;
    textField->set_autoSize(platform::text::TextFieldAutoSize::LEFT);
    return textField;
}

}  // namespace zazovu::system::debug

using zazovu::system::debug::DebuggerUtil;

RT_REGISTER(DebuggerUtil, "zazovu.system.debug.DebuggerUtil", rt::Object) {
    RT_STATIC_METHOD(c, createTextField);
    // A missing field answers null.
    c.staticMethod("initTextField", &DebuggerUtil::initTextField,
                   [](const rt::Ref<platform::text::TextField>& field,
                      auto&&... rest) -> decltype(DebuggerUtil::initTextField(field, static_cast<decltype(rest)&&>(rest)...)) {
                       // Only calls made through reflection pass this test; direct calls go
                       // straight to the method.
                       if (!field) return nullptr;
                       return DebuggerUtil::initTextField(field, static_cast<decltype(rest)&&>(rest)...);
                   });
    RT_STATIC_METHOD(c, fixSize);
}
