#pragma once
// The input text field as a widget: a name, resizing by its container, and its edits reported
// as widget events ("enter_input_text", "delete_input_text", "input_input_text", each edit of
// the text followed by "change_input_text") after the field's own callback.
#include <optional>
#include <string>

#include "engine/ui/FlxInputText.h"
#include "engine/ui/IFlxUIWidget.h"

namespace zazovu::ui {

class FlxUIInputText : public FlxInputText, public IFlxUIWidget, public IResizable, public IHasParams {
    RT_CLASS(FlxUIInputText)
public:
    static inline std::string CHANGE_EVENT = "change_input_text";
    static inline std::string ENTER_EVENT = "enter_input_text";
    static inline std::string DELETE_EVENT = "delete_input_text";
    static inline std::string INPUT_EVENT = "input_input_text";

    std::optional<std::string> name;
    bool broadcastToFlxUI = true;

    void construct(rt::Float x = 0, rt::Float y = 0, rt::Int width = 150, const std::optional<std::string>& text = std::nullopt,
                   rt::Int size = 8, rt::Int textColor = static_cast<rt::Int>(0xFF000000u),
                   rt::Int backgroundColor = static_cast<rt::Int>(0xFFFFFFFFu), bool embeddedFont = true);

    void resize(double w, double h) override;
    void onChange(const std::string& action) override;

    rt::Ref<rt::Array> get_params() override { return params; }
    rt::Ref<rt::Array> set_params(const rt::Ref<rt::Array>& value) override { return FlxInputText::set_params(value); }
    FlxSprite& widgetSprite() override { return *this; }
    std::optional<std::string> get_name() override { return name; }
    std::optional<std::string> set_name(const std::optional<std::string>& value) override { return name = value; }
    bool get_broadcastToFlxUI() override { return broadcastToFlxUI; }
};

}  // namespace zazovu::ui
