#pragma once
#include <optional>
#include <string>

#include "runtime/Reflect.h"

// Small helpers the game's screens share.
class CoolUtil : public rt::Object {
    RT_CLASS(CoolUtil)
public:
    // "Easy", "Normal" or "Hard" for 0, 1 and 2; nothing out of range.
    static std::optional<std::string> difficultyFromInt(rt::Int difficulty);
};
