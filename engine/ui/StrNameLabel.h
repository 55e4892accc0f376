#pragma once
// A (name, label) pair: the id and the shown text of a drop-down entry.
#include <optional>
#include <string>

#include "runtime/Reflect.h"

namespace zazovu::ui {

class StrNameLabel : public rt::Object {
    RT_CLASS(StrNameLabel)
public:
    std::string name;
    std::string label;

    // Null texts become empty ones.
    void construct(const std::optional<std::string>& name = std::string(), const std::optional<std::string>& label = std::string());
    rt::Ref<StrNameLabel> copy();
    std::string toString() override;
    // -1, 0 or 1 by character codes, a proper prefix first: ascending order as a sort's comparison.
    static rt::Int sortByName(const rt::Ref<StrNameLabel>& a, const rt::Ref<StrNameLabel>& b);
    static rt::Int sortByLabel(const rt::Ref<StrNameLabel>& a, const rt::Ref<StrNameLabel>& b);
};

}  // namespace zazovu::ui
