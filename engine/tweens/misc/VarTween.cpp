/*
 * Drives numeric fields of an arbitrary object towards given end values. tween() splits each
 * dotted path into an owner object and a final field name and records the end value. The first
 * update past the delay reads the start values and turns each end value into a difference; from
 * then on updates write start plus difference times the scale. A NaN start value is the mark,
 * shared by these steps, that the reading is still to come.
 */
#include "engine/tweens/misc/VarTween.h"

#include <cmath>
#include <limits>

#include "engine/tweens/FlxTweenManager.h"
#include "engine/tweens/TweenFieldAccess.h"
#include "runtime/Failure.h"
#include "runtime/Object.h"

namespace zazovu::tweens::misc {

namespace {
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The field names of a properties container in its own order, with the value of each.
std::vector<std::pair<std::string, rt::Dynamic>> entriesOf(const rt::Dynamic& properties) {
    std::vector<std::pair<std::string, rt::Dynamic>> entries;
    if (auto record = properties.rec()) {
        for (auto& [name, value] : record->fields()) entries.emplace_back(name, value);
    } else if (auto map = properties.stringMap()) {
        for (auto& [name, value] : map->entries()) entries.emplace_back(name, value);
    } else if (auto object = properties.object()) {
        std::vector<std::string> names;
        object->listFieldNames(names);
        for (auto& name : names) entries.emplace_back(name, object->getFieldByName(name, true));
    }
    return entries;
}
}  // namespace

void VarTween::construct(const TweenOptions& options, rt::Ref<FlxTweenManager> manager_) { FlxTween::construct(options, manager_); }

rt::Ref<VarTween> VarTween::tween(const rt::Dynamic& object, const rt::Dynamic& properties, rt::Float duration_) {
    _object = object;
    _properties = properties;
    // A tween used again must drop the old entries; the fresh ones carry NaN, so the start values
    // are read anew.
    _propertyInfos.clear();
    duration = duration_;
    start();
    initializeVars();
    return self<VarTween>();
}

void VarTween::initializeVars() {
    if (!fieldAccess::hasMembers(_properties)) rt::fail("Unsupported properties container - use an object containing key/value pairs.");
    for (auto& [path, endValue] : entriesOf(_properties)) {
        rt::Dynamic target = _object;
        size_t from = 0;
        // For "scale.x" the first dot is at 5: target becomes the object in "scale", from becomes
        // 6, and "x" is left as the field. A path without a dot skips the loop and keeps the root
        // object.
        for (size_t dot; (dot = path.find('.', from)) != std::string::npos; from = dot + 1) {
            std::string component = path.substr(from, dot - from);
            target = fieldAccess::read(target, component);
            if (!fieldAccess::hasMembers(target))
                rt::fail("The object does not have the property " + quoted(component) + " in " + quoted(path));
        }
        _propertyInfos.push_back({target, path.substr(from), std::numeric_limits<rt::Float>::quiet_NaN(), endValue.asFloat()});
    }
}

void VarTween::setStartValues() {
    for (auto& info : _propertyInfos) {
        // Null is caught before the conversion, so a missing field and a non-numeric one fail with
        // different messages.
        if (fieldAccess::read(info.object, info.field).isNull()) rt::fail("The object does not have the property " + quoted(info.field));
        rt::Float value = fieldAccess::asNumber(fieldAccess::read(info.object, info.field));
        if (std::isnan(value)) rt::fail("The property " + quoted(info.field) + " is not numeric.");
        info.startValue = value;
        // Until here range held the end value. Going from 1 to 0.25 leaves -0.75, and a scale of
        // 0.5 then writes 1 - 0.375 = 0.625. A second pass over the same entries would subtract
        // again, so this must run once per tween() call.
        info.range -= value;
    }
}

void VarTween::destroy() {
    FlxTween::destroy();
    _object = nullptr;
    _properties = nullptr;
    _propertyInfos.clear();
}

void VarTween::update(rt::Float elapsed) {
    rt::Float delay = executions < 1 ? startDelay : loopDelay;
    // While the delay lasts only the base class is updated: no field is read or written, so
    // changes made to the object meanwhile still count towards its start values.
    if (_secondsSinceStart < delay) {
        FlxTween::update(elapsed);
        return;
    }
    // Start values are read once, at the first update that begins with the delay spent.
    if (!_propertyInfos.empty() && std::isnan(_propertyInfos.front().startValue)) setStartValues();
    FlxTween::update(elapsed);
    // The base update may leave the tween inactive; the fields then keep their last values.
    if (!active) return;
    for (auto& info : _propertyInfos)
        if (!info.object.isNull()) fieldAccess::write(info.object, info.field, info.startValue + info.range * scale);
}

bool VarTween::isTweenOf(const rt::Dynamic& object, const std::string& field) {
    // Without a field name the root object matches, even if only nested objects are driven. For
    // the path "scale.x" the field "x" matches with the scale object and not with the root.
    if (object == _object && field.empty()) return true;
    for (auto& info : _propertyInfos)
        if (object == info.object && (field.empty() || field == info.field)) return true;
    return false;
}

}  // namespace zazovu::tweens::misc

using zazovu::tweens::misc::VarTween;

RT_REGISTER(zazovu::tweens::misc::VarTween, "zazovu.tweens.misc.VarTween", zazovu::tweens::FlxTween) {
    RT_FIELD(c, _object);
    RT_FIELD(c, _properties);
    // Each property as a record of its four entries; a fresh copy, as every list is by name.
    c.fieldBy("_propertyInfos", [](VarTween& t) {
        auto list = std::make_shared<rt::Array>();
        for (auto& info : t._propertyInfos)
            list->push_back(rt::Dynamic::record({{"object", info.object},
                                                 {"field", info.field},
                                                 {"startValue", rt::Dynamic::strictFloat(info.startValue)},
                                                 {"range", rt::Dynamic::strictFloat(info.range)}}));
        return rt::Dynamic(list);
    });
    c.method("tween", [](VarTween& t, const std::vector<rt::Dynamic>& args) {
        // An argument left out by the caller is passed on as null instead of reading past the end
        // of the list.
        auto arg = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        return rt::toDynamic(t.tween(arg(0), arg(1), arg(2).asFloat()));
    });
    RT_METHOD(c, destroy);
    RT_METHOD(c, update);
    RT_METHOD(c, initializeVars);
    RT_METHOD(c, setStartValues);
}
