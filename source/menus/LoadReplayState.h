#pragma once
// The replay browser: one line per file of the replays folder (in code order), the details of
// the selected replay, and accept to play it back on the play screen. Outdated, unreadable or
// unplayable replays are listed but refused; back returns to the options screen.
#include <string>
#include <vector>

#include "engine/group/FlxTypedGroup.h"
#include "source/app/MusicBeatState.h"

namespace zazovu::text {
class FlxText;
}
class Alphabet;
class Replay;
class SongMetadata;

class LoadReplayState : public MusicBeatState {
    RT_CLASS(LoadReplayState)
public:
    static constexpr const char* NO_REPLAYS = "No Replays...";

    rt::Int curSelected = 0;
    std::vector<rt::Ref<SongMetadata>> songs;
    std::vector<std::string> controlsStrings;
    std::vector<std::string> actualNames;
    rt::Ref<zazovu::group::FlxTypedGroup<Alphabet>> grpControls;
    rt::Ref<zazovu::text::FlxText> versionShit;
    rt::Ref<zazovu::text::FlxText> poggerDetails;

    void create() override;
    void update(rt::Float elapsed) override;
    void destroy() override;

    void changeSelection(rt::Int change = 0);
    void addSong(const std::string& songName, rt::Int weekNum, const std::string& songCharacter);
    void addWeek(const std::vector<std::string>& songs, rt::Int weekNum, const std::vector<std::string>& songCharacters = {"bf"});
    rt::Int getWeekNumbFromSong(const std::string& songName);

    // What the browser makes of one replay file.
    struct Entry {
        rt::Ref<Replay> replay;
        // The file was read and holds a replay record with a song name.
        bool readable = false;
    };
    // The list and the details need only a replay's plain fields (`Replay::loadSummary`); the
    // whole record is read only to play it.
    static Entry readEntry(const std::string& fileName, bool whole = false);
    // The names in the replays folder, in ascending code order.
    static std::vector<std::string> listReplayFiles();
    // The shown line of a replay file.
    static std::string lineText(const std::string& fileName, const Entry& entry);
    // The details text of a replay.
    static std::string detailsText(const Entry& entry);
    // Whether a song name from a replay file can name a chart: no separators, no "..".
    static bool safeSongName(const std::string& songName);

private:
    void acceptReplay();
    // The summary of each listed file, beside `actualNames`.
    std::vector<Entry> entries_;
};
