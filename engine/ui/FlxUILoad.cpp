// The layout frame of FlxUI: walking a layout document, merging defaults, definitions,
// includes and injections into its elements, registering what they build, the second pass
// that places and sizes everything once it exists, and the load conditions of elements.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUILoadSupport.h"
#include "engine/ui/FlxUIRegion.h"
#include "engine/ui/IFireTongue.h"
#include "engine/ui/IFlxUIWidget.h"
#include "engine/ui/U.h"
#include "platform/display/PictureBudget.h"
#include "runtime/Failure.h"

namespace zazovu::ui {

using layout::firstChildNamed;
using layout::hasChildNamed;

namespace {

// The result is a separate list, so a loop over it stays valid when loading takes elements out of
// the document. Null data gives an empty list.
std::vector<rt::Ref<rt::Xml>> childElements(const rt::Ref<rt::Xml>& data) {
    return data ? data->elements() : std::vector<rt::Ref<rt::Xml>>{};
}

// Replaces every direct `inject` child of data by the child elements of the document it names,
// expanding the injected document's own injections first. A document that cannot be loaded,
// or one that is already being injected further up (which would never end), is dropped.
void expandInjections(const rt::Ref<rt::Xml>& data, std::vector<std::string>& chain) {
    // The search starts afresh on each pass because the children have changed. Every pass removes
    // one inject element and inserted content has already been expanded, so the loop ends.
    for (;;) {
        auto inject = firstChildNamed(data, "inject");
        if (!inject) return;
        std::string id = U::xml_name(inject);
        auto& siblings = data->children();
        size_t position = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), inject) - siblings.begin());
        data->removeChild(inject);
        // The chain holds only the documents being expanded at this moment. If a injects b and b
        // injects a, the inner a is dropped, yet one document may inject b twice side by side,
        // since b leaves the chain after each expansion.
        if (std::find(chain.begin(), chain.end(), id) != chain.end()) continue;
        auto root = U::xml(id, std::string("xml"), false);
        if (!root) continue;
        chain.push_back(id);
        expandInjections(root, chain);
        chain.pop_back();
        // The position moves on with each insert, which keeps the order: a, inject, b with an
        // injected document of x and y becomes a, x, y, b.
        for (auto& child : root->elements()) data->insertChild(child, position++);
    }
}

}  // namespace

// ---- loading -----------------------------------------------------------------------------

