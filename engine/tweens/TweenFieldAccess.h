#pragma once
// How tweens reach the fields they drive: by name, through the getters and setters of an
// instance, or the fields of a record.
#include <string>

#include "runtime/Dynamic.h"

namespace zazovu::tweens::fieldAccess {

// Records, maps, lists, texts and instances have members; null, numbers, booleans and
// functions do not.
bool hasMembers(const rt::Dynamic& value);
// The member's value through its getter; null for a missing member or a value without members.
rt::Dynamic read(const rt::Dynamic& target, const std::string& name);
// Writes the member through its setter; a null target is skipped.
void write(const rt::Dynamic& target, const std::string& name, rt::Float value);
// The value as a number: numbers as they are, a text by its leading number (NaN when it has
// none), a boolean as 0 or 1, anything else 0.
rt::Float asNumber(const rt::Dynamic& value);

}  // namespace zazovu::tweens::fieldAccess
