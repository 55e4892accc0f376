#pragma once
// A single-choice list: a header showing the chosen entry, and a column of entry buttons that
// opens below or above it. A header click toggles the list, an entry click chooses the entry,
// closes the list, calls the callback with the entry's id and reports "click_dropdown".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/FlxUIGroup.h"
#include "runtime/Reflect.h"

namespace zazovu::ui {

class FlxUIButton;
class FlxUI9SliceSprite;
class FlxUISpriteButton;
class FlxUIText;
class StrNameLabel;

enum class FlxUIDropDownMenuDropDirection { Automatic, Down, Up };

// The closed menu: a box with the chosen entry's text and an arrow button at its right end,
// whose hit box covers the whole header.
class FlxUIDropDownHeader : public FlxUIGroup {
    RT_CLASS(FlxUIDropDownHeader)
public:
    rt::Ref<FlxSprite> background;
    rt::Ref<FlxUIText> text;
    rt::Ref<FlxUISpriteButton> button;

    void construct(rt::Int width = 120, const rt::Ref<FlxSprite>& background = nullptr, const rt::Ref<FlxUIText>& text = nullptr,
                   const rt::Ref<FlxUISpriteButton>& button = nullptr);
    void destroy() override;
};

class FlxUIDropDownMenu : public FlxUIGroup, public IFlxUIClickable, public IHasParams {
    RT_CLASS(FlxUIDropDownMenu)
public:
    using DataList = std::optional<std::vector<rt::Ref<StrNameLabel>>>;
    using ButtonList = std::optional<std::vector<rt::Ref<FlxUIButton>>>;
    using Callback = std::function<void(const std::string& id)>;

    static inline std::string CLICK_EVENT = "click_dropdown";

    bool skipButtonUpdate = false;
    std::optional<std::string> _selectedId;
    std::optional<std::string> _selectedLabel;
    rt::Ref<FlxUIDropDownHeader> header;
    std::optional<std::vector<rt::Ref<FlxUIButton>>> list;
    rt::Ref<FlxUI9SliceSprite> dropPanel;
    rt::Ref<rt::Array> params;
    FlxUIDropDownMenuDropDirection dropDirection = FlxUIDropDownMenuDropDirection::Automatic;
    Callback callback;

    // Entries come from the data list, else from the ready-made buttons. An empty data list
    // chooses nothing.
    void construct(rt::Float x = 0, rt::Float y = 0, const DataList& dataList = std::nullopt, Callback callback = {},
                   const rt::Ref<FlxUIDropDownHeader>& header = nullptr, const rt::Ref<FlxUI9SliceSprite>& dropPanel = nullptr,
                   const ButtonList& buttonList = std::nullopt, const rt::Dynamic& uiControlCallback = {});

    // Labels from the strings; ids the strings again, or "0", "1", … with useIndexIds.
    static std::vector<rt::Ref<StrNameLabel>> makeStrIdLabelArray(const std::vector<std::string>& strings, bool useIndexIds = false);

    void setData(const DataList& dataList);
    void selectSomething(const std::optional<std::string>& id, const std::optional<std::string>& label);
    std::optional<std::string> get_selectedId() { return _selectedId; }
    std::optional<std::string> set_selectedId(const std::optional<std::string>& id);
    std::optional<std::string> get_selectedLabel() { return _selectedLabel; }
    std::optional<std::string> set_selectedLabel(const std::optional<std::string>& label);
    void showList(bool open);
    void onDropdown();
    void onClickItem(rt::Int index);
    rt::Ref<FlxUIButton> makeListButton(rt::Int index, const std::string& label, const std::string& id);
    void updateButtonPositions();
    bool dropsUp();
    bool exceedsHeight();
    rt::Float getPanelHeight();
    rt::Ref<FlxUIButton> getBtnById(const std::string& id);
    rt::Ref<FlxUIButton> getBtnByIndex(rt::Int index = 0);
    void changeLabelById(const std::string& id, const std::string& label);
    void changeLabelByIndex(rt::Int index, const std::string& label);
    FlxUIDropDownMenuDropDirection set_dropDirection(FlxUIDropDownMenuDropDirection direction);
    rt::Ref<rt::Array> get_params() override { return params; }
    rt::Ref<rt::Array> set_params(const rt::Ref<rt::Array>& value) override { return params = value; }
    bool set_skipButtonUpdate(bool value) override;

    // Keeps the list open or closed as it was.
    bool set_visible(bool value) override;
    void update(rt::Float elapsed) override;
    void destroy() override;

private:
    // The header background's size, 0 without one.
    rt::Float rowWidth();
    rt::Float rowHeight();
    rt::Int entryCount();
    std::string labelOf(const rt::Ref<FlxUIButton>& button);
};

}  // namespace zazovu::ui

RT_ENUM(zazovu::ui::FlxUIDropDownMenuDropDirection, "zazovu.ui.FlxUIDropDownMenuDropDirection", "Automatic", "Down", "Up")
