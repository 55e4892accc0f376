#pragma once
#include <optional>
#include <string>

#include "runtime/Num.h"

namespace zazovu::util {

// A text value that grows by whole characters.
class UnicodeBuffer {
public:
    explicit UnicodeBuffer(std::optional<std::string> text = std::nullopt) : text_(text.value_or("")) {}

    // Appends the character with this code and yields the new text.
    UnicodeBuffer addChar(rt::Int code) const;
    std::string toString() const { return text_; }

private:
    std::string text_;
};

}  // namespace zazovu::util
