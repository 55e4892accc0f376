/*
 * Stores best results in two string maps, one for scores and one for combo classes, both keyed by
 * formatSong. The save methods offer a result, which is kept only if saving is allowed and it
 * beats the stored one; the set methods store without any check, then write the map to the save
 * data and flush it. Week scores share the score map under keys such as "week3-hard".
 */
#include "source/song/Highscore.h"

#include "platform/log/Trace.h"
#include "source/app/SaveData.h"
#include "source/session/PlaySession.h"
#include "source/session/PlayStateChangeables.h"

std::string Highscore::formatSong(const std::string& song, rt::Int diff) {
    if (diff == 0) return song + "-easy";
    if (diff == 2) return song + "-hard";
    return song;
}

// The saved setting is tested first, then the state of the current play, because either alone must
// block saving.
bool Highscore::savingAllowed(bool traced) {
    if (SaveData::flag("botplay")) {
        if (traced) platform::log::trace("BotPlay detected. Score saving is disabled.");
        return false;
    }
    // A replay's playback turns bot play on for the play; its results were the recording's.
    if (PlaySession::loadRep || PlayStateChangeables::botPlay) {
        if (traced) platform::log::trace("Replay or bot play detected. Score saving is disabled.");
        return false;
    }
    return true;
}

namespace {

// Stores a first result as it is, and a later one only if it is strictly higher, so an equal score
// causes no write.
void offerScore(const std::string& key, rt::Int score) {
    if (!Highscore::savingAllowed(true)) return;
    if (Highscore::songScores->has(key)) {
        rt::Dynamic stored = Highscore::songScores->get(key);
        if (!stored.isNull() && stored.asInt() < score) Highscore::setScore(key, score);
    } else {
        Highscore::setScore(key, score);
    }
}

}  // namespace

void Highscore::saveScore(const std::string& song, rt::Int score, rt::Int diff) { offerScore(formatSong(song, diff), score); }

void Highscore::saveWeekScore(rt::Int week, rt::Int score, rt::Int diff) {
    offerScore(formatSong("week" + std::to_string(week), diff), score);
}

// Takes the class out of a full rank text: "(FC) AA" is cut at ")" to "(FC", and dropping "("
// leaves "FC". A text without ")" is kept whole.
void Highscore::saveCombo(const std::string& song, const std::string& combo, rt::Int diff) {
    std::string key = formatSong(song, diff);
    std::string finalCombo = combo.substr(0, combo.find(')'));
    std::erase(finalCombo, '(');
    if (!savingAllowed(false)) return;
    if (songCombos->has(key)) {
        if (getComboInt(songCombos->get(key).toString()) < getComboInt(finalCombo)) setCombo(key, finalCombo);
    } else {
        setCombo(key, finalCombo);
    }
}

// Orders the classes for comparison. Other text, such as "Clear" or an empty string, ranks 0, so
// it never replaces a stored class.
rt::Int Highscore::getComboInt(const std::string& combo) {
    if (combo == "MFC") return 4;
    if (combo == "GFC") return 3;
    if (combo == "FC") return 2;
    if (combo == "SDCB") return 1;
    return 0;
}

void Highscore::setScore(const std::string& key, rt::Int score) {
    songScores->set(key, rt::Dynamic(static_cast<int>(score)));
    SaveData::setField("songScores", rt::Dynamic(songScores));
    SaveData::flush();
}

void Highscore::setCombo(const std::string& key, const std::string& combo) {
    songCombos->set(key, rt::Dynamic(combo));
    SaveData::setField("songCombos", rt::Dynamic(songCombos));
    SaveData::flush();
}

// A lookup can write: a missing key is stored as 0 and flushed, after which only a score above 0
// replaces it.
rt::Int Highscore::getScore(const std::string& song, rt::Int diff) {
    std::string key = formatSong(song, diff);
    if (!songScores->has(key)) setScore(key, 0);
    return songScores->get(key).asInt();
}

rt::Int Highscore::getWeekScore(rt::Int week, rt::Int diff) { return getScore("week" + std::to_string(week), diff); }

// As with scores, a missing key is stored first, here as an empty string, which any of the four
// named classes beats.
std::string Highscore::getCombo(const std::string& song, rt::Int diff) {
    std::string key = formatSong(song, diff);
    if (!songCombos->has(key)) setCombo(key, "");
    rt::Dynamic stored = songCombos->get(key);
    return stored.isNull() ? std::string() : stored.toString();
}

// A saved field that yields no map leaves the current one in place.
void Highscore::load() {
    if (auto scores = SaveData::field("songScores").stringMap()) songScores = scores;
    if (auto combos = SaveData::field("songCombos").stringMap()) songCombos = combos;
}

RT_REGISTER(Highscore, "Highscore", rt::Object) {
    RT_STATIC(c, songScores);
    RT_STATIC(c, songCombos);
    RT_STATIC_METHOD(c, formatSong);
    RT_STATIC_METHOD(c, saveScore);
    RT_STATIC_METHOD(c, saveCombo);
    RT_STATIC_METHOD(c, saveWeekScore);
    RT_STATIC_METHOD(c, getScore);
    RT_STATIC_METHOD(c, getCombo);
    RT_STATIC_METHOD(c, getWeekScore);
    RT_STATIC_METHOD(c, getComboInt);
    RT_STATIC_METHOD(c, setScore);
    RT_STATIC_METHOD(c, setCombo);
    RT_STATIC_METHOD(c, load);
}
