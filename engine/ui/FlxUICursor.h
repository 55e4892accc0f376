#pragma once
// The keyboard and gamepad focus cursor of a UI screen: it walks lists of pointable widgets and
// reports its jumps and presses through its callback. This form holds the lists, the current
// place and the visible search; key handling and placement beside the widget come with the
// rest of the widget toolkit.
#include <functional>
#include <string>
#include <vector>

#include "engine/FlxSprite.h"
#include "engine/ui/IFlxUIWidget.h"

namespace zazovu::ui {

class FlxUI;

class FlxUICursor : public FlxSprite, public IFlxUIWidget, public IResizable {
    RT_CLASS(FlxUICursor)
public:
    using Callback = std::function<void(const std::string& code, const rt::Ref<FlxSprite>& target)>;
    using WidgetList = rt::List<rt::Ref<FlxSprite>>;

    static inline rt::Int INPUT_KEYS = 0x01;
    static inline rt::Int KEYS_TAB = 0x01;

    struct CursorList {
        rt::Int x = 0, y = 0, width = 0, height = 0;
        WidgetList widgets;
    };

    std::optional<std::string> name;
    bool broadcastToFlxUI = true;
    Callback callback;
    rt::Int location = -1;
    rt::Int listIndex = 0;
    rt::Int inputMethod = INPUT_KEYS;
    std::vector<CursorList> _lists;
    WidgetList _widgets;
    rt::Int _defaultCode = KEYS_TAB;

    void construct(Callback callback, rt::Int inputMethod = INPUT_KEYS, rt::Int defaultKeys = KEYS_TAB, const rt::Dynamic& graphic = {});

    void addWidget(const rt::Ref<FlxSprite>& widget);
    void addWidgetList(const WidgetList& list);
    void addWidgetsFromUI(const rt::Ref<FlxUI>& ui);
    void clearWidgets();
    rt::Ref<FlxSprite> getCurrentWidget();
    rt::Int set_location(rt::Int value);
    rt::Int set_listIndex(rt::Int value);
    void findVisibleLocation(rt::Int index, bool forward = true, bool wrap = true);
    void _updateCursor();

    void resize(double width, double height) override;
    void destroy() override;

    FlxSprite& widgetSprite() override { return *this; }
    std::optional<std::string> get_name() override { return name; }
    std::optional<std::string> set_name(const std::optional<std::string>& value) override { return name = value; }
    bool get_broadcastToFlxUI() override { return broadcastToFlxUI; }

private:
    rt::Int widgetCount() const { return _widgets ? static_cast<rt::Int>(_widgets->size()) : 0; }
    // The location clamped to the last index (−1 for an empty list), then a refresh.
    void moveTo(rt::Int value);
};

}  // namespace zazovu::ui
