#pragma once
// The best score and full-combo class of every song and difficulty, and the best score of
// every story week, kept in the save data; and the difficulty suffix of chart names and keys.
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class Highscore : public rt::Object {
    RT_CLASS(Highscore)
public:
    static inline rt::Ref<rt::StringMap> songScores = std::make_shared<rt::StringMap>();
    static inline rt::Ref<rt::StringMap> songCombos = std::make_shared<rt::StringMap>();

    // song + "-easy" for 0, song for 1 (and anything else), song + "-hard" for 2.
    static std::string formatSong(const std::string& song, rt::Int diff);

    // Offers a result; nothing is stored while bot play is on, saved or for this play, or
    // while a replay plays back.
    static void saveScore(const std::string& song, rt::Int score = 0, rt::Int diff = 0);
    static void saveCombo(const std::string& song, const std::string& combo, rt::Int diff = 0);
    static void saveWeekScore(rt::Int week = 1, rt::Int score = 0, rt::Int diff = 0);

    static rt::Int getScore(const std::string& song, rt::Int diff);
    static std::string getCombo(const std::string& song, rt::Int diff);
    static rt::Int getWeekScore(rt::Int week, rt::Int diff);
    static rt::Int getComboInt(const std::string& combo);

    static void setScore(const std::string& key, rt::Int score);
    static void setCombo(const std::string& key, const std::string& combo);
    // Takes the maps from the save data, so both are the same objects from then on.
    static void load();

    // Whether results may be stored now; traces why not when they may not.
    static bool savingAllowed(bool traced);
};
