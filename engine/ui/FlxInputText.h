#pragma once
// The single-line (or word-wrapped) editable text field: a text sprite that takes the stage's
// key-down events while it has the focus, with a blinking caret, forced case, character filters,
// a typing limit and a password display. Every edit is reported to one callback with an action
// word. There is no selection: the caret is the only editing point. Characters are code points.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/FlxText.h"

namespace platform::events {
class Event;
}
namespace platform::geom {
class Rectangle;
}
namespace rt {
class Regex;
}
namespace zazovu::math {
class FlxRect;
}
namespace zazovu::util {
class FlxTimer;
}

namespace zazovu::ui {

class FlxInputText : public text::FlxText {
    RT_CLASS(FlxInputText)
public:
    using Callback = std::function<void(const std::string& text, const std::string& action)>;

    static inline rt::Int NO_FILTER = 0;
    static inline rt::Int ONLY_ALPHA = 1;
    static inline rt::Int ONLY_NUMERIC = 2;
    static inline rt::Int ONLY_ALPHANUMERIC = 3;
    static inline rt::Int CUSTOM_FILTER = 4;
    static inline rt::Int ALL_CASES = 0;
    static inline rt::Int UPPER_CASE = 1;
    static inline rt::Int LOWER_CASE = 2;
    static inline std::string BACKSPACE_ACTION = "backspace";
    static inline std::string DELETE_ACTION = "delete";
    static inline std::string ENTER_ACTION = "enter";
    static inline std::string INPUT_ACTION = "input";

    rt::Ref<rt::Regex> customFilterPattern;
    Callback callback;
    bool background = false;
    rt::Int caretColor = static_cast<rt::Int>(0xFF000000u);
    rt::Int caretWidth = 1;
    rt::Ref<rt::Array> params;
    bool hasFocus = false;
    rt::Int caretIndex = 0;
    std::function<void()> focusGained;
    std::function<void()> focusLost;
    rt::Int forceCase = 0;
    rt::Int maxLength = 0;
    rt::Int lines = 1;
    rt::Int filterMode = 0;
    rt::Int fieldBorderColor = static_cast<rt::Int>(0xFF000000u);
    rt::Int fieldBorderThickness = 1;
    rt::Int backgroundColor = static_cast<rt::Int>(0xFFFFFFFFu);
    rt::Ref<FlxSprite> backgroundSprite;
    rt::Ref<util::FlxTimer> _caretTimer;
    rt::Ref<FlxSprite> caret;
    rt::Ref<FlxSprite> fieldBorderSprite;
    std::vector<rt::Ref<math::FlxRect>> _charBoundaries;
    rt::Int lastScroll = 0;

    void construct(rt::Float x = 0, rt::Float y = 0, rt::Int width = 150, const std::optional<std::string>& text = std::nullopt,
                   rt::Int size = 8, rt::Int textColor = static_cast<rt::Int>(0xFF000000u),
                   rt::Int backgroundColor = static_cast<rt::Int>(0xFFFFFFFFu), bool embeddedFont = true);

    // ---- editing ---------------------------------------------------------------------------
    void onKeyDown(const rt::Ref<platform::events::Event>& event);
    // Calls `callback` with the current text and the action word.
    virtual void onChange(const std::string& action);
    // forceCase, then filterMode. Fails on an unknown filter mode.
    std::string filter(const std::string& text);
    // The insert before code point `index`, clamped to the text.
    std::string insertSubstring(const std::string& text, const std::string& insert, rt::Int index);
    // The character index under the mouse.
    rt::Int getCaretIndex();
    rt::Int getCharIndexAtPoint(rt::Float x, rt::Float y);
    // A copy of character `index`'s box (the last box past the end); null without boxes or
    // for a negative index.
    rt::Ref<platform::geom::Rectangle> getCharBoundaries(rt::Int index);
    void prepareCharBoundaries(rt::Int count);
    void onSetTextCheck();
    void toggleCaret(const rt::Ref<util::FlxTimer>& timer);
    std::string getAlignStr();

    // ---- setters ---------------------------------------------------------------------------
    const std::string& set_text(const std::string& value) override;
    rt::Int set_size(rt::Int value) override;
    rt::Ref<rt::Regex> set_customFilterPattern(const rt::Ref<rt::Regex>& pattern);
    rt::Int set_caretColor(rt::Int value);
    rt::Int set_caretWidth(rt::Int value);
    // One {name: "value", value: text} record at the end of the list, kept up to date with
    // the text.
    virtual rt::Ref<rt::Array> set_params(const rt::Ref<rt::Array>& value);
    bool get_passwordMode();
    bool set_passwordMode(bool value);
    bool set_hasFocus(bool value);
    rt::Int set_caretIndex(rt::Int value);
    rt::Int set_forceCase(rt::Int value);
    // 0 means no limit and keeps the text.
    rt::Int set_maxLength(rt::Int value);
    rt::Int set_lines(rt::Int value);
    rt::Int set_filterMode(rt::Int value);
    rt::Int set_fieldBorderColor(rt::Int value);
    rt::Int set_fieldBorderThickness(rt::Int value);
    rt::Int set_backgroundColor(rt::Int value);

    // ---- drawing (FlxInputTextDraw.cpp) ---------------------------------------------------
    void calcFrame(bool runOnCpp = false) override;
    void draw() override;
    void drawSprite(const rt::Ref<FlxSprite>& sprite);
    rt::Float set_x(rt::Float value) override;
    rt::Float set_y(rt::Float value) override;

    void update(rt::Float elapsed) override;
    void destroy() override;

private:
    // The text's length in code points.
    rt::Int textLength() const;
    void refreshValueParam();
    // Character `index`'s box itself, as getCharBoundaries chooses it; read by the caret each
    // frame, so no copy is made.
    const math::FlxRect* charBox(rt::Int index) const;

    rt::Ref<rt::Record> valueRecord_;
    // The caret picture's cache key, rebuilt in place each time the caret is drawn anew.
    std::optional<std::string> caretKey_;
};

}  // namespace zazovu::ui
