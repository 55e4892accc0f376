#pragma once
// Judging a hit by its distance from the note, the full-combo class and letter rank of an
// accuracy, and the score line under the health bar.
#include <string>

#include "runtime/Object.h"
#include "runtime/Reflect.h"

class Ratings : public rt::Object {
    RT_CLASS(Ratings)
public:
    // "sick", "good", "bad" or "shit" for a distance in ms (late positive) with the windows 45,
    // 90, 135 and 166 ms scaled by `ts`. A distance outside the outer window is "shit", and
    // one that is not a number is "miss".
    static std::string checkRating(double ms, double ts);
    // `checkRating` with ts from the custom window (÷ 166) when one is given, else the song
    // clock's; "sick" for everything while bot play is saved on and no replay plays.
    static std::string CalculateRating(double noteDiff, double customSafeZone = NO_WINDOW);
    static std::string GenerateLetterRank(double accuracy);
    static std::string CalculateRanking(rt::Int score, rt::Int scoreDef, rt::Int nps, rt::Int maxNPS, double accuracy);
    // The same line written into `line`, whose storage is kept (the play screen rewrites it
    // whenever the score moves).
    static void writeRanking(std::string& line, rt::Int score, rt::Int scoreDef, rt::Int nps, rt::Int maxNPS, double accuracy);

    // The custom window's "not given".
    static constexpr double NO_WINDOW = -1;
};
