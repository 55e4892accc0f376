#pragma once
// The characters a chart can name: for each, its atlas, health-bar colour, animations with
// their draw offsets, first animation and facing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Num.h"

struct CharacterAnimation {
    const char* name;
    const char* prefix;
    std::vector<rt::Int> indices;  // empty: every frame of the prefix
    bool looped;
    rt::Float offsetX, offsetY;
};

struct CharacterRow {
    const char* name;
    const char* atlas;
    std::optional<std::string> library;
    const char* iconColor;  // null: the class default
    std::vector<CharacterAnimation> animations;
    const char* firstAnimation;
    bool flipX;
    bool traceFrameCount;  // the player's atlases report their frame count
};

class CharacterRoster {
public:
    static const std::vector<CharacterRow>& rows();
    // The row of exactly that name, or null.
    static const CharacterRow* find(std::string_view name);
    // The known character that stands in for a name outside the roster: "bf" on the player's
    // side, "gf" for a girlfriend version, else "dad".
    static const char* fallbackFor(std::string_view name, bool isPlayer);
};
