/*
 * Judges hits and builds the score line's text. CalculateRating picks the window scale and leaves
 * the thresholds to checkRating; writeRanking assembles the line and appends GenerateLetterRank's
 * result. The counts of misses and lesser hits come from PlaySession, so the rank reflects the
 * play at the moment of the call.
 */
#include "source/song/Ratings.h"

#include <cmath>

#include "runtime/Num.h"
#include "source/app/SaveData.h"
#include "source/session/PlaySession.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Conductor.h"
#include "source/util/HelperFunctions.h"

namespace {
// This reads the saved setting, while writeRanking reads the setting of the current play; a
// replay's playback switches both off.
bool savedBotPlayLive() { return SaveData::flag("botplay") && !PlaySession::loadRep; }
}  // namespace

// Tests the widest limit first, so each later test needs only its inner bound. With ts 1, 100 ms
// is "bad" and exactly 45 ms is already "good". Distance alone never gives "miss"; only a value
// that is not a number does.
std::string Ratings::checkRating(double ms, double ts) {
    if (std::isnan(ms)) return "miss";
    // Past the outer window on either side a hit is as bad as a hit can be.
    if (ms >= 135 * ts || ms <= -135 * ts) return "shit";
    if (ms >= 90 * ts || ms <= -90 * ts) return "bad";
    if (ms >= 45 * ts || ms <= -45 * ts) return "good";
    return "sick";
}

// A negative customSafeZone selects the current timeScale. A zone of 83 gives a scale of 0.5, so
// 50 ms is past the halved limit of 45 and rates "bad".
std::string Ratings::CalculateRating(double noteDiff, double customSafeZone) {
    double ts = customSafeZone >= 0 ? customSafeZone / Conductor::DEFAULT_WINDOW : Conductor::timeScale;
    if (savedBotPlayLive()) return "sick";
    return checkRating(noteDiff, ts);
}

// Joins a combo class and a letter: no misses, one good and an accuracy of 95 give "(GFC) AA".
std::string Ratings::GenerateLetterRank(double accuracy) {
    std::string ranking;
    if (PlaySession::misses == 0) {
        if (PlaySession::bads == 0 && PlaySession::shits == 0 && PlaySession::goods == 0)
            ranking = "(MFC)";
        else if (PlaySession::bads == 0 && PlaySession::shits == 0 && PlaySession::goods >= 1)
            ranking = "(GFC)";
        else
            ranking = "(FC)";
    } else if (PlaySession::misses < 10) {
        ranking = "(SDCB)";
    } else {
        ranking = "(Clear)";
    }
    // Must stay in descending order, because the first bound reached wins.
    static constexpr std::pair<double, const char*> letters[] = {
        {99.9935, " AAAAA"}, {99.980, " AAAA:"}, {99.970, " AAAA."}, {99.955, " AAAA"}, {99.90, " AAA:"},
        {99.80, " AAA."},    {99.70, " AAA"},    {99, " AA:"},       {96.50, " AA."},   {93, " AA"},
        {90, " A:"},         {85, " A."},        {80, " A"},         {70, " B"},        {60, " C"},
    };
    bool lettered = false;
    for (auto [bound, text] : letters)
        if (accuracy >= bound) {
            ranking += text;
            lettered = true;
            break;
        }
    // An accuracy that is not a number passes neither this test nor any bound, so it gets no
    // letter.
    if (!lettered && accuracy < 60) ranking += " D";
    // Comes before the bot play test, so an accuracy of 0 reads "N/A" even then.
    if (accuracy == 0) return "N/A";
    if (savedBotPlayLive()) return "BotPlay";
    return ranking;
}

std::string Ratings::CalculateRanking(rt::Int score, rt::Int scoreDef, rt::Int nps, rt::Int maxNPS, double accuracy) {
    std::string line;
    writeRanking(line, score, scoreDef, nps, maxNPS, accuracy);
    return line;
}

void Ratings::writeRanking(std::string& line, rt::Int score, rt::Int scoreDef, rt::Int nps, rt::Int maxNPS, double accuracy) {
    // Piece by piece: every number is short, and no joined piece is made on the way.
    bool bot = PlayStateChangeables::botPlay && !PlaySession::loadRep;
    line.clear();
    if (SaveData::flag("npsDisplay")) {
        line += "NPS: ";
        line += rt::num::format(nps);
        line += " (Max ";
        line += rt::num::format(maxNPS);
        line += ")";
        // The separator is needed only if a score follows; under bot play the line ends here, or
        // stays empty without the NPS display.
        if (!bot) line += " | ";
    }
    if (bot) return;
    line += "Score:";
    line += rt::num::format(score);
    // scoreDef is shown only when the safe frames differ from the default of 10.
    if (Conductor::safeFrames != 10) {
        line += " (";
        line += rt::num::format(scoreDef);
        line += ")";
    }
    if (SaveData::flag("accuracyDisplay")) {
        line += " | Combo Breaks:";
        line += rt::num::format(PlaySession::misses);
        line += " | Accuracy:";
        // Only the shown number is shortened; the rank gets the full accuracy, as bounds like
        // 99.9935 need more than two places.
        line += rt::num::format(HelperFunctions::truncateFloat(accuracy, 2));
        line += " % | ";
        line += GenerateLetterRank(accuracy);
    }
}

RT_REGISTER(Ratings, "Ratings", rt::Object) {
    RT_STATIC_METHOD(c, checkRating);
    RT_STATIC_METHOD(c, CalculateRating);
    RT_STATIC_METHOD(c, GenerateLetterRank);
    RT_STATIC_METHOD(c, CalculateRanking);
}
