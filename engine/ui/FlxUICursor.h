#pragma once
// The keyboard and gamepad focus cursor of a UI screen: a pointing finger that walks ordered
// lists of pointable widgets, places itself beside the one it points at, and clicks it by
// moving the global mouse onto it and sending the stage the mouse events a real click sends.
// Its jumps, presses and clicks are reported through its callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/FlxBaseMultiInput.h"
#include "engine/ui/FlxUISprite.h"
#include "engine/ui/GamepadAutoConnectPreference.h"
#include "engine/ui/UIEnums.h"

namespace zazovu::input::gamepad {
class FlxGamepad;
}

namespace zazovu::ui {

class Anchor;
class FlxUI;
class FlxUIMouse;

class FlxUICursor : public FlxUISprite {
    RT_CLASS(FlxUICursor)
public:
    using Callback = std::function<void(const std::string& code, const rt::Ref<FlxSprite>& target)>;
    using WidgetList = rt::List<rt::Ref<FlxSprite>>;
    using BindingList = rt::List<rt::Ref<FlxBaseMultiInput>>;

    static inline rt::Int KEYS_TAB = 1 << 0;
    static inline rt::Int KEYS_WASD = 1 << 4;
    static inline rt::Int KEYS_ARROWS = 1 << 8;
    static inline rt::Int KEYS_NUMPAD = 1 << 12;
    static inline rt::Int GAMEPAD_DPAD = 1 << 16;
    static inline rt::Int GAMEPAD_LEFT_STICK = 1 << 20;
    static inline rt::Int GAMEPAD_RIGHT_STICK = 1 << 24;
    static inline rt::Int GAMEPAD_SHOULDER_BUTTONS = 1 << 28;
    static inline rt::Int INPUT_NONE = 0;
    static inline rt::Int INPUT_KEYS = 1;
    static inline rt::Int INPUT_GAMEPAD = 16;

    // One list of widgets the cursor walks, with the box around them.
    struct CursorList {
        rt::Int x = 0, y = 0, width = 0, height = 0;
        WidgetList widgets;
    };

    Callback callback;
    bool wrap = true;
    rt::Int location = -1;
    rt::Int listIndex = 0;
    bool ignoreNextInput = false;
    GamepadAutoConnectPreference gamepadAutoConnect = GamepadAutoConnectPreference::FirstActive();
    BindingList keysUp, keysDown, keysLeft, keysRight, keysClick;
    rt::Ref<Anchor> anchor;
    bool dispatchEvents = true;
    rt::Int inputMethod = INPUT_KEYS;
    std::vector<CursorList> _lists;
    WidgetList _widgets;
    rt::Ref<FlxUIMouse> _newMouse;
    rt::Float lastMouseX = 0;
    rt::Float lastMouseY = 0;
    bool _clickPressed = false;
    rt::Int _defaultCode = KEYS_TAB;
    rt::Ref<Anchor> _rightAnchor, _topAnchor, _leftAnchor, _bottomAnchor;
    rt::Float _clickTime = 0;

    // No graphic: the big finger on games 400 or more pixels high, else the small one.
    void construct(Callback callback, rt::Int inputMethod = INPUT_KEYS, rt::Int defaultKeys = KEYS_TAB, const rt::Dynamic& graphic = {});

    // ---- widgets, placement and navigation ------------------------------------------------
    void addWidget(const rt::Ref<FlxSprite>& widget);
    void addWidgetList(const WidgetList& list);
    void addWidgetsFromUI(const rt::Ref<FlxUI>& ui);
    bool removeWidget(const rt::Ref<FlxSprite>& widget, WidgetList list = nullptr);
    void clearWidgets();
    void sortWidgets(SortMethod method, WidgetList list = nullptr);
    rt::Ref<FlxSprite> getCurrentWidget();
    rt::Int set_location(rt::Int value);
    rt::Int set_listIndex(rt::Int value);
    void findVisibleLocation(rt::Int index, bool forward = true, bool wrap = true);
    bool jumpTo(const rt::Ref<FlxSprite>& widget);
    bool jumpToXY(rt::Float x, rt::Float y);
    void _updateCursor();
    // One step in a direction; exactly one of the steps is -1 or 1.
    void _doInput(rt::Int xStep, rt::Int yStep, rt::Int depth = 0);

    // ---- bindings and clicks --------------------------------------------------------------
    void setDefaultKeys(rt::Int flags);
    // The pad chosen by gamepadAutoConnect; exhaustive falls back to the first listed pad.
    rt::Ref<input::gamepad::FlxGamepad> getGamepad(bool exhaustive = true);
    rt::Ref<input::gamepad::FlxGamepad> get_gamepad() { return _gamepad; }
    // Rebuilds the bindings on the new pad.
    rt::Ref<input::gamepad::FlxGamepad> set_gamepad(const rt::Ref<input::gamepad::FlxGamepad>& pad);
    void _checkKeys();
    // The screen point at the centre of the pointed widget, or null.
    rt::Ref<math::FlxPoint> _getWidgetPoint(const rt::Ref<FlxCamera>& camera = nullptr);
    void _doMouseMove(rt::Ref<math::FlxPoint> point = nullptr);
    void _doPress(rt::Ref<math::FlxPoint> point = nullptr);
    void _doRelease(rt::Ref<math::FlxPoint> point = nullptr);

    void update(rt::Float elapsed) override;
    bool set_visible(bool value) override;
    void destroy() override;

    static rt::Int _findNextY(rt::Int yStep, rt::Int index, const WidgetList& widgets, const std::vector<CursorList>* lists);
    static rt::Int _wrapY(rt::Int yStep, rt::Int index, const WidgetList& widgets, const std::vector<CursorList>* lists);
    static rt::Int _wrapX(rt::Int xStep, rt::Int index, rt::Int length);
    // Orders as comparisons (negative: a first): visible widgets first, then top to bottom,
    // then left to right; visible first, then by ID; lists top to bottom, then left to right.
    static rt::Int _sortXYVisible(const rt::Ref<FlxSprite>& a, const rt::Ref<FlxSprite>& b);
    static rt::Int _sortIDVisible(const rt::Ref<FlxSprite>& a, const rt::Ref<FlxSprite>& b);
    static rt::Int _sortXYWidgetList(const CursorList& a, const CursorList& b);

    // Helpers of the navigation and the key handling, reached by name.
    void _flipAnchor(const std::string& side, const rt::Ref<FlxObject>& target);
    void _newKeys();
    void _clearKeys();
    void _addToKeys(const BindingList& list, const rt::Ref<FlxBaseMultiInput>& binding);
    bool _clickKeysJustPressed();
    bool _clickKeysPressed();

    // The attached pad, the storage of the gamepad property.
    rt::Ref<input::gamepad::FlxGamepad> _gamepad;

private:
    // Set between a click press that ignoreNextInput swallowed and its release, which must
    // not click either.
    bool _swallowedPress = false;

    rt::Int widgetCount() const { return _widgets ? static_cast<rt::Int>(_widgets->size()) : 0; }
    // The location clamped to the last index (−1 for an empty list), then a refresh.
    void moveTo(rt::Int value);
    void dispatchMouse(const char* type, rt::Float localX, rt::Float localY);
};

}  // namespace zazovu::ui
