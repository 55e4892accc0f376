#pragma once
// The game's saved settings and records, as fields of the bound save's data record.
#include <string_view>

#include "runtime/Dynamic.h"

class SaveData {
public:
    // The saved field, null when it was never written or no save is bound.
    static rt::Dynamic field(std::string_view name);
    static void setField(std::string_view name, rt::Dynamic value);
    // A saved switch: on only when the field holds a true value.
    static bool flag(std::string_view name) { return field(name).asBool(); }
    // Writes the save to disk; false when there is no save or the write failed.
    static bool flush();
};
