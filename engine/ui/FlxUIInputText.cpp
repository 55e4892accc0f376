/*
 * Passes edits that the base field has already handled on to FlxUI as widget events, unless
 * broadcastToFlxUI is off, and fits the field to the size its container gives it.
 */
#include "engine/ui/FlxUIInputText.h"

#include "engine/ui/FlxUI.h"

namespace zazovu::ui {

void FlxUIInputText::construct(rt::Float x, rt::Float y, rt::Int width, const std::optional<std::string>& text, rt::Int size,
                               rt::Int textColor, rt::Int backgroundColor, bool embeddedFont) {
    broadcastToFlxUI = true;
    FlxInputText::construct(x, y, width, text, size, textColor, backgroundColor, embeddedFont);
}

void FlxUIInputText::resize(double w, double h) {
    set_width(w);
    set_height(h);
    calcFrame();
}

// A delete or typed input sends its own event first and CHANGE_EVENT second, so a listener that
// only needs the new text can wait for the second. Enter sends ENTER_EVENT alone, and other
// actions send nothing.
void FlxUIInputText::onChange(const std::string& action) {
    FlxInputText::onChange(action);
    if (!broadcastToFlxUI) return;
    auto send = [this](const std::string& name) { FlxUI::event(name, rt::Dynamic(self<FlxUIInputText>()), rt::Dynamic(text), params); };
    if (action == ENTER_ACTION) {
        send(ENTER_EVENT);
    } else if (action == DELETE_ACTION || action == BACKSPACE_ACTION) {
        send(DELETE_EVENT);
        send(CHANGE_EVENT);
    } else if (action == INPUT_ACTION) {
        send(INPUT_EVENT);
        send(CHANGE_EVENT);
    }
}

}  // namespace zazovu::ui

using zazovu::ui::FlxUIInputText;

RT_REGISTER(zazovu::ui::FlxUIInputText, "zazovu.ui.FlxUIInputText", zazovu::ui::FlxInputText) {
    RT_STATIC(c, CHANGE_EVENT);
    RT_STATIC(c, ENTER_EVENT);
    RT_STATIC(c, DELETE_EVENT);
    RT_STATIC(c, INPUT_EVENT);
    RT_FIELD(c, name);
    RT_FIELD(c, broadcastToFlxUI);
    RT_METHOD(c, resize);
}
