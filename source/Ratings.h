/*
 * Gives the same letter rank, "N/A", for every number passed.
 */
#pragma once
#include <string>
class Ratings {
public:
    static std::string GenerateLetterRank(double) { return "N/A"; }
};
