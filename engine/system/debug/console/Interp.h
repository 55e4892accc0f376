#pragma once
#include <string>
#include <vector>

#include "engine/system/debug/console/ConsoleScript.h"
#include "runtime/List.h"

namespace zazovu::system::debug::console {

// The console's evaluator: field reads and writes go through the objects' property accessors,
// and reading or writing a field of null fails naming the field.
class Interp : public ScriptEvaluator {
    RT_CLASS(Interp)
public:
    void construct() {}

    // The local names, then the global ones.
    rt::List<std::string> getGlobals() const;
    static rt::Ref<rt::Array> toArray(const rt::Ref<rt::Array>& iterator);
    rt::Dynamic get(const rt::Dynamic& object, const std::string& field) override;
    rt::Dynamic set(const rt::Dynamic& object, const std::string& field, const rt::Dynamic& value) override;
};

}  // namespace zazovu::system::debug::console
