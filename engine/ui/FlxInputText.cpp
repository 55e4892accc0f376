/*
 * Turns key presses and mouse clicks into edits of a text, with a blinking caret, filters and a
 * length limit. A typed character passes through filter and insertSubstring into set_text, which
 * measures a box for each character, scrolls the caret's character into view and redraws; the
 * callback hears of it last. The caret's place and the hit test of a click both read those boxes,
 * so they are right only after set_text has run. Positions count characters, not bytes.
 */
#include "engine/ui/FlxInputText.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxTimer.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/Failure.h"
#include "runtime/Regex.h"
#include "runtime/Text.h"
#include "runtime/Utf8.h"

namespace zazovu::ui {

using platform::events::Event;
using platform::events::EventListener;
using platform::events::KeyboardEvent;

namespace {

// Compared with keyCode, which tells the key; the character it types comes separately in charCode.
enum Key : rt::Int {
    KEY_BACKSPACE = 8,
    KEY_ENTER = 13,
    KEY_SHIFT = 16,
    KEY_CONTROL = 17,
    KEY_ESCAPE = 27,
    KEY_END = 35,
    KEY_HOME = 36,
    KEY_LEFT = 37,
    KEY_RIGHT = 39,
    KEY_DELETE = 46,
    KEY_BACKSLASH = 220,
};

// The "g" flag makes the expression remove every match and not just the first.
std::string replaceAll(const std::string& text, const std::string& pattern) {
    auto regex = rt::make<rt::Regex>(pattern, "g");
    return regex->replace(text, "");
}

}  // namespace

void FlxInputText::construct(rt::Float x, rt::Float y, rt::Int width, const std::optional<std::string>& textArg, rt::Int size,
                             rt::Int textColor, rt::Int backgroundColorArg, bool embeddedFont) {
    // These are set before the base construct, so that any override it reaches finds them filled
    // in.
    maxLength = 0;
    forceCase = ALL_CASES;
    filterMode = NO_FILTER;
    caretIndex = 0;
    caretWidth = 1;
    fieldBorderThickness = 1;
    fieldBorderColor = static_cast<rt::Int>(0xFF000000u);
    backgroundColor = static_cast<rt::Int>(0xFFFFFFFFu);
    hasFocus = false;
    background = false;
    text::FlxText::construct(x, y, width, textArg, size, embeddedFont);

    set_backgroundColor(backgroundColorArg);
    // Colour 0 stands for no background, and then neither the background nor the border sprite is
    // made below.
    if (backgroundColorArg != 0) background = true;
    set_color(textColor);
    set_caretColor(textColor);

    caret = rt::make<FlxSprite>(0, 0);
    // The caret is two pixels taller than the font size: 10 for size 8.
    caret->makeGraphic(caretWidth, static_cast<rt::Int>(std::trunc(size + 2.0)));
    _caretTimer = rt::make<util::FlxTimer>();

    // Needs the caret made above; without one, only the index would be stored.
    set_caretIndex(0);
    set_hasFocus(false);
    if (background) {
        fieldBorderSprite = rt::make<FlxSprite>(x, y);
        backgroundSprite = rt::make<FlxSprite>(x, y);
    }
    set_lines(1);

    if (auto stage = FlxG::get_stage())
        stage->addEventListener(KeyboardEvent::KEY_DOWN, EventListener::bindWeak(self<FlxInputText>(), &FlxInputText::onKeyDown));

    // Run again through this class's set_text, now that the caret and the listener exist, so the
    // boxes match the text. A null text becomes an empty one.
    set_text(textArg.value_or(std::string()));
    calcFrame();
}

// Counts characters, not bytes: "é" is one character in two bytes. The caret index, the boxes and
// maxLength all use this unit.
rt::Int FlxInputText::textLength() const { return static_cast<rt::Int>(rt::utf8::length(text)); }

// ---- text and boxes ----------------------------------------------------------------------

const std::string& FlxInputText::set_text(const std::string& value) {
    // Read before the field is emptied and refilled below, which can move the scroll;
    // onSetTextCheck starts from this value.
    if (textField) lastScroll = textField->get_scrollH();
    text::FlxText::set_text(value);
    // Before the field exists there is nothing to measure, so only the text is stored.
    if (!textField) return text;

    refreshValueParam();
    rt::Int n = textLength();
    prepareCharBoundaries(n);
    textField->set_text("");
    double lastW = 0, h = 0;
    // Each character is measured as the field grows by it, read from the text in place.
    size_t at = 0;
    for (rt::Int i = 0; i < n; ++i) {
        // decode moves `at` on to the next character.
        textField->appendText(rt::utf8::encode(rt::utf8::decode(text, at)));
        double w = textField->get_textWidth();
        if (i == 0) h = textField->get_textHeight();
        // A character's width is what it adds to the line. If the width grows from 0 to 7 to 12,
        // the boxes start at 2 and 9 and are 7 and 5 wide; the 2 is the text field's inner margin.
        // The first character's height serves for all.
        _charBoundaries[static_cast<size_t>(i)]->assign(lastW + 2, 2, w - lastW, h);
        lastW = w;
    }
    textField->set_text(text);
    onSetTextCheck();
    return text;
}

// Leaves exactly `count` boxes. They come from a pool, so surplus ones are handed back with put
// before they leave the list, and new ones are blank until set_text fills them.
void FlxInputText::prepareCharBoundaries(rt::Int count) {
    size_t n = static_cast<size_t>(std::max<rt::Int>(count, 0));
    while (_charBoundaries.size() > n) {
        _charBoundaries.back()->put();
        _charBoundaries.pop_back();
    }
    while (_charBoundaries.size() < n) _charBoundaries.push_back(math::FlxRect::get(0, 0, 0, 0));
}

// An index past the end gives the last box: with three characters, 5 gives the box of index 2. A
// negative index or an empty text gives null.
const math::FlxRect* FlxInputText::charBox(rt::Int index) const {
    if (_charBoundaries.empty() || index < 0) return nullptr;
    return _charBoundaries[std::min(static_cast<size_t>(index), _charBoundaries.size() - 1)].get();
}

rt::Ref<platform::geom::Rectangle> FlxInputText::getCharBoundaries(rt::Int index) {
    const math::FlxRect* box = charBox(index);
    if (!box) return nullptr;
    // The caller gets a copy, as the boxes themselves are pooled and change with the next text.
    return rt::make<platform::geom::Rectangle>(box->x, box->y, box->width, box->height);
}

// Scrolls just far enough to show the character at the caret, starting from the scroll saved by
// set_text. A caret index of -1 stands for the last character.
void FlxInputText::onSetTextCheck() {
    if (!textField) return;
    const math::FlxRect* box = charBox(caretIndex == -1 ? textLength() - 1 : caretIndex);
    if (!box) return;
    double W = textField->get_width();
    double right = box->x + box->width, left = box->x;
    rt::Int scroll = lastScroll;
    if (right > lastScroll + W - 2)
        scroll = static_cast<rt::Int>(-std::trunc((W - 2) - right));
    else if (left < lastScroll)
        scroll = static_cast<rt::Int>(std::trunc(left)) - 2;
    textField->set_scrollH(scroll);
    calcFrame();
}

std::string FlxInputText::getAlignStr() {
    if (_defaultFormat && _defaultFormat->align) return get_alignment();
    return "left";
}

// Stores the index and moves the caret sprite to the left edge of that character, or behind the
// last one. The boxes know nothing of alignment, scroll or the field's position, so all three are
// added here.
rt::Int FlxInputText::set_caretIndex(rt::Int value) {
    double offx = 0, W = 0, T = 0, S = 0;
    if (textField) {
        W = textField->get_width();
        T = textField->get_textWidth();
        S = textField->get_scrollH();
    }
    std::string align = getAlignStr();
    if (align == "center") {
        // The free space is split in half: a field 102 wide with 60 of text shifts by 20.
        offx = ((W - 2) - T) * 0.5 + S * 0.5;
        if (offx <= 1) offx = 0;
    } else if (align == "right") {
        offx = std::max(0.0, W - 2 - T - 2);
    }
    rt::Int length = textLength();
    caretIndex = value;
    // With five characters, 6 is kept and drawn at the end, while 7 becomes -1, which leaves the
    // caret sprite where it is.
    if (caretIndex > length + 1) caretIndex = -1;
    if (!caret) return caretIndex;
    if (caretIndex != -1) {
        double cx = caret->x, cy = caret->y;
        if (caretIndex < length) {
            if (const math::FlxRect* box = charBox(caretIndex)) {
                cx = box->x + offx + x;
                cy = box->y + y;
            }
        } else if (const math::FlxRect* box = charBox(caretIndex - 1)) {
            // Behind the last character there is no box, so the right edge of the one before is
            // used.
            cx = box->x + box->width + offx + x;
            cy = box->y + y;
        } else if (length == 0) {
            // In an empty text the caret stands where the first character's box would begin, at
            // the same margin of 2 that set_text uses.
            cx = x + offx + 2;
            cy = y + 2;
        }
        // The boxes are measured from the start of the text, so the part scrolled away is taken
        // off.
        cx -= S;
        // On a single line the caret is held inside the right edge of the field.
        if (lines == 1 && cx + caret->get_width() > x + get_width()) cx = x + get_width() - 2;
        caret->set_x(cx);
        caret->set_y(cy);
    }
    return caretIndex;
}

// The way back from set_caretIndex: a point relative to the field becomes an index. Only the
// horizontal coordinate counts.
rt::Int FlxInputText::getCharIndexAtPoint(rt::Float px, rt::Float) {
    if (!textField) return 0;
    double width = textField->get_width(), textWidth = textField->get_textWidth();
    // Brings the point into the coordinates of the boxes, which include the scrolled part and the
    // margin.
    px += textField->get_scrollH() + 2;
    // Alignment shifts the text only while it fits the field; the shift is undone here. In a field
    // 100 wide with 60 of text, a centred click at 50 becomes 52, then 32, the middle of the text.
    if (!_charBoundaries.empty() && textWidth <= width) {
        std::string align = getAlignStr();
        if (align == "center")
            px = px - width * 0.5 + textWidth * 0.5;
        else if (align == "right")
            px = px - width + textWidth;
    }
    for (size_t i = 0; i < _charBoundaries.size(); ++i) {
        const auto& box = _charBoundaries[i];
        // Both edges belong to a box, so a point on the border between two goes to the left one.
        if (box->x <= px && px <= box->x + box->width) return static_cast<rt::Int>(i);
    }
    // A point right of the text means the place behind the last character; anything else without a
    // box means the start.
    if (!_charBoundaries.empty() && px > textWidth) return static_cast<rt::Int>(_charBoundaries.size());
    return 0;
}

rt::Int FlxInputText::getCaretIndex() {
    if (!FlxG::mouse) return 0;
    return getCharIndexAtPoint(FlxG::mouse->x - x, FlxG::mouse->y - y);
}

std::string FlxInputText::insertSubstring(const std::string& original, const std::string& insert, rt::Int index) {
    // The index counts characters and must become a byte offset, or a cut could split a character:
    // in "aéb", index 2 is byte 3. A negative index inserts at the start.
    size_t at = rt::utf8::byteOffset(original, static_cast<size_t>(std::max<rt::Int>(index, 0)));
    return original.substr(0, at) + insert + original.substr(at);
}

// ---- keys and filters --------------------------------------------------------------------

void FlxInputText::onKeyDown(const rt::Ref<Event>& event) {
    auto key = rt::cast<KeyboardEvent>(event);
    // The stage reports keys to each listening field, so only the one with focus may act.
    if (!key || !hasFocus) return;
    rt::Int code = key->keyCode;
    rt::Int length = textLength();
    switch (code) {
        case KEY_SHIFT:
        case KEY_CONTROL:
        case KEY_BACKSLASH:
        case KEY_ESCAPE:
            return;
        case KEY_LEFT:
            if (caretIndex > 0) {
                set_caretIndex(caretIndex - 1);
                // The text is unchanged; setting it again makes onSetTextCheck scroll to the new
                // caret index.
                set_text(text);
            }
            return;
        case KEY_RIGHT:
            if (caretIndex < length) {
                set_caretIndex(caretIndex + 1);
                set_text(text);
            }
            return;
        case KEY_END:
            set_caretIndex(length);
            set_text(text);
            return;
        case KEY_HOME:
            set_caretIndex(0);
            set_text(text);
            return;
        case KEY_BACKSPACE:
            if (caretIndex > 0) {
                // The caret steps back first, so it then points at the character to remove: in
                // "abcd" with the caret at 3, index 2 goes and "abd" is left.
                set_caretIndex(caretIndex - 1);
                size_t at = static_cast<size_t>(caretIndex);
                set_text(rt::utf8::substr(text, 0, at) + rt::utf8::substr(text, at + 1));
                onChange(BACKSPACE_ACTION);
            }
            return;
        case KEY_DELETE:
            if (length > 0 && caretIndex < length) {
                size_t at = static_cast<size_t>(std::max<rt::Int>(caretIndex, 0));
                // Removes the character after the caret, whose index stays: "abcd" with the caret
                // at 1 becomes "acd".
                set_text(rt::utf8::substr(text, 0, at) + rt::utf8::substr(text, at + 1));
                onChange(DELETE_ACTION);
            }
            return;
        case KEY_ENTER:
            // Enter is only reported to the callback; no line break goes into the text.
            onChange(ENTER_ACTION);
            return;
        default:
            break;
    }
    // Keys that type no character, such as the function keys, end here.
    if (key->charCode == 0) return;
    std::string typed = filter(rt::utf8::encode(static_cast<char32_t>(key->charCode)));
    if (typed.empty()) return;
    // The limit counts the characters the text may hold, so a text of maxLength characters
    // can be typed in full.
    if (maxLength != 0 && length + static_cast<rt::Int>(rt::utf8::length(typed)) > maxLength) return;
    // The text goes first, so that the new character has its box when the caret moves behind it.
    // The callback comes last and finds both up to date.
    set_text(insertSubstring(text, typed, caretIndex));
    set_caretIndex(caretIndex + 1);
    onChange(INPUT_ACTION);
}

void FlxInputText::onChange(const std::string& action) {
    if (!callback) return;
    auto run = callback;  // the callback may replace itself or destroy the field
    run(text, action);
}

// The case is changed before the filter runs, so a custom pattern sees the changed letters: with
// UPPER_CASE, a pattern for a-z finds nothing to remove. The built-in filters keep only ASCII
// letters and digits, so "é" is dropped by them.
std::string FlxInputText::filter(const std::string& value) {
    std::string result = value;
    if (forceCase == UPPER_CASE)
        rt::text::upperCaseInPlace(result);
    else if (forceCase == LOWER_CASE)
        rt::text::lowerCaseInPlace(result);
    if (filterMode == NO_FILTER) return result;
    if (filterMode == ONLY_ALPHA) return replaceAll(result, "[^a-zA-Z]*");
    if (filterMode == ONLY_NUMERIC) return replaceAll(result, "[^0-9]*");
    if (filterMode == ONLY_ALPHANUMERIC) return replaceAll(result, "[^a-zA-Z0-9]*");
    if (filterMode == CUSTOM_FILTER) {
        // Without a pattern there is nothing to remove.
        if (!customFilterPattern) return result;
        return customFilterPattern->replace(result, "");
    }
    rt::fail("FlxInputText: Unknown filterMode (" + std::to_string(filterMode) + ")");
}

rt::Ref<rt::Regex> FlxInputText::set_customFilterPattern(const rt::Ref<rt::Regex>& pattern) {
    customFilterPattern = pattern;
    // Giving a pattern also switches the mode, and this must come before the call of filter, which
    // reads it.
    filterMode = CUSTOM_FILTER;
    set_text(filter(text));
    return customFilterPattern;
}

rt::Int FlxInputText::set_filterMode(rt::Int value) {
    filterMode = value;
    // The new mode also applies to text already in the field. The callback is not told, as it
    // hears only of edits by key.
    set_text(filter(text));
    return filterMode;
}

// Changes the letters already there as well; going back to ALL_CASES does not bring their former
// case back.
rt::Int FlxInputText::set_forceCase(rt::Int value) {
    forceCase = value;
    set_text(filter(text));
    return forceCase;
}

rt::Int FlxInputText::set_maxLength(rt::Int value) {
    maxLength = value;
    // 0 stands for no limit, so it keeps the text.
    if (value > 0 && textLength() > value) set_text(rt::utf8::substr(text, 0, static_cast<size_t>(value)));
    return maxLength;
}

// ---- focus, lines, password, params --------------------------------------------------------

bool FlxInputText::set_hasFocus(bool value) {
    bool before = hasFocus;
    if (value) {
        // Focus given again changes nothing, so a click inside a focused field keeps the caret
        // where the click put it.
        if (!hasFocus) {
            if (_caretTimer) _caretTimer->cancel();
            // The field owns the timer and the timer owns its callback, so a strong reference in
            // there would keep the field alive for as long as the timer holds it.
            rt::WeakRef<FlxInputText> weak = self<FlxInputText>();
            _caretTimer = rt::make<util::FlxTimer>();
            // Half a second per blink; a loop count of 0 repeats until the timer is cancelled.
            _caretTimer->start(
                0.5,
                [weak](const rt::Ref<util::FlxTimer>& timer) {
                    if (auto field = weak.lock()) field->toggleCaret(timer);
                },
                0);
            if (caret) caret->set_visible(true);
            // Gaining focus puts the caret behind the last character.
            set_caretIndex(textLength());
        }
    } else {
        if (caret) caret->set_visible(false);
        // Without this the next blink would show the caret again in a field that has lost focus.
        if (_caretTimer) _caretTimer->cancel();
    }
    if (value != before) calcFrame();
    hasFocus = value;
    return hasFocus;
}

void FlxInputText::toggleCaret(const rt::Ref<util::FlxTimer>&) {
    if (caret) caret->set_visible(!caret->visible);
}

// 0 is refused and leaves the present number. More than one line turns on wrapping and line breaks
// together.
rt::Int FlxInputText::set_lines(rt::Int value) {
    if (value == 0) return 0;
    if (textField) {
        textField->set_wordWrap(value > 1);
        textField->multiline = value > 1;
    }
    lines = value;
    calcFrame();
    return lines;
}

bool FlxInputText::get_passwordMode() { return textField && textField->get_displayAsPassword(); }

bool FlxInputText::set_passwordMode(bool value) {
    if (textField) textField->set_displayAsPassword(value);
    // The field shows other characters now, so its picture is out of date.
    _regen = true;
    calcFrame();
    return value;
}

// The list is kept, not copied, so the record for the text is added to the caller's own list. Null
// gives a new list that holds just this record.
rt::Ref<rt::Array> FlxInputText::set_params(const rt::Ref<rt::Array>& value) {
    params = value ? value : std::make_shared<rt::Array>();
    // One record for the text, following every later change of it: a list given again loses
    // the record it was given before.
    if (valueRecord_) std::erase_if(*params, [&](const rt::Dynamic& item) { return item.isRecord() && item.rec() == valueRecord_; });
    valueRecord_ = std::make_shared<rt::Record>();
    valueRecord_->set("name", rt::Dynamic(std::string("value")));
    valueRecord_->set("value", rt::Dynamic(text));
    params->push_back(rt::Dynamic(valueRecord_));
    return value;
}

// Called from set_text, so the record in params carries the current text by the time the callback
// runs.
void FlxInputText::refreshValueParam() {
    if (valueRecord_) valueRecord_->set("value", rt::Dynamic(text));
}

// ---- frame -------------------------------------------------------------------------------

void FlxInputText::update(rt::Float elapsed) {
    text::FlxText::update(elapsed);
    auto mouse = FlxG::mouse;
    if (!mouse || !mouse->get_justPressed()) return;
    // Taken before the focus changes, so focusGained and focusLost run only on a real change and
    // not on each click.
    bool hadFocus = hasFocus;
    if (mouse->overlaps(self<FlxInputText>(), nullptr)) {
        set_caretIndex(getCaretIndex());
        set_hasFocus(true);
        if (!hadFocus && focusGained) {
            auto run = focusGained;
            run();
        }
    } else {
        // Each field sees the same press, so a click on one field takes the focus from another
        // without the two knowing each other.
        set_hasFocus(false);
        if (hadFocus && focusLost) {
            auto run = focusLost;
            run();
        }
    }
}

void FlxInputText::destroy() {
    // An equal binding is built again to find the listener that construct added.
    if (auto stage = FlxG::get_stage())
        stage->removeEventListener(KeyboardEvent::KEY_DOWN, EventListener::bindWeak(self<FlxInputText>(), &FlxInputText::onKeyDown));
    // The blink timer calls back into this field; it must not outlive it.
    if (_caretTimer) _caretTimer->cancel();
    if (backgroundSprite) backgroundSprite->destroy();
    backgroundSprite = nullptr;
    if (fieldBorderSprite) fieldBorderSprite->destroy();
    fieldBorderSprite = nullptr;
    callback = nullptr;
    // The boxes go back to the pool they came from.
    while (!_charBoundaries.empty()) {
        _charBoundaries.back()->put();
        _charBoundaries.pop_back();
    }
    // The base comes last, after this class has let go of its own sprites, timer and boxes.
    text::FlxText::destroy();
}

}  // namespace zazovu::ui