void FlxUI::load(const rt::Ref<rt::Xml>& data) {
    // The budget lives until load returns, so it spans the first pass and the post-load pass. An
    // element that exceeds it is caught in _loadSub or _postLoadThing, and the elements after it
    // still load.
    platform::display::PictureBudget pictures(maxPictureBytes);
    _group_index = std::make_shared<rt::StringMap>();
    _asset_index = std::make_shared<rt::StringMap>();
    _tag_index = std::make_shared<rt::StringMap>();
    _definition_index = std::make_shared<rt::StringMap>();
    // Unlike the other indexes, the variables survive a new load, so values set beforehand can
    // decide load conditions.
    if (!_variable_index) _variable_index = std::make_shared<rt::StringMap>();
    _mode_index = std::make_shared<rt::StringMap>();
    if (!data) {
        _onFinishLoad();
        return;
    }
    // Only a UI that is not inside another one creates the "screen" region. It is registered
    // before any element is read, so that elements can refer to it by name.
    if (!_superIndexUI.lock()) {
        auto screen = rt::make<FlxUIRegion>(0, 0, FlxG::width, FlxG::height);
        screen->set_name(std::string("screen"));
        addAsset(screen, "screen");
        if (auto override_ = firstChildNamed(data, "screen_override"); override_ && _loadTest(override_)) {
            _loadPosition(override_, screen);
            rt::Float w = _loadWidth(override_, FlxG::width);
            rt::Float h = _loadHeight(override_, FlxG::height);
            screen->resize(w, h);
        }
    }
    _data = data;

    std::vector<std::string> chain;
    // Injections come before everything else, so that definitions, modes and groups brought in
    // this way are read like the document's own.
    expandInjections(data, chain);

    // Includes are read before the document's own entries. Their definitions get an "include:"
    // prefix and so stay apart from local ones, but their defaults share the "default:" keys and
    // their point size the same fields, so what the document sets itself replaces them.
    for (auto& include : data->elementsNamed("include")) {
        auto root = U::xml(U::xml_name(include));
        if (!root) continue;
        for (auto& definition : root->elementsNamed("definition"))
            _definition_index->set("include:" + U::xml_name(definition), rt::Dynamic(unparentXML(definition)));
        if (hasChildNamed(root, "point_size")) _loadPointSize(root);
        for (auto& def : root->elementsNamed("default"))
            if (_loadTest(def)) _definition_index->set("default:" + U::xml_name(def), rt::Dynamic(unparentXML(def)));
    }
    if (hasChildNamed(data, "point_size")) _loadPointSize(data);
    for (auto& definition : data->elementsNamed("definition")) {
        if (!_loadTest(definition)) continue;
        std::string id = U::xml_name(definition);
        // These prefixes mark entries that load writes itself; skipping such names keeps a plain
        // definition from landing on one of those keys.
        if (id.find("default:") != std::string::npos || id.find("include:") != std::string::npos) continue;
        _definition_index->set(id, rt::Dynamic(unparentXML(definition)));
    }
    for (auto& def : data->elementsNamed("default"))
        if (_loadTest(def)) _definition_index->set("default:" + U::xml_name(def), rt::Dynamic(unparentXML(def)));
    // Each variable is stored as soon as it is read, so the load condition of a later one can test
    // an earlier one. Definitions and defaults were tested above, before any variable of this
    // document was stored.
    for (auto& variable : data->elementsNamed("variable")) {
        if (!_loadTest(variable)) continue;
        std::string id = U::xml_name(variable);
        if (!id.empty()) _variable_index->set(id, rt::Dynamic(U::xml_str(variable, "value")));
    }
    // Stored modes leave the document; the post-load pass still looks for the default among
    // all of them, in document order.
    _modeElements = data->elementsNamed("mode");
    for (auto& mode : _modeElements) {
        if (!_loadTest(mode)) continue;
        std::string id = U::xml_name(mode);
        auto applied = applyNodeConditionals(mode);
        _mode_index->set(id, rt::Dynamic(unparentXML(applied)));
    }
    // Groups are created ahead of the other elements, so a group attribute finds its group
    // wherever the group stands in the document. A custom group is requested from the receiver,
    // and a plain one takes its place if none comes back.
    for (auto& groupElement : data->elementsNamed("group")) {
        if (!_loadTest(groupElement)) continue;
        std::string id = U::xml_name(groupElement);
        std::string custom = U::xml_str(groupElement, "custom");
        rt::Ref<FlxUIGroup> newGroup;
        if (!custom.empty())
            if (auto receiver = _ptr.lock())
                newGroup =
                    receiver->getRequest("ui_get_group:", rt::Dynamic(self<rt::Object>()), rt::Dynamic(custom), nullptr).as<FlxUIGroup>();
        if (!newGroup) newGroup = rt::make<FlxUIGroup>(0, 0);
        newGroup->name = id;
        _group_index->set(id, rt::Dynamic(std::static_pointer_cast<rt::Object>(newGroup)));
        add(newGroup);
    }
    for (auto& element : childElements(data)) _loadSub(element);
    _postLoad(data);
}

// A load_if that has children is only a wrapper: when it passes, its children load as if they
// stood in its place, to any depth. A picture refused by the budget costs only the element that
// asked for it.
void FlxUI::_loadSub(const rt::Ref<rt::Xml>& data, rt::Int iteration) {
    std::string type = data->nodeName();
    if (type == "load_if") {
        if (_loadTest(data))
            for (auto& child : childElements(data)) _loadSub(child, iteration + 1);
        return;
    }
    try {
        _loadElement(type, data);
    } catch (const platform::display::PictureBudgetExceeded& refused) {
        layout::refusePictureOf(data, refused);
    }
}

