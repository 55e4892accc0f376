/*
 * Counts calls to saveScore without storing scores, and adds a difficulty suffix to song names for
 * 0 and 2 only.
 */
#pragma once
#include <string>
#include "runtime/Num.h"
class Highscore {
public:
    static inline int saves = 0;
    static void saveScore(const std::string&, rt::Int, rt::Int) { ++saves; }
    static void saveCombo(const std::string&, const std::string&, rt::Int) {}
    static std::string formatSong(const std::string& s, rt::Int d) { return d == 0 ? s + "-easy" : d == 2 ? s + "-hard" : s; }
};
