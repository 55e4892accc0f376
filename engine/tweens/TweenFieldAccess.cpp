/*
 * Gives the tweens one way to read and write members by name, whatever kind of value holds them.
 */
#include "engine/tweens/TweenFieldAccess.h"

#include "runtime/Object.h"
#include "runtime/Utf8.h"

namespace zazovu::tweens::fieldAccess {

// The kinds without members are listed, so a kind added later counts as having them until it is
// named here.
bool hasMembers(const rt::Dynamic& value) {
    using K = rt::Dynamic::Kind;
    switch (value.kind()) {
        case K::Null:
        case K::Bool:
        case K::Int:
        case K::Float:
        case K::Function:
            return false;
        default:
            return true;
    }
}

rt::Dynamic read(const rt::Dynamic& target, const std::string& name) {
    if (auto object = target.object()) return object->getFieldByName(name, true);
    if (auto record = target.rec()) return record->get(name);
    if (auto map = target.stringMap()) return map->get(name);
    // Reached only after instances, records and maps, so a map's own "length" key wins over this
    // one.
    if (name == "length") {
        if (auto list = target.arr()) return static_cast<rt::Int>(list->size());
        // The helper does the counting because the string's size would be in bytes, 2 for "é".
        if (target.isString()) return static_cast<rt::Int>(rt::utf8::length(target.str()));
    }
    return {};
}

void write(const rt::Dynamic& target, const std::string& name, rt::Float value) {
    if (auto object = target.object()) {
        object->setFieldByName(name, rt::Dynamic(value), true);
        return;
    }
    if (auto record = target.rec()) {
        record->set(name, rt::Dynamic(value));
        return;
    }
    // Any other kind of target, such as a list, is left unchanged.
    if (auto map = target.stringMap()) map->set(name, rt::Dynamic(value));
}

rt::Float asNumber(const rt::Dynamic& value) {
    if (value.isString()) return rt::num::parseFloat(value.str());
    return value.asFloat();
}

}  // namespace zazovu::tweens::fieldAccess