void FlxUI::_loadElement(const std::string& type, const rt::Ref<rt::Xml>& data) {
    std::string id = U::xml_name(data);
    rt::Ref<FlxUIGroup> holder;
    if (data->exists("group")) holder = getGroup(U::xml_str(data, "group", true));
    auto thing = _loadThing(type, data);
    // Null is a normal result: the element failed its load conditions, or its type acts on other
    // elements or was dealt with elsewhere. Nothing is registered or added for it.
    if (!thing) return;
    _loadGlobals(data, thing);
    if (!id.empty()) {
        _asset_index->set(id, rt::Dynamic(std::static_pointer_cast<rt::Object>(thing)));
        if (auto widget = dynamic_cast<IFlxUIWidget*>(thing.get())) widget->set_name(id);
        std::string tags = U::xml_str(data, "tags");  // as written: tags are found by their own case
        if (!tags.empty()) {
            std::vector<std::string> list;
            size_t at = 0;
            for (;;) {
                // Splits at the commas and trims nothing: "hud,top" gives "hud" and "top", while a
                // space after the comma would become part of the second tag.
                size_t comma = tags.find(',', at);
                list.push_back(tags.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
            _addTags(list, id);
        }
    }
    _loadTooltip(thing, data);
    if (holder)
        holder->add(thing);
    else
        add(thing);
    _loadPosition(data, thing);
}

// The order matters. The default for the element type is merged first, so it can itself supply
// use_def; the named definition follows, then the locale, marrowdef and window changes. The load
// test runs on the merged result, so a condition written in a default or definition also counts.
// Null means the element is not to be built.
rt::Ref<rt::Xml> FlxUI::_loadThingGetInfo(const rt::Ref<rt::Xml>& data) {
    rt::Ref<rt::Xml> info = data;
    if (auto def = getDefinition("default:" + data->nodeName())) info = consolidateData(data, def, true);
    std::string use = U::xml_str(info, "use_def", true);
    if (!use.empty()) info = consolidateData(info, getDefinition(use));
    info = applyNodeConditionals(info);
    return _loadTest(info) ? info : nullptr;
}

rt::Ref<FlxSprite> FlxUI::_loadThing(const std::string& type, const rt::Ref<rt::Xml>& data) {
    auto info = _loadThingGetInfo(data);
    if (!info) return nullptr;
    // This is the first of two alignments; _postLoadElement aligns again when all elements have
    // been built.
    if (type == "align") {
        _alignThing(info, true);
        return nullptr;
    }
    if (type == "bar") return _loadBar(info);
    if (type == "box") return _loadBox(info);
    if (type == "button") return _loadButton(info);
    if (type == "button_toggle") return _loadButton(info, true, true);
    if (type == "change") {
        _changeThing(info);
        return nullptr;
    }
    if (type == "checkbox") return _loadCheckBox(info);
    // Failure checks measure finished widgets, so they are kept for _postLoad. The element is
    // taken out of the document so that the post-load walk does not come across it, and the merged
    // info is what gets stored.
    if (type == "failure") {
        if (!_failure_checks) _failure_checks = std::make_shared<std::vector<rt::Ref<rt::Xml>>>();
        unparentXML(data);
        _failure_checks->push_back(info);
        return nullptr;
    }
    if (type == "input_text") return _loadInputText(info);
    if (type == "line") return _loadLine(info);
    if (type == "default" || type == "group" || type == "include" || type == "inject" || type == "load_if" || type == "mode")
        return nullptr;
    if (type == "chrome" || type == "nine_slice" || type == "nine_slice_sprite" || type == "nineslice" || type == "nineslicesprite")
        return _load9SliceSprite(info, "");
    if (type == "num_stepper" || type == "numeric_stepper" || type == "numstepper") return _loadNumericStepper(info);
    // In this pass the target must already have been built by an earlier element. One that comes
    // later is positioned by the same element in the post-load pass.
    if (type == "position") {
        if (auto target = getAsset(U::xml_name(info))) _loadPosition(info, target);
        return nullptr;
    }
    if (type == "dropdown" || type == "dropdown_menu" || type == "pulldown" || type == "pulldown_menu") return _loadDropDownMenu(info);
    if (type == "radio_group") return _loadRadioGroup(info);
    if (type == "region") return _loadRegion(info);
    if (type == "sprite") return _loadSprite(info);
    if (type == "tab_menu") return _loadTabMenu(info);
    if (type == "text") return _loadText(info);
    if (type == "tile_test") return _loadTileTest(info);
    if (type == "layout" || type == "ui") return _loadLayout(info);
    // A type not matched above is left to the receiver: an element named gauge is requested as
    // "ui_get:gauge", with the merged info as data and the element as written as the only
    // parameter.
    auto receiver = _ptr.lock();
    if (!receiver) return nullptr;
    auto params = std::make_shared<rt::Array>();
    params->push_back(rt::Dynamic(std::static_pointer_cast<rt::Object>(data)));
    auto answer = receiver->getRequest("ui_get:" + type, rt::Dynamic(self<rt::Object>()),
                                       rt::Dynamic(std::static_pointer_cast<rt::Object>(info)), params);
    return answer.as<FlxSprite>();
}

void FlxUI::_loadGlobals(const rt::Ref<rt::Xml>& data, const rt::Ref<FlxSprite>& thing) {
    thing->set_visible(U::xml_bool(data, "visible", true));
    thing->set_active(U::xml_bool(data, "active", true));
    thing->ID = U::xml_i(data, "num_id");
    thing->set_alpha(U::xml_f(data, "alpha", 1.0));
}

// The -1 stands for a missing size. If x and y are both below 1, the single "value" is used for
// both, so 1.5 sets both axes. An x of 2 without a y sets _pointX and leaves _pointY as it was.
void FlxUI::_loadPointSize(const rt::Ref<rt::Xml>& data) {
    auto pointSize = firstChildNamed(data, "point_size");
    if (!pointSize) return;
    rt::Float x = _loadWidth(pointSize, -1, "x");
    rt::Float y = _loadHeight(pointSize, -1, "y");
    if (x < 1 && y < 1) {
        y = _loadHeight(pointSize, -1, "value");
        x = y;
    }
    if (x > 0) _pointX = x;
    if (y > 0) _pointY = y;
}

rt::Ref<FlxUI> FlxUI::_loadLayout(const rt::Ref<rt::Xml>& data) {
    std::string name = U::xml_str(data, "name", true);
    rt::Float x = _loadX(data), y = _loadY(data);
    auto ui = createUI(data);
    ui->set_x(x);
    ui->set_y(y);
    ui->name = name;
    return ui;
}

// Returns true when the condition holds, which means the layout has failed. A percentage is taken
// of the screen: on a screen 600 high, a height > 50% check gives a limit of 300, so a widget 320
// high fails with failed_by at 20. A missing target or a value that is no number counts as not
// failed.
bool FlxUI::_checkFailure(const rt::Ref<rt::Xml>& data) {
    std::string target = U::xml_str(data, "target", true);
    std::string property = U::xml_str(data, "property", true);
    std::string compare = U::xml_str(data, "compare", true);
    std::string value = U::xml_str(data, "value", true);
    auto thing = getAsset(target);
    if (!thing) return false;
    bool vertical = property == "h" || property == "height";
    bool horizontal = property == "w" || property == "width";
    rt::Float measured = vertical ? thing->get_height() : horizontal ? thing->get_width() : 0;
    rt::Float limit = 0;
    rt::Float fraction = U::perc_to_float(value);
    if (!std::isnan(fraction)) {
        limit = vertical ? screenHeight() * fraction : horizontal ? screenWidth() * fraction : 0;
    } else {
        if (!U::isStrNum(value)) return false;
        limit = rt::num::parseFloat(value);
    }
    bool holds = false;
    if (compare == "<")
        holds = measured < limit;
    else if (compare == "<=")
        holds = measured <= limit;
    else if (compare == "=" || compare == "==")
        holds = measured == limit;
    else if (compare == ">")
        holds = measured > limit;
    else if (compare == ">=")
        holds = measured >= limit;
    if (holds) failed_by = std::fabs(measured - limit);
    return holds;
}

// The order is deliberate: elements get their final place and size, then the default mode is set,
// and only then do the failure checks measure the result. The finish is reported last, when failed
// and failed_by are settled.
void FlxUI::_postLoad(const rt::Ref<rt::Xml>& data) {
    _postLoaded = true;
    if (data) {
        for (auto& element : childElements(data)) _postLoadThing(element->nodeName(), element);
        auto modes = std::move(_modeElements);
        _modeElements.clear();
        // The first mode in document order marked as default wins; later ones are ignored.
        for (auto& mode : modes)
            if (U::xml_bool(mode, "is_default")) {
                setMode(U::xml_name(mode));
                break;
            }
    }
    if (_failure_checks) {
        // Stops at the first check that holds, so failed_by belongs to that check.
        for (auto& check : *_failure_checks)
            if (_checkFailure(check)) {
                failed = true;
                break;
            }
        _failure_checks->clear();
        _failure_checks = nullptr;
    }
    _onFinishLoad();
}

void FlxUI::_postLoadThing(const std::string& type, const rt::Ref<rt::Xml>& data) {
    if (type == "load_if") {
        if (_loadTest(data))
            for (auto& child : childElements(data)) _postLoadThing(child->nodeName(), child);
        return;
    }
    if (!_loadTest(data)) return;
    try {
        _postLoadElement(type, data);
    } catch (const platform::display::PictureBudgetExceeded& refused) {
        layout::refusePictureOf(data, refused);
    }
}

void FlxUI::_postLoadElement(const std::string& type, const rt::Ref<rt::Xml>& data) {
    std::string id = U::xml_name(data);
    // Groups are looked up in an index of their own, so a group and another element may share a
    // name without being mixed up here.
    rt::Ref<FlxSprite> thing = type == "group" ? rt::Ref<FlxSprite>(getGroup(id)) : getAsset(id);
    if (type == "align") {
        _alignThing(data);
        return;
    }
    if (type == "change") {
        _changeThing(data);
        return;
    }
    if (type == "position") {
        if (thing) _loadPosition(data, thing);
        return;
    }
    if (type == "cursor") {
        _loadCursor(data);
        return;
    }
    if (thing && type != "group") {
        if (dynamic_cast<IResizable*>(thing.get())) {
            rt::Float w = _getDataSize("w", U::xml_str(data, "width", true));
            rt::Float h = _getDataSize("h", U::xml_str(data, "height", true));
            // A size of 0 counts as not given, and a size the widget already has needs no change.
            bool hasW = w != 0 && w != thing->get_width();
            bool hasH = h != 0 && h != thing->get_height();
            auto bounds = calcMaxMinSize(data);
            if (bounds.isRecord()) {
                auto record = bounds.rec();
                if (hasW) {
                    // The minimum is applied before the maximum, so the maximum wins if they
                    // conflict. A width of 300 with limits 50 and 200 becomes 200; writing 200
                    // back as both limits leaves _resizeThing no other width to choose.
                    w = std::max(w, U::field(bounds, "min_width").asFloat());
                    w = std::min(w, U::field(bounds, "max_width").asFloat());
                    record->set("min_width", rt::Dynamic(w));
                    record->set("max_width", rt::Dynamic(w));
                }
                if (hasH) {
                    h = std::max(h, U::field(bounds, "min_height").asFloat());
                    h = std::min(h, U::field(bounds, "max_height").asFloat());
                    record->set("min_height", rt::Dynamic(h));
                    record->set("max_height", rt::Dynamic(h));
                }
                _resizeThing(thing, bounds);
            }
        }
        // Both coordinates go to 0, so _loadPosition starts from the origin rather than from where
        // the first pass put the widget. By now the elements it may refer to have been built, even
        // those further down the document.
        thing->set_x(thing->x - thing->x);
        thing->set_y(thing->y - thing->y);
        _loadPosition(data, thing);
    }
    // Reordering also applies to groups, which the sizing and positioning above leave alone.
    if (thing) {
        std::string sendTo = U::xml_str(data, "send_to", true);
        if (sendTo == "back" || sendTo == "bottom")
            _sendTo(thing, -1);
        else if (sendTo == "front" || sendTo == "top")
            _sendTo(thing, 1);
    }
    // A nested UI that has not had its own second pass is told to run it now; the flag keeps one
    // that has from doing it twice.
    if (auto child = std::dynamic_pointer_cast<FlxUI>(thing); child && !child->_postLoaded)
        child->getEvent("post_load", rt::Dynamic(self<rt::Object>()), {}, nullptr);
}

// ---- variables and overrides -------------------------------------------------------------

bool FlxUI::checkVariable(const std::string& key, const std::string& value, const std::string& type, const std::string& op,
                          bool recursive) {
    std::optional<std::string> variable;
    if (_variable_index && _variable_index->has(key))
        variable = _variable_index->get(key).str();
    else if (recursive)
        variable = getVariable(key, true);
    return U::compareStringVars(variable.value_or(""), value, type, op);
}

// Longer operators are tried before the shorter ones they contain. "lives<=3" splits into lives,
// <= and 3; trying "=" first would leave "lives<" as the name. Text such as "a=b=c" has no
// operator that occurs exactly once and gives no condition.
std::optional<FlxUI::VarCondition> FlxUI::parseVarValue(const std::string& varValue) {
    for (const char* op : {"!==", "==", "!=", "<=", ">=", "=", "<", ">"}) {
        std::string text(op);
        size_t at = varValue.find(text);
        if (at == std::string::npos) continue;
        // Exactly two parts: the operator occurs once.
        if (varValue.find(text, at + text.size()) != std::string::npos) continue;
        return VarCondition{varValue.substr(0, at), text, varValue.substr(at + text.size())};
    }
    return std::nullopt;
}

// Changes go into a copy, so a stored definition or the document itself keeps its attributes for
// later use. Without matching children the argument itself comes back, so a caller must not take
// the result for a private copy. Where several kinds set the same attribute, window beats
// marrowdef and marrowdef beats locale.
rt::Ref<rt::Xml> FlxUI::applyNodeConditionals(const rt::Ref<rt::Xml>& infoArg) {
    if (!infoArg || !(infoArg->isElement() || infoArg->isDocument())) return infoArg;
    bool locale = hasChildNamed(infoArg, "locale"), marrowdef = hasChildNamed(infoArg, "marrowdef"),
         window = hasChildNamed(infoArg, "window");
    if (!locale && !marrowdef && !window) return infoArg;
    auto info = infoArg->copy();
    if (locale) applyNodeChanges(info, "locale");
    if (marrowdef) applyNodeChanges(info, "marrowdef");
    if (window) applyNodeChanges(info, "window");
    return info;
}

// Writes the attributes of matching change elements straight into data, so callers pass a copy. A
// locale child must name the current locale, and a window child the game size: "1280,720" matches
// a game of 1280 by 720. For marrowdef each child is checked by its own name, so several can
// apply, the later ones overwriting the earlier.
rt::Ref<rt::Xml> FlxUI::applyNodeChanges(const rt::Ref<rt::Xml>& data, const std::string& nodeName) {
    std::string target;
    if (nodeName == "locale") {
        if (!_ptr_tongue) return data;
        target = U::toLower(_ptr_tongue->get_locale());
    } else if (nodeName == "window") {
        target = std::to_string(FlxG::width) + "," + std::to_string(FlxG::height);
    }
    for (auto& child : data->elementsNamed(nodeName)) {
        std::string id = U::xml_name(child);
        if (nodeName == "marrowdef") target = U::checkMarrowdef(id) ? id : std::string();
        if (id != target) continue;
        for (auto& change : child->elementsNamed("change"))
            for (auto& [key, value] : change->attributes()) data->set(key, value);
    }
    return data;
}

// ---- load conditions ---------------------------------------------------------------------

bool FlxUI::_loadTest(const rt::Ref<rt::Xml>& node) {
    if (!node) return true;
    std::string name = node->isDocument() ? "Document" : node->nodeName();
    if (name == "load_if" && !_loadTestSub(node)) return false;
    for (auto& child : node->elementsNamed("load_if"))
        if (child->children().empty() && !_loadTestSub(child)) return false;
    return true;
}

// Each condition present is compared with "is" separately. With is="false" every one of them must
// fail, so a resolution and a variable together mean neither may match, not merely that one of
// them does not.
bool FlxUI::_loadTestSub(const rt::Ref<rt::Xml>& node) {
    bool is = U::xml_bool(node, "is", true);
    rt::Float screenRatio = static_cast<rt::Float>(FlxG::width) / static_cast<rt::Float>(FlxG::height);
    rt::Float aspect = U::xml_f(node, "aspect_ratio", -1);
    if (aspect != -1) {
        rt::Float diff = screenRatio - aspect;
        bool pass = true;
        // A game of 1280 by 720 has a ratio of about 1.778. Against an aspect_ratio of 1.6 the
        // difference is about 0.178, so a tolerance of 0.1 does not pass and one of 0.2 does.
        if (node->exists("tolerance")) {
            pass = !(std::fabs(diff) > U::xml_f(node, "tolerance", 0.1));
        } else if (node->exists("tolerance_plus") || node->exists("tolerance_minus")) {
            rt::Float plus = U::xml_f(node, "tolerance_plus", -1), minus = U::xml_f(node, "tolerance_minus", -1);
            // Only the limit for the side on which the screen ratio lies is used, and -1 means
            // that side has no limit.
            if (screenRatio > aspect && plus != -1 && std::fabs(diff) > plus) pass = false;
            if (screenRatio < aspect && minus != -1 && std::fabs(diff) > minus) pass = false;
        }
        if (pass != is) return false;
    }
    // Here tolerance is read as a pair, one value per axis, and without it the size must match
    // exactly. At 1280 by 720, a resolution of 1300,720 passes with a tolerance of 20,0, since a
    // difference equal to the tolerance is allowed.
    if (auto resolution = U::xml_pt(node, "resolution")) {
        auto tolerance = U::xml_pt(node, "tolerance");
        rt::Float tx = tolerance ? tolerance->x : 0, ty = tolerance ? tolerance->y : 0;
        bool pass = !(std::fabs(resolution->x - FlxG::width) > tx || std::fabs(resolution->y - FlxG::height) > ty);
        if (pass != is) return false;
    }
    std::string marrowdef = U::xml_str(node, "marrowdef", true);
    if (!marrowdef.empty()) {
        // With value="false" the condition passes when the check of the marrowdef comes back
        // false.
        bool pass = U::checkMarrowdef(marrowdef) == U::xml_bool(node, "value", true);
        if (pass != is) return false;
    }
    std::string variable = U::xml_str(node, "variable");
    if (!variable.empty()) {
        std::string type = U::xml_str(node, "type", true, std::string("string"));
        auto condition = parseVarValue(variable);
        // Text that parseVarValue cannot split counts as passed, so the element still loads unless
        // "is" is false.
        bool pass = condition ? checkVariable(condition->variable, condition->value, type, condition->op) : true;
        if (pass != is) return false;
    }
    return true;
}

}  // namespace zazovu::ui
