#pragma once
// A tabbed panel: a row of toggle buttons (the tabs) along the top of a background panel, and
// one widget group per tab over it. Clicking a tab selects it: it shows toggled in front of the
// back, and only the group named like it is visible and active; the click is reported as
// "tab_menu_click" with the tab's name. Selecting in code is silent.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/FlxUIGroup.h"
#include "engine/ui/IEventGetter.h"
#include "runtime/List.h"

namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::ui {

class FlxUITypedButton;

class FlxUITabMenu : public FlxUIGroup, public IFlxUIClickable, public IEventGetter, public IResizable {
    RT_CLASS(FlxUITabMenu)
public:
    using TabList = rt::List<rt::Ref<FlxUITypedButton>>;
    using GroupList = rt::List<rt::Ref<FlxUIGroup>>;

    static inline std::string CLICK_EVENT = "tab_menu_click";
    static inline std::string STACK_FRONT = "front";
    static inline std::string STACK_BACK = "back";
    static inline std::string SLICE_TAB = "6,6,11,11";

    bool skipButtonUpdate = false;
    // Any sprite; resized with the menu when it is resizable.
    rt::Ref<FlxSprite> _back;
    // Kept sorted by name after every distribution.
    TabList _tabs;
    GroupList _tab_groups;
    bool _stretch_tabs = false;
    std::optional<rt::Float> _tab_spacing;
    std::vector<std::string> _tab_stacking;
    rt::Ref<math::FlxPoint> _tab_offset;
    std::string _selected_tab_id;
    rt::Int _selected_tab = -1;

    // tabNames: records with "name" (the tab's id) and "label" (its text), used only when no
    // tabs are given. Tabs built from names are white-labelled toggle buttons on the tab skin.
    void construct(const rt::Ref<FlxSprite>& back = nullptr, const TabList& tabs = nullptr, const rt::Ref<rt::Array>& tabNames = nullptr,
                   const rt::Ref<math::FlxPoint>& tabOffset = nullptr, bool stretchTabs = false,
                   const std::optional<rt::Float>& tabSpacing = std::nullopt,
                   const std::optional<std::vector<std::string>>& tabStacking = std::nullopt);

    void addGroup(const rt::Ref<FlxUIGroup>& group);
    void showTabId(const std::string& id);
    void showTabInt(rt::Int index);
    rt::Int get_numTabs() { return _tabs ? static_cast<rt::Int>(_tabs->size()) : 0; }
    rt::Int get_selected_tab() { return _selected_tab; }
    rt::Int set_selected_tab(rt::Int index);
    std::string get_selected_tab_id() { return _selected_tab_id; }
    std::string set_selected_tab_id(const std::string& id);
    rt::Ref<FlxUITypedButton> getTab(const std::optional<std::string>& name = std::nullopt, std::optional<rt::Int> index = std::nullopt);
    rt::Ref<FlxUIGroup> getTabGroup(const std::optional<std::string>& name = std::nullopt, std::optional<rt::Int> index = std::nullopt);
    rt::Ref<FlxUITypedButton> getFirstTab();
    rt::Ref<FlxSprite> getBack() { return _back; }
    void replaceBack(const rt::Ref<FlxSprite>& newBack);
    // Lays the tabs out along the top; width -1 (or none) is the back's width.
    void distributeTabs(rt::Float width = -1);
    // Untoggled tabs, then the back, the toggled tabs and the groups.
    void stackTabs();
    void resize(double width, double height) override;
    rt::Float get_width() override;
    rt::Float get_height() override;
    bool set_skipButtonUpdate(bool value) override;
    // Orders by name (character codes); equal names keep their order.
    static bool sortTabs(const rt::Ref<FlxUITypedButton>& a, const rt::Ref<FlxUITypedButton>& b);

    // A tab menu hears nothing and answers nothing.
    void getEvent(const std::string&, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>& = nullptr) override {}
    rt::Dynamic getRequest(const std::string&, const rt::Dynamic&, const rt::Dynamic&, const rt::Ref<rt::Array>& = nullptr) override {
        return {};
    }
    void destroy() override;

    void _onTabEvent(const std::optional<std::string>& name);
    void _showOnlyGroup(const std::optional<std::string>& id);
};

}  // namespace zazovu::ui
