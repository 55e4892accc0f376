#pragma once
// A two-way table of input names and codes (keys, gamepad buttons), built once from a list in
// which the first entry for a name, or for a code, wins.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Num.h"
#include "runtime/Text.h"

namespace zazovu::input {

struct InputNames {
    std::unordered_map<std::string, rt::Int> byName;
    std::unordered_map<rt::Int, std::string> byCode;

    explicit InputNames(const std::vector<std::pair<std::string, rt::Int>>& names) {
        for (auto& [name, code] : names) {
            byName.emplace(name, code);
            byCode.emplace(code, name);
        }
    }
    // Names are upper case; a lower-case letter in `name` matches its capital. `none` when unknown.
    rt::Int fromString(std::string_view name, rt::Int none) const {
        std::string upper = rt::text::upperCase(std::string(name));
        auto found = byName.find(upper);
        return found == byName.end() ? none : found->second;
    }
    std::optional<std::string> toString(rt::Int code) const {
        auto found = byCode.find(code);
        if (found == byCode.end()) return std::nullopt;
        return found->second;
    }
};

}  // namespace zazovu::input
