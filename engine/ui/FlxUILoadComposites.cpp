// The element loaders of FlxUI for the composite widgets: input texts, numeric steppers,
// drop-downs, radio groups and tab menus, and the reader of cursor lists. Each loader returns a
// new widget at (0, 0), added nowhere; the parts it builds through `_loadThing` belong to the
// widget.
#include <algorithm>

#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/ui/BorderDef.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUI9SliceSprite.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIDropDownMenu.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUILoadSupport.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUIRadioGroup.h"
#include "engine/ui/FlxUIRegion.h"
#include "engine/ui/FlxUISprite.h"
#include "engine/ui/FlxUISpriteButton.h"
#include "engine/ui/FlxUITabMenu.h"
#include "engine/ui/FlxUIText.h"
#include "engine/ui/FlxUITypedButton.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/StrNameLabel.h"
#include "engine/ui/U.h"
#include "engine/util/FlxColor.h"
#include "platform/display/PictureBudget.h"
#include "platform/log/Trace.h"
#include "runtime/Failure.h"

namespace zazovu::ui {

using layout::firstChildNamed;
using layout::hasChildNamed;
using layout::toInt32;

namespace {

// The attribute's value goes to getText together with the element's context ("ui" when it names
// none) and its code, so each element can choose how its text is looked up.
std::string localised(FlxUI& ui, const rt::Ref<rt::Xml>& data, const std::string& attribute) {
    return ui.getText(U::xml_str(data, attribute), U::xml_str(data, "context", true, std::string("ui")), true,
                      U::xml_str(data, "code", true));
}

// Words are compared exactly. One that matches nothing means no case change, but the one-letter
// forms fail loudly instead of quietly becoming ALL_CASES.
rt::Int caseMode(const std::string& value) {
    if (value == "lower" || value == "lower_case" || value == "lowercase") return FlxInputText::LOWER_CASE;
    if (value == "l" || value == "u") rt::fail("FlxUI._loadInputText(): 1 letter values have been deprecated (force_case attribute).");
    if (value == "upper" || value == "upper_case" || value == "uppercase") return FlxInputText::UPPER_CASE;
    return FlxInputText::ALL_CASES;
}

// Expects the word with its underscores already taken out by _loadInputText, so "only_alpha"
// arrives here as "onlyalpha". An unknown word means no filter.
rt::Int filterMode(const std::string& value) {
    if (value == "a" || value == "an" || value == "n")
        rt::fail("FlxUI._loadInputText(): 1 letter values have been deprecated (filter attribute).");
    if (value == "alpha" || value == "onlyalpha") return FlxInputText::ONLY_ALPHA;
    if (value == "alphanum" || value == "alphanumeric" || value == "onlyalphanumeric") return FlxInputText::ONLY_ALPHANUMERIC;
    if (value == "num" || value == "numeric" || value == "onlynumeric") return FlxInputText::ONLY_NUMERIC;
    return FlxInputText::NO_FILTER;
}

// A part of a drop-down built from a definition (`what` names it); a definition that does not
// exist builds nothing. A failure raised while the part is built leaves the part out (the menu
// then makes its own) and is reported with the drop-down's element: let through, it would end
// the layout's load and with it the screen (a screen lets only a refused picture go), for one
// part's mistake; kept silent, a typo in a definition (color="nope") would give a default part
// with no word of why. A picture past the load's limits still refuses the whole layout.
template <class Build>
auto partOrNull(const rt::Ref<rt::Xml>& element, const std::string& what, Build&& build) -> decltype(build()) {
    try {
        // The result can be null without a failure too, since the builders passed in end in a
        // dynamic cast. Callers must test it either way.
        return build();
    } catch (const platform::display::PictureBudgetExceeded&) {
        // Handlers are tried in order, so naming this type first keeps a refused picture from
        // being taken for a part that may be left out.
        throw;
    } catch (const rt::Failure& failure) {
        platform::log::trace("layout element " + layout::elementText(element) + ": its " + what + " is left out: " + failure.message());
        return nullptr;
    }
}

}  // namespace

// ---- input texts, steppers and drop-downs ------------------------------------------------

rt::Ref<FlxSprite> FlxUI::_loadInputText(const rt::Ref<rt::Xml>& data) {
    std::string text = localised(*this, data, "text");
    rt::Int width = toInt32(_loadWidth(data, 100));
    // -1 stands for "no height given"; the resize at the end then leaves the field at the height
    // it took from its font.
    rt::Int height = toInt32(_loadHeight(data, -1));
    auto face = _loadFontFace(data);
    std::optional<std::string> align = U::xml_str(data, "align");
    // An empty alignment becomes an absent one, so setFormat can tell "not given" from a word.
    if (align->empty()) align = std::nullopt;
    // The font size is read as a height, so it accepts the whole layout value language: "12pt"
    // with a _pointY of 2 gives 24, and "5%" is a share of the screen height.
    rt::Int size = toInt32(_loadHeight(data, 8, "size"));
    rt::Int color = _loadColor(data);
    auto border = _loadBorder(data);
    // A colour that can't be parsed ends up as 0, the same value as the default, so a bad
    // background doesn't stop the load.
    auto background = util::FlxColor::fromString(U::xml_str(data, "background", true, std::string("0x00000000")));
    rt::Int backgroundColor = background ? static_cast<rt::Int>(*background) : 0;
    bool password = U::xml_bool(data, "password_mode");
    auto field = rt::make<FlxUIInputText>(0, 0, width, text, size, color, backgroundColor);
    field->set_passwordMode(password);
    rt::Int forceCase = caseMode(U::xml_str(data, "force_case", true));
    std::string filterText = U::xml_str(data, "filter", true);
    // Dropping the underscores lets filterMode compare one spelling for both "only_numeric" and
    // "onlynumeric".
    filterText.erase(std::remove(filterText.begin(), filterText.end(), '_'), filterText.end());
    rt::Int filter = filterMode(filterText);
    field->setFormat(face, size, color, align);
    field->set_forceCase(forceCase);
    field->set_filterMode(filter);
    border->apply(field);
    field->drawFrame(false);
    // Without a param child the field's own parameters stay untouched; getParams would return null
    // here.
    if (firstChildNamed(data, "param")) field->set_params(getParams(data));
    // The height is compared after the format and border have been applied, because those may
    // change it. Heights below 1 count as not given, and an equal height saves a resize.
    if (height >= 1 && field->get_height() != height) field->resize(field->get_width(), height);
    return field;
}

rt::Ref<FlxSprite> FlxUI::_loadNumericStepper(const rt::Ref<rt::Xml>& data, bool setCallback) {
    // With no attributes the stepper runs from 0 to 10 in steps of 1 and starts at 0.
    rt::Float step = U::xml_f(data, "step", 1);
    rt::Float value = U::xml_f(data, "value", 0);
    rt::Float min = U::xml_f(data, "min", 0);
    rt::Float max = U::xml_f(data, "max", 10);
    rt::Int decimals = U::xml_i(data, "decimals", 0);
    bool percent = U::xml_bool(data, "percent");
    std::string stackText = U::xml_str(data, "stack", true);
    // "stacking" is a second spelling, read when "stack" is missing or empty; if both are given,
    // "stack" wins.
    if (stackText.empty()) stackText = U::xml_str(data, "stacking", true);
    rt::Int stack = stackText == "v" || stackText == "vert" || stackText == "vertical" ? FlxUINumericStepper::STACK_VERTICAL
                                                                                       : FlxUINumericStepper::STACK_HORIZONTAL;
    // Each part stays null when its child element is missing or when _loadThing returns a widget
    // of another type. The nulls are passed on to the stepper's constructor.
    rt::Ref<text::FlxText> textField;
    rt::Ref<FlxUITypedButton> plus, minus;
    if (auto child = firstChildNamed(data, "text")) textField = std::dynamic_pointer_cast<text::FlxText>(_loadThing("text", child));
    if (auto child = firstChildNamed(data, "plus")) plus = std::dynamic_pointer_cast<FlxUITypedButton>(_loadThing("button", child));
    if (auto child = firstChildNamed(data, "minus")) minus = std::dynamic_pointer_cast<FlxUITypedButton>(_loadThing("button", child));
    auto stepper = rt::make<FlxUINumericStepper>(0, 0, step, value, min, max, decimals, stack, textField, plus, minus, percent);
    // setCallback decides nothing but this step. With no param children the list set here is null.
    if (setCallback) stepper->set_params(getParams(data));
    return stepper;
}

// Each *_def attribute names a definition that is looked up and built here; an empty or unknown
// name leaves that part null. The button, the label and the asset items are built through
// partOrNull, while a failure in the background or the panel goes on to the caller.
rt::Ref<FlxSprite> FlxUI::_loadDropDownMenu(const rt::Ref<rt::Xml>& data) {
    std::string label = localised(*this, data, "label");
    std::string backDef = U::xml_str(data, "back_def", true);
    std::string panelDef = U::xml_str(data, "panel_def", true);
    std::string buttonDef = U::xml_str(data, "button_def", true);
    std::string labelDef = U::xml_str(data, "label_def", true);
    rt::Ref<FlxSprite> background;
    rt::Ref<FlxUI9SliceSprite> panel;
    rt::Ref<FlxUISpriteButton> button;
    rt::Ref<FlxUIText> labelText;
    if (!backDef.empty())
        if (auto def = getDefinition(backDef)) background = _loadSprite(def);
    if (!panelDef.empty())
        if (auto def = getDefinition(panelDef)) panel = std::dynamic_pointer_cast<FlxUI9SliceSprite>(_load9SliceSprite(def));
    if (!buttonDef.empty())
        if (auto def = getDefinition(buttonDef))
            button = partOrNull(data, "button_def \"" + buttonDef + "\"",
                                [&] { return std::dynamic_pointer_cast<FlxUISpriteButton>(_loadButton(def, false, false)); });
    if (!labelDef.empty())
        if (auto def = getDefinition(labelDef))
            labelText =
                partOrNull(data, "label_def \"" + labelDef + "\"", [&] { return std::dynamic_pointer_cast<FlxUIText>(_loadText(def)); });
    // The label written on the drop-down replaces the text that came with the definition. An empty
    // one keeps the definition's text.
    if (labelText && !label.empty()) labelText->set_text(label);

    FlxUIDropDownMenu::DataList dataList;
    FlxUIDropDownMenu::ButtonList buttonList;
    // The entries come from one source: if there is a single "data" child, all "asset" children
    // are ignored. The list that isn't used stays absent.
    auto dataChildren = data->elementsNamed("data");
    if (!dataChildren.empty()) {
        dataList.emplace();
        for (auto& child : dataChildren)
            dataList->push_back(rt::make<StrNameLabel>(U::xml_str(child, "name", true), U::xml_str(child, "label")));
    } else {
        for (auto& child : data->elementsNamed("asset")) {
            std::string def = U::xml_str(child, "def", true);
            std::string name = U::xml_name(child);
            auto definition = getDefinition(def);
            // An item with an unknown definition is skipped without a report, while one whose
            // definition fails to build is reported by partOrNull and then skipped below.
            if (!definition) continue;
            auto item = partOrNull(data, "item \"" + name + "\" (def \"" + def + "\")",
                                   [&] { return std::dynamic_pointer_cast<FlxUIButton>(_loadButton(definition, false)); });
            if (!item) continue;
            item->name = name;
            // The list is created with the first item that was really built, so it stays absent,
            // not empty, when no item could be made.
            if (!buttonList) buttonList.emplace();
            buttonList->push_back(item);
        }
    }
    auto header = rt::make<FlxUIDropDownHeader>(120, background, labelText, button);
    return rt::make<FlxUIDropDownMenu>(0, 0, dataList, FlxUIDropDownMenu::Callback{}, header, panel, buttonList);
}

// ---- radio groups and tab menus ----------------------------------------------------------

rt::Ref<FlxSprite> FlxUI::_loadRadioGroup(const rt::Ref<rt::Xml>& data) {
    std::string dotSrc = U::xml_str(data, "dot_src", true);
    std::string radioSrc = U::xml_str(data, "radio_src", true);
    rt::Int radioWidth = toInt32(_loadWidth(data, 11, "radio_width"));
    rt::Int radioHeight = toInt32(_loadHeight(data, 11, "radio_height"));
    // For the two fixed sizes 0 means "not given"; the end of this method tests for that before it
    // fixes the group's size.
    rt::Int fixedHeight = toInt32(_loadHeight(data, 0, "height"));
    rt::Int fixedWidth = toInt32(_loadWidth(data, 0, "width"));
    rt::Int labelWidth = toInt32(_loadWidth(data, 100, "label_width"));
    std::vector<std::string> ids, labels;
    // This list keeps the document's order while ids and labels are reversed below. The later walk
    // over the check boxes depends on that difference.
    auto radios = data->elementsNamed("radio");
    for (auto& radio : radios) {
        ids.push_back(U::xml_name(radio));
        labels.push_back(localised(*this, radio, "label"));
    }
    // Both lists must be reversed together, since an id and its label are matched by index. Radios
    // a, b, c give the ids c, b, a.
    std::reverse(ids.begin(), ids.end());
    std::reverse(labels.begin(), labels.end());
    rt::Float ySpace = _loadHeight(data, 25, "y_space");
    // Null when there are no param children; the group is given that null as it is.
    rt::Ref<rt::Array> params = firstChildNamed(data, "param") ? getParams(data) : nullptr;
    // A source attribute wins over a child element. The child becomes a 9-slice sprite if it has a
    // slice9 attribute and a plain sprite otherwise; with neither source nor child the result is a
    // null value.
    auto graphicOf = [&](const std::string& src, const char* childName) -> rt::Dynamic {
        if (!src.empty()) return rt::Dynamic(U::gfx(src));
        auto child = firstChildNamed(data, childName);
        if (!child) return {};
        auto sprite = U::xml_str(child, "slice9").empty() ? _loadSprite(child) : _load9SliceSprite(child);
        return sprite ? rt::Dynamic(std::static_pointer_cast<rt::Object>(sprite)) : rt::Dynamic();
    };
    rt::Dynamic box = graphicOf(radioSrc, "box");
    rt::Dynamic dot = graphicOf(dotSrc, "dot");
    rt::Ref<math::FlxPoint> prevOffset, nextOffset;
    // These elements aren't built as buttons; just their x and y are read, as offsets for the
    // group's paging buttons. Other names are ignored, a repeated name replaces the earlier
    // offset, and a missing one stays null.
    for (auto& button : data->elementsNamed("button")) {
        std::string name = U::xml_name(button);
        auto offset = [&] { return math::FlxPoint::get(U::xml_f(button, "x", 0), U::xml_f(button, "y", 0)); };
        if (name == "previous" || name == "prev")
            prevOffset = offset();
        else if (name == "next")
            nextOffset = offset();
    }
    auto group = rt::make<FlxUIRadioGroup>(0, 0, ids, labels, FlxUIRadioGroup::Callback{}, ySpace, radioWidth, radioHeight, labelWidth,
                                           std::string("<X> more..."), prevOffset, nextOffset);
    group->set_params(params);
    // The graphics are replaced when there is a box. A dot given without a box is not applied.
    if (!box.isNull() && !box.toString().empty()) group->loadGraphics(box, dot);
    rt::Int textX = toInt32(_loadWidth(data, 0, "text_x"));
    rt::Int textY = toInt32(_loadHeight(data, 0, "text_y"));
    // The radios run from the last radio element to the first, so walking the check boxes
    // backwards meets each with the element it was made from.
    auto checkBoxes = group->getRadios();
    size_t walk = 0;
    bool styled = false;
    // The test comes before the decrement, so the unsigned index ends at 0 without wrapping. With
    // three radios, i runs 2, 1, 0 while walk runs 0, 1, 2, which pairs the last check box with
    // the first element.
    for (size_t i = checkBoxes.size(); i-- > 0;) {
        rt::Ref<rt::Xml> radio = walk < radios.size() ? radios[walk] : nullptr;
        // Counted before the null test below, so that a missing check box uses up its element and
        // the pairs after it still match.
        ++walk;
        auto checkBox = checkBoxes[i];
        if (!checkBox) continue;
        // The text format comes from the group's element, not from the single radio, so the check
        // boxes share one look.
        auto label = formatButtonText(data, checkBox);
        // The active style belongs to the group, so it is set once, from the first check box that
        // yields a label. It copies that label's border, font, alignment and colour as they are
        // after formatting.
        if (label && !styled) {
            styled = true;
            auto border = rt::make<BorderDef>(label->borderStyle, label->borderColor, label->borderSize, label->borderQuality);
            group->set_activeStyle(
                rt::make<CheckStyle>(0xFFFFFF, FontDef::copyFromFlxText(label), label->get_alignment(), label->color, border));
        }
        checkBox->set_textX(textX);
        checkBox->set_textY(textY);
        if (radio) _loadTooltip(checkBox, radio);
    }
    // Width and height are tested apart: giving either one is enough to mark the group as fixed,
    // and the other side is then left alone.
    if (fixedWidth != 0) {
        group->fixedSize = true;
        group->set_width(fixedWidth);
    }
    if (fixedHeight != 0) {
        group->fixedSize = true;
        group->set_height(fixedHeight);
    }
    return group;
}

rt::Ref<FlxSprite> FlxUI::_loadTabMenu(const rt::Ref<rt::Xml>& data) {
    auto backDefinition = getDefinition(U::xml_str(data, "back_def"));
    // Without a back definition the element is merged with itself, so the background is built from
    // the menu's own attributes.
    auto backData = consolidateData(backDefinition ? backDefinition : data, data);
    std::string backType = U::xml_str(data, "back_type", true, std::string("chrome"));
    rt::Ref<FlxSprite> back;
    // Any word other than "region" and "sprite" gives the 9-slice background, including the
    // default "chrome" and misspelt ones.
    if (backType == "region")
        back = rt::make<FlxUIRegion>();
    else if (backType == "sprite")
        back = _loadSprite(backData);
    else
        back = _load9SliceSprite(backData, "tab_menu");

    bool stretch = U::xml_bool(data, "stretch_tabs");
    // Index 0 holds the layer for the selected tab and index 1 the layer for the others; either
    // can be replaced alone.
    std::vector<std::string> stacking{"front", "back"};
    if (auto node = firstChildNamed(data, "stacking")) {
        stacking[0] = U::xml_str(node, "toggled", true, std::string("front"));
        stacking[1] = U::xml_str(node, "untoggled", true, std::string("back"));
    }
    // Left absent when the attribute is missing, so the menu can tell "no spacing given" from a
    // spacing of 0.
    std::optional<rt::Float> spacing;
    if (!U::xml_str(data, "spacing", true).empty()) spacing = _loadWidth(data, 0, "spacing");
    auto tabOffset = math::FlxPoint::get(_loadWidth(data, 0, "tab_x"), _loadHeight(data, 0, "tab_y"));

    auto tabChildren = data->elementsNamed("tab");
    rt::Ref<rt::Xml> tabDefinition;
    std::string tabDefName;
    // The loop doesn't stop at the first match, so the last tab with a use_def decides for the
    // whole menu. If A names x, B names none and C names y, all three are merged with y.
    for (auto& tab : tabChildren) {
        std::string use = U::xml_str(tab, "use_def");
        if (!use.empty()) tabDefName = use;
    }
    if (!tabDefName.empty())
        tabDefinition = getDefinition(tabDefName);
    else if (!tabChildren.empty())
        tabDefinition = tabChildren.front();

    auto tabs = std::make_shared<std::vector<rt::Ref<FlxUITypedButton>>>();
    for (auto& tab : tabChildren) {
        std::string name = U::xml_name(tab);
        // A tab without a name is dropped, since the name is what identifies its button.
        if (name.empty()) continue;
        auto tabData = consolidateData(tab, tabDefinition);
        auto button = std::dynamic_pointer_cast<FlxUITypedButton>(_loadButton(tabData, true, true, "tab_menu"));
        if (!button) continue;
        button->name = name;
        tabs->push_back(button);
        // The tooltip is read from the merged data, not from the tab element alone, so the shared
        // definition takes part in it.
        _loadTooltip(button, tabData);
    }
    if (!tabs->empty()) {
        // Tabs whose shared definition says nothing about text get a white label with a one-pixel
        // outline. A "text" child in the definition turns this off, so the look it describes isn't
        // painted over.
        if (!tabDefinition || !hasChildNamed(tabDefinition, "text")) {
            for (auto& tab : *tabs) {
                if (!tab->label) continue;
                tab->label->set_color(0xFFFFFF);
                if (auto text = std::dynamic_pointer_cast<FlxUIText>(tab->label)) {
                    text->set_borderStyle(text::FlxTextBorderStyle::OUTLINE);
                    text->set_borderColor(0);
                    text->set_borderSize(1);
                    text->set_borderQuality(1);
                }
            }
        }
        // When the shared definition has no width, the tabs are stretched even if stretch_tabs
        // says false. A width on a single tab doesn't count unless that tab is the pattern.
        if (!tabDefinition || !tabDefinition->exists("width")) stretch = true;
    }
    auto menu = rt::make<FlxUITabMenu>(back, tabs, nullptr, tabOffset, stretch, spacing, stacking);
    // The pages are built after the menu because each takes the menu as its event receiver, and
    // this FlxUI is handed over along with it.
    for (auto& groupElement : data->elementsNamed("group")) {
        auto page = rt::make<FlxUI>(groupElement, std::static_pointer_cast<IEventGetter>(menu), self<FlxUI>(), _ptr_tongue, "", nullptr);
        // Moves the page below the row of tabs, measured by the first tab: with tabs 20 high, a
        // page at y 0 goes to 20. Without tabs it stays where it is.
        if (!tabs->empty()) page->set_y(page->y + tabs->front()->get_height());
        // The name must be set before addGroup, so that the menu receives a page that already
        // carries it.
        page->name = U::xml_name(groupElement);
        menu->addGroup(page);
    }
    return menu;
}

// ---- cursor lists ------------------------------------------------------------------------

void FlxUI::_loadCursor(const rt::Ref<rt::Xml>& data) {
    auto lists = data->elementsNamed("list");
    if (lists.empty()) return;
    // Created on first use and then kept, so a later cursor element adds its lists after the
    // existing ones.
    if (!cursorLists) cursorLists = std::make_shared<std::vector<WidgetList>>();
    // The parent is held weakly. Locking it once keeps it alive for the whole loop, or gives null
    // when there is none.
    auto parent = _superIndexUI.lock();
    for (auto& list : lists) {
        auto widgets = std::make_shared<std::vector<rt::Ref<FlxSprite>>>();
        std::string ids = U::xml_str(list, "ids");
        size_t at = 0;
        // Takes one id per turn: for "a,b" it reads "a", moves to index 2, reads "b" and stops as
        // no comma is left. Ids aren't trimmed, so a space after a comma becomes part of the id.
        for (;;) {
            size_t comma = ids.find(',', at);
            std::string id = ids.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            rt::Ref<FlxSprite> widget;
            // This layout's own index comes first. The parent is asked only when the id isn't in
            // it at all, so a local entry hides a parent's widget of the same name.
            if (_asset_index && _asset_index->has(id))
                widget = spriteOf(_asset_index->get(id));
            else if (parent)
                widget = parent->getAsset(id, true);
            // Unknown ids are passed over and the rest keep their written order, which is the
            // order of the list.
            if (widget) widgets->push_back(widget);
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        // Added even if it is empty, so each list element has its place among the lists.
        cursorLists->push_back(widgets);
    }
}

}  // namespace zazovu::ui