using zazovu::ui::FlxInputText;

RT_REGISTER(zazovu::ui::FlxInputText, "zazovu.ui.FlxInputText", zazovu::text::FlxText) {
    RT_STATIC(c, NO_FILTER);
    RT_STATIC(c, ONLY_ALPHA);
    RT_STATIC(c, ONLY_NUMERIC);
    RT_STATIC(c, ONLY_ALPHANUMERIC);
    RT_STATIC(c, CUSTOM_FILTER);
    RT_STATIC(c, ALL_CASES);
    RT_STATIC(c, UPPER_CASE);
    RT_STATIC(c, LOWER_CASE);
    RT_STATIC(c, BACKSPACE_ACTION);
    RT_STATIC(c, DELETE_ACTION);
    RT_STATIC(c, ENTER_ACTION);
    RT_STATIC(c, INPUT_ACTION);
    RT_PROPERTY_SET(c, customFilterPattern);
    RT_FIELD(c, callback);
    RT_FIELD(c, background);
    RT_PROPERTY_SET(c, caretColor);
    RT_PROPERTY_SET(c, caretWidth);
    RT_PROPERTY_SET(c, params);
    // No field stands behind this property: both accessors go to the text field, and it reads
    // false without one.
    RT_COMPUTED(c, passwordMode);
    RT_PROPERTY_SET(c, hasFocus);
    RT_PROPERTY_SET(c, caretIndex);
    RT_FIELD(c, focusGained);
    RT_FIELD(c, focusLost);
    RT_PROPERTY_SET(c, forceCase);
    RT_PROPERTY_SET(c, maxLength);
    RT_PROPERTY_SET(c, lines);
    RT_PROPERTY_SET(c, filterMode);
    RT_PROPERTY_SET(c, fieldBorderColor);
    RT_PROPERTY_SET(c, fieldBorderThickness);
    RT_PROPERTY_SET(c, backgroundColor);
    RT_FIELD(c, backgroundSprite);
    RT_FIELD(c, _caretTimer);
    RT_FIELD(c, caret);
    RT_FIELD(c, fieldBorderSprite);
    RT_FIELD(c, _charBoundaries);
    RT_FIELD(c, lastScroll);
    RT_METHOD(c, onKeyDown);
    RT_METHOD(c, onChange);
    RT_METHOD(c, filter);
    RT_METHOD(c, insertSubstring);
    RT_METHOD(c, getCaretIndex);
    RT_METHOD(c, getCharIndexAtPoint);
    RT_METHOD(c, getCharBoundaries);
    RT_METHOD(c, prepareCharBoundaries);
    RT_METHOD(c, onSetTextCheck);
    RT_METHOD(c, getAlignStr);
    RT_METHOD(c, get_passwordMode);
    RT_METHOD(c, set_backgroundColor);
    RT_METHOD(c, set_caretColor);
    RT_METHOD(c, set_caretIndex);
    RT_METHOD(c, set_caretWidth);
    RT_METHOD(c, set_customFilterPattern);
    RT_METHOD(c, set_fieldBorderColor);
    RT_METHOD(c, set_fieldBorderThickness);
    RT_METHOD(c, set_filterMode);
    RT_METHOD(c, set_forceCase);
    RT_METHOD(c, set_hasFocus);
    RT_METHOD(c, set_lines);
    RT_METHOD(c, set_passwordMode);
    RT_METHOD(c, toggleCaret);
    RT_METHOD(c, drawSprite);
}
