/*
 * Holds the named contents of a UI container: sprites, groups, definitions, variables and tags,
 * each in an index by key that destroy empties. Lookups start in the container's own index and,
 * when recursive, go on through the parent container. Element readers turn XML, merged with shared
 * definitions, into anchors, fonts, borders and tooltips. Events go to the receiver given at
 * construction, while some helpers speak to the innermost UI state on screen instead. Code that
 * reorders or swaps members writes the member lists directly and must then tell the group that
 * owns them.
 */
#include "engine/ui/FlxUI.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxState.h"
#include "engine/FlxSubState.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/BorderDef.h"
#include "engine/ui/FlxUIButton.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUILoadSupport.h"
#include "engine/ui/FlxUITooltipManager.h"
#include "engine/ui/FontDef.h"
#include "engine/ui/IFireTongue.h"
#include "engine/ui/IFlxUIState.h"
#include "engine/ui/TooltipStyle.h"
#include "engine/ui/U.h"
#include "runtime/Num.h"

namespace zazovu::ui {

namespace {

// A missing index, as after destroy, and a missing key both answer null, which lets the callers go
// on to the parent.
template <class T>
rt::Ref<T> entryOf(const rt::Ref<rt::StringMap>& index, const std::string& key) {
    if (!index || !index->has(key)) return nullptr;
    return index->get(key).template as<T>();
}

// Collects the keys first because removing entries while walking the map would upset the walk. The
// map is emptied and not just dropped, so another holder of it keeps none of the contents alive.
void clearMap(rt::Ref<rt::StringMap>& map) {
    if (!map) return;
    std::vector<std::string> keys;
    for (auto& [key, value] : map->entries()) keys.push_back(key);
    for (auto& key : keys) map->remove(key);
    map = nullptr;
}

}  // namespace

void FlxUI::construct(const rt::Ref<rt::Xml>& data, const rt::Ref<IEventGetter>& ptr, const rt::Ref<FlxUI>& superIndex,
                      const rt::Ref<IFireTongue>& tongue, const std::string&, const rt::Ref<rt::StringMap>& uiVars) {
    _assetsToCleanUp = std::make_shared<std::vector<std::string>>();
    _scaledAssets = std::make_shared<std::vector<std::string>>();
    FlxUIGroup::construct(0, 0);
    _ptr_tongue = tongue;
    // The receiver and the parent container are held weakly and are locked at each use, so someone
    // else must keep them alive.
    _ptr = ptr;
    if (superIndex) _superIndexUI = superIndex;
    // The variables are copied into a map of this container's own, so a later setVariable does not
    // reach the caller's map.
    if (uiVars) {
        _variable_index = std::make_shared<rt::StringMap>();
        for (auto& [key, value] : uiVars->entries()) _variable_index->set(key, value);
    }
    // Comes last, once the receiver, parent, tongue and variables that loading may ask for are in
    // place.
    if (data) load(data);
}

// Root means that the receiver is itself the innermost UI state. A receiver that is no UI state
// casts to null, and that would equal a missing state, so the last test rules it out.
bool FlxUI::get_isRoot() {
    auto receiver = _ptr.lock();
    return receiver && dynamic_cast<IFlxUIState*>(receiver.get()) == getLeafUIState() && getLeafUIState() != nullptr;
}

rt::Ref<IFireTongue> FlxUI::get_tongue() { return _ptr_tongue; }

// Hands the tongue down to nested containers. Texts that have already been made are not translated
// again here.
rt::Ref<IFireTongue> FlxUI::set_tongue(const rt::Ref<IFireTongue>& tongue) {
    _ptr_tongue = tongue;
    _tongueSet(get_members(), tongue);
    return tongue;
}

// The old widget loses focus before the new one gains it, so the suppression set for an open list
// is lifted before any new one is applied. Setting the same widget again runs both steps.
rt::Ref<FlxSprite> FlxUI::set_focus(const rt::Ref<FlxSprite>& widget) {
    if (focus) onFocusLost(focus);
    focus = widget;
    if (widget) onFocus(widget);
    return widget;
}

// ---- loading -----------------------------------------------------------------------------

void FlxUI::_onFinishLoad() {
    if (auto receiver = _ptr.lock()) receiver->getEvent("finish_load", rt::Dynamic(self<rt::Object>()), {}, nullptr);
}

// ---- element readers ---------------------------------------------------------------------

namespace {
// A non-empty name wins over the id.
std::string xmlName(const rt::Ref<rt::Xml>& data) {
    std::string name = U::xml_str(data, "name", true);
    return name.empty() ? U::xml_str(data, "id", true) : name;
}

rt::Ref<rt::Xml> firstNamed(const rt::Ref<rt::Xml>& data, const std::string& name) {
    auto list = data->elementsNamed(name);
    return list.empty() ? nullptr : list.front();
}
}  // namespace

// Lays an element over its definition. With width 100 and color red in the definition and width 50
// in the data, the result has width 50 and color red. If either side is missing the other is
// returned itself, not a copy, so callers must not change the result freely.
rt::Ref<rt::Xml> FlxUI::consolidateData(const rt::Ref<rt::Xml>& data, const rt::Ref<rt::Xml>& definition, bool combineUniqueChildren) {
    if (!data) return definition;
    if (!definition) return data;
    // Printing and parsing again makes a deep copy, which keeps the shared definition unchanged
    // for its next user.
    auto result = rt::Xml::parse(definition->print())->firstElement();
    for (auto& [key, value] : data->attributes()) result->set(key, value);
    result->setNodeName(data->nodeName());
    // The name comes from the data alone. Without one it is blanked, so the definition's own name
    // does not pass to the element that uses it.
    result->set("name", data->exists("name") || data->exists("id") ? xmlName(data) : std::string());
    for (auto& child : data->elements()) {
        if (combineUniqueChildren) {
            auto own = data->elementsNamed(child->nodeName());
            auto theirs = result->elementsNamed(child->nodeName());
            // Merges only when the tag occurs exactly once on both sides, and then takes over
            // attributes only: children below this child in the data are not carried across.
            if (own.size() == 1 && theirs.size() == 1) {
                for (auto& [key, value] : child->attributes()) theirs.front()->set(key, value);
                continue;
            }
        }
        // Each child goes in at the front, so data children A and B before a definition child D
        // end up as B, A, D. A search for the first element of a name therefore meets the data's
        // child before the definition's.
        result->insertChild(child->copy(), 0);
    }
    return result;
}

// The offsets are read from the element itself, while the sides come from its anchor child.
// Without that child there is no anchor, whatever x and y say.
rt::Ref<Anchor> FlxUI::_loadAnchor(const rt::Ref<rt::Xml>& data) {
    rt::Float x = _loadX(data), y = _loadY(data);
    auto anchor = firstNamed(data, "anchor");
    if (!anchor) return nullptr;
    return rt::make<Anchor>(x, y, U::xml_str(anchor, "x", true, std::string("right")), U::xml_str(anchor, "y", true, std::string("top")),
                            U::xml_str(anchor, "x-flush", true, std::string("left")),
                            U::xml_str(anchor, "y-flush", true, std::string("top")));
}

rt::Ref<BorderDef> FlxUI::_loadBorder(const rt::Ref<rt::Xml>& data) {
    auto border = BorderDef::fromXML(data);
    auto rounding = getRound(data, "floor");
    // Replaces the size that BorderDef read with one worked out by the layout's size rules and
    // rounded as the element asks; a missing border_size counts as 1.
    border->size = layout::toInt32(doRound(_getDataSize("h", U::xml_str(data, "border_size", false, std::string("1")), 1), rounding));
    return border;
}

rt::Ref<FontDef> FlxUI::_loadFontDef(const rt::Ref<rt::Xml>& data) {
    auto def = FontDef::fromXML(data);
    // The size is read again as a layout height, with 8 as the fallback, so it follows the same
    // rules as other measures.
    def->set_size(layout::toInt32(_loadHeight(data, 8, "size")));
    return def;
}

// The attribute holds a text flag, not finished text: getText looks it up in the given context,
// "ui" by default, and applies the letter-case code.
std::string FlxUI::_loadString(const rt::Ref<rt::Xml>& data, const std::string& attribute) {
    return getText(U::xml_str(data, attribute), U::xml_str(data, "context", true, "ui"), true, U::xml_str(data, "code", true));
}

void FlxUI::_loadTooltip(const rt::Ref<rt::Object>& thing, const rt::Ref<rt::Xml>& data) {
    auto tooltip = firstNamed(data, "tooltip");
    if (!tooltip) return;
    auto record = _loadTooltipData(tooltip);
    // A check box shows its tooltip over its own button, which covers box and label.
    rt::Ref<rt::Object> target = thing;
    if (auto checkBox = std::dynamic_pointer_cast<FlxUICheckBox>(thing))
        if (checkBox->button) target = std::dynamic_pointer_cast<rt::Object>(checkBox->button);
    // Without an innermost UI state, or without a tooltip manager there, the tooltip is dropped
    // silently.
    if (auto leaf = getLeafUIState())
        if (auto manager = leaf->get_tooltips()) manager->add(target, record);
}

rt::Ref<TooltipData> FlxUI::_loadTooltipData(const rt::Ref<rt::Xml>& tooltip) {
    auto data = rt::make<TooltipData>();
    data->title = "";
    data->body = "";
    data->style = rt::make<TooltipStyle>();
    auto& style = *data->style;
    // Minus one marks a measure as not set, since 0 is a usable width, border or padding.
    style.titleWidth = style.bodyWidth = style.borderSize = -1;
    style.leftPadding = style.rightPadding = style.topPadding = style.bottomPadding = -1;
    auto element = tooltip;
    // Definitions are laid under the element one after the other. The element's own values win,
    // then those of default:tooltip, and use_def fills in only what is still absent.
    if (auto def = getDefinition("default:tooltip")) element = consolidateData(element, def, true);
    if (!element) return data;
    if (element->exists("use_def"))
        if (auto def = getDefinition(U::xml_str(element, "use_def", true))) element = consolidateData(element, def, true);
    // The short form, a text attribute on the tooltip itself, is read as the title. A title child
    // read afterwards replaces its formatting, and its text too if that is not empty.
    if (element->exists("text")) _loadTooltipText(element, "text", data);
    if (auto title = firstNamed(element, "title")) _loadTooltipText(title, "text", data);
    if (auto body = firstNamed(element, "body")) _loadTooltipText(body, "text", data);
    data->anchor = _loadAnchor(element);
    _loadTooltipStyle(element, data);
    return data;
}

void FlxUI::_loadTooltipText(const rt::Ref<rt::Xml>& elementArg, const std::string& attribute, const rt::Ref<TooltipData>& data) {
    auto element = elementArg;
    std::string name = element->isDocument() ? "Document" : element->nodeName();
    // Text and offset are read before use_def is merged in, so they come from the element as
    // passed. Border, font, color and width below are read from the merged element.
    std::string text = _loadString(element, attribute);
    auto offset = math::FlxPoint::get(_loadX(element), _loadY(element));
    if (element->exists("use_def"))
        if (auto def = getDefinition(U::xml_str(element, "use_def", true))) element = consolidateData(element, def);
    auto border = _loadBorder(element);
    auto format = _loadFontDef(element);
    // Without a color the text is opaque black.
    format->format->color = U::xml_color(element, "color", true, static_cast<rt::Int>(0xFF000000u)).value_or(0);
    rt::Int width = layout::toInt32(_loadWidth(element, -1));
    auto& style = *data->style;
    // The node name chooses the half of the tooltip to fill, and an element of any other name
    // changes nothing. Empty text keeps what was set before, but the formatting is replaced in
    // either case.
    if (name == "body") {
        if (!text.empty()) data->body = text;
        style.bodyOffset = offset;
        style.bodyFormat = format;
        style.bodyWidth = width;
        style.bodyBorder = border;
    } else if (name == "title" || name == "tooltip") {
        if (!text.empty()) data->title = text;
        style.titleOffset = offset;
        style.titleFormat = format;
        style.titleWidth = width;
        style.titleBorder = border;
    }
}

void FlxUI::_loadTooltipStyle(const rt::Ref<rt::Xml>& element, const rt::Ref<TooltipData>& data) {
    auto& style = *data->style;
    style.background = U::xml_color(element, "background");
    style.borderSize = U::xml_i(element, "border", -1);
    style.borderColor = U::xml_color(element, "border_color");
    // Three cases are kept apart: no attribute leaves the arrow unset, an empty attribute gives an
    // empty string, and anything else becomes a graphic path.
    if (auto arrow = element->get("arrow"))
        style.arrow = arrow->empty() ? std::string() : U::gfx(*arrow);
    else
        style.arrow = std::nullopt;
    style.autoSizeHorizontal = U::xml_bool(element, "auto_size_horizontal", true);
    style.autoSizeVertical = U::xml_bool(element, "auto_size_vertical", true);
    rt::Int pad = layout::toInt32(_loadHeight(element, -1, "pad_all"));
    // A pad_all of 4 sets all four sides to 4 and the single attributes are not read. Without it
    // each side is read by itself and falls back to 0, so the -1 set earlier does not remain.
    if (pad != -1) {
        style.bottomPadding = style.topPadding = style.rightPadding = style.leftPadding = pad;
    } else {
        style.leftPadding = layout::toInt32(_loadWidth(element, 0, "pad_left"));
        style.rightPadding = layout::toInt32(_loadWidth(element, 0, "pad_right"));
        style.topPadding = layout::toInt32(_loadHeight(element, 0, "pad_top"));
        style.bottomPadding = layout::toInt32(_loadHeight(element, 0, "pad_bottom"));
    }
}

// The child gets this container both as receiver and as parent, so its events rise through here
// and its lookups fall back to here. No variables are passed, because getVariable can reach this
// container's through the parent.
rt::Ref<FlxUI> FlxUI::createUI(const rt::Ref<rt::Xml>& data) {
    auto me = self<FlxUI>();
    return rt::make<FlxUI>(data, std::static_pointer_cast<IEventGetter>(me), me, _ptr_tongue, liveFilePath.value_or(""), nullptr);
}

// ---- registries --------------------------------------------------------------------------

bool FlxUI::addAsset(const rt::Ref<FlxSprite>& asset, const std::string& key, const std::string& group_name, bool recursive) {
    // The first sprite under a key stays: a second one is refused and not added to any group, so
    // the caller still has to dispose of it.
    if (!_asset_index || _asset_index->has(key)) return false;
    // If the named group is not found, the sprite becomes a direct member of this container.
    auto holder = getGroup(group_name, recursive);
    if (holder)
        holder->add(asset);
    else
        add(asset);
    _asset_index->set(key, rt::Dynamic(std::static_pointer_cast<rt::Object>(asset)));
    return true;
}

void FlxUI::_addTags(const std::vector<std::string>& tags, const std::string& key) {
    if (!_tag_index) return;
    for (auto& tag : tags) {
        if (!_tag_index->has(tag)) _tag_index->set(tag, rt::Dynamic(std::make_shared<rt::Array>()));
        // The array is shared with the index, so the push below reaches the stored list without
        // setting it again.
        auto list = _tag_index->get(tag).arr();
        bool present = std::any_of(list->begin(), list->end(), [&](const rt::Dynamic& v) { return v.isString() && v.str() == key; });
        if (!present) list->push_back(key);
    }
}

// Keeps each key once. After cleanup or destroy the list is gone and the call does nothing.
void FlxUI::addToCleanup(const std::string& key) {
    if (_assetsToCleanUp && std::find(_assetsToCleanUp->begin(), _assetsToCleanUp->end(), key) == _assetsToCleanUp->end())
        _assetsToCleanUp->push_back(key);
}

void FlxUI::addToScaledAssets(const std::string& key) {
    if (_scaledAssets && std::find(_scaledAssets->begin(), _scaledAssets->end(), key) == _scaledAssets->end())
        _scaledAssets->push_back(key);
}

// Removes the noted bitmaps from the cache. Both lists are then dropped, not just emptied, so keys
// noted later are ignored.
void FlxUI::cleanup() {
    if (_assetsToCleanUp && FlxG::bitmap)
        for (auto& key : *_assetsToCleanUp) FlxG::bitmap->removeByKey(key);
    _assetsToCleanUp = nullptr;
    _scaledAssets = nullptr;
}

void FlxUI::setSuperIndex(const rt::Ref<FlxUI>& flxUI) { _superIndexUI = flxUI; }

void FlxUI::setVariable(const std::string& key, const std::string& value) {
    if (!_variable_index) _variable_index = std::make_shared<rt::StringMap>();
    _variable_index->set(key, rt::Dynamic(value));
}

// The container's own value hides a parent's value of the same key. Not finding one is distinct
// from finding an empty string.
std::optional<std::string> FlxUI::getVariable(const std::string& key, bool recursive) {
    if (_variable_index && _variable_index->has(key)) return _variable_index->get(key).str();
    if (recursive)
        if (auto parent = _superIndexUI.lock()) return parent->getVariable(key, recursive);
    return std::nullopt;
}

// ---- lookups -----------------------------------------------------------------------------

rt::Ref<FlxSprite> FlxUI::spriteOf(const rt::Dynamic& value) { return value.as<FlxSprite>(); }

rt::Ref<FlxSprite> FlxUI::getAsset(const std::string& key, bool recursive) {
    if (auto found = entryOf<FlxSprite>(_asset_index, key)) return found;
    if (recursive)
        if (auto parent = _superIndexUI.lock()) return parent->getAsset(key, recursive);
    return nullptr;
}

// Tests for the key alone, without looking at what is stored under it.
bool FlxUI::hasAsset(const std::string& key, bool recursive) {
    if (_asset_index && _asset_index->has(key)) return true;
    if (recursive)
        if (auto parent = _superIndexUI.lock()) return parent->hasAsset(key, recursive);
    return false;
}

rt::Ref<FlxUIGroup> FlxUI::getGroup(const std::string& key, bool recursive) {
    if (auto found = entryOf<FlxUIGroup>(_group_index, key)) return found;
    if (recursive)
        if (auto parent = _superIndexUI.lock()) return parent->getGroup(key, recursive);
    return nullptr;
}

// Tries the plain key here and in the parents, then the same key with the "include:" prefix. The
// parent runs through both forms before this container tries its own prefixed one, so for "title"
// a parent's "include:title" comes before the one held here.
rt::Ref<rt::Xml> FlxUI::getDefinition(const std::string& key, bool recursive) {
    if (auto found = entryOf<rt::Xml>(_definition_index, key)) return found;
    if (recursive)
        if (auto parent = _superIndexUI.lock())
            if (auto found = parent->getDefinition(key, recursive)) return found;
    // A key that already contains the prefix is not prefixed again, which ends the recursion.
    if (key.find("include:") == std::string::npos) return getDefinition("include:" + key, recursive);
    return nullptr;
}

rt::Ref<text::FlxText> FlxUI::getFlxText(const std::string& key, bool recursive) {
    return std::dynamic_pointer_cast<text::FlxText>(getAsset(key, recursive));
}

std::vector<rt::Ref<FlxSprite>> FlxUI::getAllAssets() {
    std::vector<rt::Ref<FlxSprite>> assets;
    if (_asset_index)
        for (auto& [key, value] : _asset_index->entries()) assets.push_back(spriteOf(value));
    return assets;
}

std::vector<std::string> FlxUI::getAssetKeys() {
    std::vector<std::string> keys;
    if (_asset_index)
        for (auto& [key, value] : _asset_index->entries()) keys.push_back(key);
    return keys;
}

// An unknown or empty tag gives no list at all. Tags store keys, not sprites, so keys whose sprite
// has been removed are skipped, and the list may then be present but empty.
std::optional<std::vector<rt::Ref<FlxSprite>>> FlxUI::getAssetsWithTag(const std::string& tag) {
    if (!_tag_index || !_tag_index->has(tag)) return std::nullopt;
    auto ids = _tag_index->get(tag).arr();
    if (!ids || ids->empty()) return std::nullopt;
    std::vector<rt::Ref<FlxSprite>> assets;
    for (auto& id : *ids)
        if (auto asset = getAsset(id.str())) assets.push_back(asset);
    return assets;
}

// A given sprite takes precedence and the key is then ignored. Only direct members of the indexed
// groups are compared; null also stands for a sprite held by the container itself, which _sendTo
// relies on.
rt::Ref<FlxUIGroup> FlxUI::getAssetGroup(const std::string& key, const rt::Ref<FlxSprite>& thing) {
    rt::Ref<FlxSprite> target = thing;
    if (!target) {
        if (key.empty()) return nullptr;
        target = getAsset(key);
        if (!target) return nullptr;
    }
    if (!_group_index) return nullptr;
    for (auto& [groupKey, value] : _group_index->entries()) {
        auto group = value.as<FlxUIGroup>();
        auto members = group ? group->get_members() : nullptr;
        if (members && std::find(members->begin(), members->end(), target) != members->end()) return group;
    }
    return nullptr;
}

// ---- showing and replacing ---------------------------------------------------------------

void FlxUI::showAsset(const std::string& key, bool visible, std::optional<bool> active) {
    // Reads this container's own index only, so a parent's sprite of the same key is not touched.
    auto asset = entryOf<FlxSprite>(_asset_index, key);
    if (!asset) return;
    asset->set_visible(visible);
    // Unless told otherwise, a hidden sprite also stops being active and a shown one starts again.
    asset->set_active(active.value_or(visible));
}

void FlxUI::showGroup(const std::string& key, bool show, std::optional<bool> active) {
    auto group = getGroup(key, false);
    if (!group) return;
    group->set_visible(show);
    group->set_active(active.value_or(show));
}

// A sprite is preferred to a group of the same key. The answer is the new visibility, so false
// means either now hidden or not found. The active flag is not changed.
bool FlxUI::toggleShow(const std::string& key) {
    if (auto asset = entryOf<FlxSprite>(_asset_index, key)) return asset->set_visible(!asset->visible);
    if (auto group = getGroup(key, false)) return group->set_visible(!group->visible);
    return false;
}

// Puts a sprite, which must not be null, in the place of the one under the key. Null comes back
// when the key is unknown or the old sprite was destroyed; otherwise the caller receives the old
// sprite and has to dispose of it. Tags hold keys, so they lead to the new sprite from then on.
rt::Ref<FlxSprite> FlxUI::replaceAsset(const std::string& key, const rt::Ref<FlxSprite>& replace, bool center_x, bool center_y,
                                       bool destroy_old) {
    auto old = getAsset(key, false);
    if (!old) return nullptr;
    // Centering keeps the middle: an old sprite at x 100 and 80 wide, replaced by one 60 wide,
    // puts the new one at 100 + (80 - 60) * 0.5 = 110.
    replace->set_x(center_x ? old->x + (old->get_width() - replace->get_width()) * 0.5 : old->x);
    replace->set_y(center_y ? old->y + (old->get_height() - replace->get_height()) * 0.5 : old->y);
    // The new sprite takes the old one's slot in the member list, which keeps the drawing order.
    replaceInGroup(old, replace);
    _asset_index->remove(key);
    _asset_index->set(key, rt::Dynamic(std::static_pointer_cast<rt::Object>(replace)));
    if (destroy_old) {
        old->destroy();
        return nullptr;
    }
    return old;
}

// Takes the sprite out of its member list and the index. If it is not destroyed it is returned,
// and is then the caller's to keep or dispose of.
rt::Ref<FlxSprite> FlxUI::removeAsset(const std::string& key, bool destroy) {
    auto old = getAsset(key, false);
    if (old) {
        replaceInGroup(old, nullptr, true);
        _asset_index->remove(key);
    }
    if (destroy && old) {
        old->destroy();
        return nullptr;
    }
    return old;
}

// Replaces at most one slot, searching the indexed groups first and the container's own members
// after them.
void FlxUI::replaceInGroup(const rt::Ref<FlxSprite>& target, const rt::Ref<FlxSprite>& replace, bool splice) {
    auto replaceIn = [&](const MemberList& members) {
        if (!members) return false;
        for (size_t i = 0; i < members->size(); ++i) {
            if (!(*members)[i] || (*members)[i] != target) continue;
            (*members)[i] = replace;
            // A null replacement leaves an empty slot unless splice asks for the slot to go as
            // well, which moves the later members up by one.
            if (!replace && splice) members->erase(members->begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        return false;
    };
    if (_group_index)
        for (auto& [key, value] : _group_index->entries())
            if (auto group = value.as<FlxUIGroup>(); group && replaceIn(group->get_members())) {
                // The list was changed behind the group's back, so its length is brought into line
                // and it is told of the write.
                if (group->group) {
                    group->group->length = static_cast<rt::Int>(group->get_members()->size());
                    group->group->membersWritten();
                }
                return;
            }
    if (replaceIn(get_members()) && group) {
        group->length = static_cast<rt::Int>(get_members()->size());
        group->membersWritten();
    }
}

void FlxUI::sendToFront(const std::string& key, bool recursive) {
    if (auto asset = getAsset(key, recursive)) _sendTo(asset, 1);
}

void FlxUI::sendToBack(const std::string& key, bool recursive) {
    if (auto asset = getAsset(key, recursive)) _sendTo(asset, -1);
}

// Moves a member to one end of its list: in a, b, c, sending a to the front gives b, c, a, because
// later members are drawn over earlier ones. The sprite's own group is reordered if it has one,
// otherwise this container.
void FlxUI::_sendTo(const rt::Ref<FlxSprite>& thing, rt::Int direction) {
    MemberList members;
    rt::Ref<FlxUIGroup> holder = getAssetGroup("", thing);
    if (holder)
        members = holder->get_members();
    else if (hasThis(thing))
        members = get_members();
    if (!members || (direction != -1 && direction != 1)) return;
    auto at = std::find(members->begin(), members->end(), thing);
    if (at == members->end()) return;
    // The caller must pass a handle of its own and not a reference into this list, since the slot
    // is erased before the sprite is inserted again.
    members->erase(at);
    if (direction == -1)
        members->insert(members->begin(), thing);
    else
        members->push_back(thing);
    // The number of members is the same as before, so only the write has to be reported and not a
    // new length.
    if (auto& inner = holder ? holder->group : group) inner->membersWritten();
}

// ---- events and requests -----------------------------------------------------------------

void FlxUI::getEvent(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data, const rt::Ref<rt::Array>& params) {
    // If the receiver no longer exists the event ends here, and post_load does not reach the child
    // containers either.
    auto receiver = _ptr.lock();
    if (!receiver) return;
    receiver->getEvent(name, sender, data, params);
    // Most events only travel up; post_load is also sent down to nested containers. The index is
    // tested after the receiver has run, since its handler may have destroyed this container.
    if (name != "post_load" || !_asset_index) return;
    // A child whose receiver is this container would hand the event straight back.
    for (auto& [key, value] : _asset_index->entries())
        if (auto child = value.as<FlxUI>(); child && child->_ptr.lock().get() != static_cast<IEventGetter*>(this))
            child->getEvent("post_load", sender, data, nullptr);
}

void FlxUI::callEvent(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data, const rt::Ref<rt::Array>& params) {
    getEvent(name, sender, data, params);
}

rt::Dynamic FlxUI::getRequest(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data,
                              const rt::Ref<rt::Array>& params) {
    // Without a receiver the answer is an empty value, which callers cannot tell from a receiver
    // that answered with one.
    if (auto receiver = _ptr.lock()) return receiver->getRequest(name, sender, data, params);
    return {};
}

// Follows the chain of substates to the innermost. If that one is not a UI state the answer is
// null, even when an outer state is one.
IFlxUIState* FlxUI::getLeafUIState() {
    FlxState* screen = FlxG::get_state().get();
    if (!screen) return nullptr;
    while (screen->subState) screen = screen->subState.get();
    return dynamic_cast<IFlxUIState*>(screen);
}

void FlxUI::event(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data, const rt::Ref<rt::Array>& params) {
    // Goes straight to the innermost UI state and bypasses any container's receiver; without such
    // a state the event is dropped.
    if (auto leaf = getLeafUIState()) leaf->getEvent(name, sender, data, params);
}

rt::Dynamic FlxUI::request(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data, const rt::Ref<rt::Array>& params) {
    if (auto leaf = getLeafUIState()) return leaf->getRequest(name, sender, data, params);
    return {};
}

void FlxUI::forceFocus(bool focused, const rt::Ref<FlxSprite>& thing) {
    if (auto leaf = getLeafUIState()) leaf->forceFocus(focused, thing);
}

// ---- focus -------------------------------------------------------------------------------

namespace {
// Only an open drop-down list silences the other clickables; it is the one widget spared.
bool isDropDownMenu(const rt::Ref<FlxSprite>& widget) { return widget && widget->classInfo().fullName() == "zazovu.ui.FlxUIDropDownMenu"; }
}  // namespace

// Any widget other than a drop-down menu leaves the others as they are.
void FlxUI::onFocus(const rt::Ref<FlxSprite>& widget) {
    if (!isDropDownMenu(widget)) return;
    if (auto members = get_members())
        for (auto member : *members) setWidgetSuppression(member, widget, true);
}

void FlxUI::onFocusLost(const rt::Ref<FlxSprite>& widget) {
    if (!isDropDownMenu(widget)) return;
    // No widget is spared here, so the menu that had the focus is reset along with the rest.
    if (auto members = get_members())
        for (auto member : *members) setWidgetSuppression(member, nullptr, false);
}

void FlxUI::setWidgetSuppression(const rt::Ref<FlxSprite>& asset, const rt::Ref<FlxSprite>& spared, bool suppressed) {
    if (!asset) return;
    // Tested before the group case, so a widget that is both is switched as a whole and its
    // members are not visited.
    if (auto clickable = dynamic_cast<IFlxUIClickable*>(asset.get())) {
        // The spared menu has to be the same object; other drop-down menus are silenced like any
        // clickable.
        if (isDropDownMenu(asset) && asset == spared) return;
        clickable->set_skipButtonUpdate(suppressed);
        return;
    }
    if (auto group = std::dynamic_pointer_cast<FlxUIGroup>(asset)) {
        auto members = group->get_members();
        if (!members) return;
        // Walks a copy of the list, so a member whose setter changes the group cannot upset the
        // loop.
        auto copy = *members;
        for (auto& member : copy) setWidgetSuppression(member, spared, suppressed);
    }
}

// ---- localisation ------------------------------------------------------------------------

void FlxUI::_tongueSet(const FlxUIGroup::MemberList& list, const rt::Ref<IFireTongue>& tongue) {
    if (!list) return;
    for (auto& member : *list) {
        // A nested container is tested for first because it is also a group. Its setter stores the
        // tongue and goes on to its own members, whereas a plain group is only walked through.
        if (auto ui = std::dynamic_pointer_cast<FlxUI>(member))
            ui->set_tongue(tongue);
        else if (auto group = std::dynamic_pointer_cast<FlxUIGroup>(member))
            _tongueSet(group->get_members(), tongue);
    }
}

// The container's tongue is asked first and the fallback function second. With neither, the flag
// itself is returned, without the letter-case code applied. A missing context means "data" here.
std::string FlxUI::getText(const std::string& flag, const std::optional<std::string>& context, bool safe,
                           const std::optional<std::string>& code) {
    std::string ctx = context.value_or("data");
    std::string caseCode = code.value_or("");
    if (_ptr_tongue) return formatFromCode(_ptr_tongue->get(flag, ctx, safe), caseCode);
    if (getTextFallback) return formatFromCode(getTextFallback(flag, ctx, safe), caseCode);
    return flag;
}

// An unknown or empty code returns the text unchanged.
std::string FlxUI::formatFromCode(const std::string& text, const std::string& code) {
    if (code == "fu") return U::FU(text);
    if (code == "fu_") return U::FU_(text);
    if (code == "l") return U::toLower(text);
    if (code == "u") return U::toUpper(text);
    return text;
}

// Takes the tongue from the innermost UI state and not from a container, so the font helpers below
// follow the screen that is showing.
rt::Ref<IFireTongue> FlxUI::__getTongue() {
    if (auto leaf = getLeafUIState()) return leaf->get__tongue();
    return nullptr;
}

std::string FlxUI::font(const std::string& name, const std::optional<std::string>& style, const std::optional<std::string>& extension) {
    auto tongue = __getTongue();
    // The tongue may swap the font for one that suits the language; without a tongue the name is
    // used as given.
    return U::font(tongue ? tongue->getFont(name) : name, style, extension);
}

rt::Int FlxUI::fontSize(const std::string& name, rt::Int size) {
    auto tongue = __getTongue();
    // Without a tongue the size comes back unchanged.
    return tongue ? tongue->getFontSize(name, size) : size;
}

std::string FlxUI::fontStr(const std::string& name, const std::optional<std::string>& style) {
    auto tongue = __getTongue();
    return U::fontStr(tongue ? tongue->getFont(name) : name, style);
}

// ---- static helpers ----------------------------------------------------------------------

rt::Ref<FlxSprite> FlxUI::_center(const rt::Ref<FlxSprite>& thing, bool centerX, bool centerY) {
    // Centers on the game's size, not on the container: at a width of 640 a sprite 100 wide goes
    // to (640 - 100) * 0.5 = 270.
    if (centerX) thing->set_x((FlxG::width - thing->get_width()) * 0.5);
    if (centerY) thing->set_y((FlxG::height - thing->get_height()) * 0.5);
    return thing;
}

void FlxUI::_delta(const rt::Ref<FlxSprite>& thing, rt::Float dx, rt::Float dy) {
    thing->set_x(thing->x + dx);
    thing->set_y(thing->y + dy);
}

rt::Int FlxUI::thisWidth() { return FlxG::width; }
rt::Int FlxUI::thisHeight() { return FlxG::height; }

rt::Ref<rt::Xml> FlxUI::unparentXML(const rt::Ref<rt::Xml>& x) { return U::unparentXML(x); }

// Orders by ascending sort value. If either side has none, the two count as equal.
rt::Int FlxUI::sortParams(const rt::Dynamic& a, const rt::Dynamic& b) {
    rt::Dynamic sa = U::field(a, "sort"), sb = U::field(b, "sort");
    if (sa.isNull() || sb.isNull()) return 0;
    if (sa.asFloat() < sb.asFloat()) return -1;
    if (sb.asFloat() < sa.asFloat()) return 1;
    return 0;
}

// ---- per frame and end of life -----------------------------------------------------------

void FlxUI::update(rt::Float elapsed) {
    // Holds back the members' updates until more than safe_input_delay_time has passed. With a
    // delay of 0.1 and frames of 0.03 the sums are 0.03, 0.06, 0.09 and 0.12, so the fourth frame
    // ends the delay and already updates the members.
    if (do_safe_input_delay) {
        // The engine's frame time, not the argument: the delay is in real frames.
        _safe_input_delay_elapsed += FlxG::elapsed;
        if (safe_input_delay_time < _safe_input_delay_elapsed)
            do_safe_input_delay = false;
        else
            return;
    }
    FlxUIGroup::update(elapsed);
}

void FlxUI::destroy() {
    // Clearing the indexes only lets go of their references; the sprites are not destroyed by it.
    // Later lookups find no index and answer null or false.
    clearMap(_group_index);
    clearMap(_asset_index);
    if (_tag_index) {
        // The tag lists are shared arrays, so they are emptied themselves before the map that
        // holds them is cleared.
        for (auto& [key, value] : _tag_index->entries())
            if (auto list = value.arr()) list->clear();
        clearMap(_tag_index);
    }
    clearMap(_definition_index);
    clearMap(_variable_index);
    clearMap(_mode_index);
    _ptr.reset();
    _superIndexUI.reset();
    _ptr_tongue = nullptr;
    if (cursorLists) {
        for (auto& list : *cursorLists)
            if (list) list->clear();
        cursorLists->clear();
        cursorLists = nullptr;
    }
    // The noted bitmap keys are forgotten without touching the cache, so cleanup has to be called
    // before destroy if those bitmaps are to be removed.
    for (auto* list : {&_assetsToCleanUp, &_scaledAssets})
        if (*list) {
            (*list)->clear();
            *list = nullptr;
        }
    if (_failure_checks) {
        _failure_checks->clear();
        _failure_checks = nullptr;
    }
    _modeElements.clear();
    // Assigned directly and not through set_focus, so onFocusLost does not run over the members
    // during teardown.
    focus = nullptr;
    FlxUIGroup::destroy();
}

}  // namespace zazovu::ui
