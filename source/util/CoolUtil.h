#pragma once
// Small helpers of the screens: difficulty names, text assets as lists of trimmed lines, and
// runs of whole numbers.
#include <optional>
#include <string>
#include <vector>

#include "runtime/List.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class CoolUtil : public rt::Object {
    RT_CLASS(CoolUtil)
public:
    static inline rt::List<std::string> difficultyArray =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Easy", "Normal", "Hard"});

    // Null for an index outside the list.
    static std::optional<std::string> difficultyFromInt(rt::Int index);
    // The lines of the text asset, trimmed, the text's own leading and trailing blank lines
    // dropped; a missing asset gives no lines.
    static std::vector<std::string> coolTextFile(const std::string& path);
    static std::vector<std::string> coolStringFile(const std::string& text);
    // min, min + 1, ..., max - 1.
    static std::vector<rt::Int> numberArray(rt::Int max, rt::Int min = 0);
    // White space (codes 9 to 13 and 32) taken off both ends.
    static std::string trim(const std::string& text);
};
