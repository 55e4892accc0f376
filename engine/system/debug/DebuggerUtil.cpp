#include "engine/system/debug/DebuggerUtil.h"

#include "engine/system/FlxAssets.h"
#include "platform/text/TextFormat.h"

namespace zazovu::system::debug {

rt::Ref<platform::text::TextField> DebuggerUtil::createTextField(double x, double y, std::uint32_t color, rt::Int size) {
    return initTextField(rt::make<platform::text::TextField>(), x, y, color, size);
}

rt::Ref<platform::text::TextField> DebuggerUtil::initTextField(const rt::Ref<platform::text::TextField>& textField, double x, double y,
                                                               std::uint32_t color, rt::Int size) {
    textField->x = x;
    textField->y = y;
    textField->multiline = false;
    textField->set_wordWrap(false);
    textField->embedFonts = true;
    textField->selectable = false;
    textField->set_defaultTextFormat(rt::make<platform::text::TextFormat>(FlxAssets::FONT_DEBUGGER, static_cast<double>(size), static_cast<rt::Int>(color & 0xFFFFFF)));
    textField->alpha = static_cast<double>((color >> 24) & 0xFF) / 255.0;
    textField->set_autoSize(platform::text::TextFieldAutoSize::LEFT);
    return textField;
}

}  // namespace zazovu::system::debug

using zazovu::system::debug::DebuggerUtil;

namespace {
double numberAt(const std::vector<rt::Dynamic>& a, size_t i, double otherwise) { return i < a.size() && !a[i].isNull() ? a[i].asFloat() : otherwise; }
}  // namespace

RT_REGISTER(DebuggerUtil, "zazovu.system.debug.DebuggerUtil", rt::Object) {
    c.staticFunction("createTextField", [](const std::vector<rt::Dynamic>& a) {
        return rt::toDynamic(DebuggerUtil::createTextField(numberAt(a, 0, 0), numberAt(a, 1, 0), static_cast<std::uint32_t>(numberAt(a, 2, 0xFFFFFFFF)),
                                                           static_cast<rt::Int>(numberAt(a, 3, 12))));
    });
    c.staticFunction("initTextField", [](const std::vector<rt::Dynamic>& a) {
        auto field = a.empty() ? nullptr : a[0].as<platform::text::TextField>();
        if (!field) return rt::Dynamic();
        return rt::toDynamic(DebuggerUtil::initTextField(field, numberAt(a, 1, 0), numberAt(a, 2, 0), static_cast<std::uint32_t>(numberAt(a, 3, 0xFFFFFFFF)),
                                                         static_cast<rt::Int>(numberAt(a, 4, 12))));
    });
    RT_STATIC_METHOD(c, fixSize);
}
