/*
 * Uses the difficulty as a table index; the range check must grow along with the table.
 */
#include "source/CoolUtil.h"

std::optional<std::string> CoolUtil::difficultyFromInt(rt::Int difficulty) {
    static const char* const names[] = {"Easy", "Normal", "Hard"};
    if (difficulty < 0 || difficulty > 2) return std::nullopt;
    return names[difficulty];
}

RT_REGISTER(CoolUtil, "CoolUtil", rt::Object) {
    RT_STATIC_METHOD(c, difficultyFromInt);
}
