#pragma once
// The free-play list: one letter-text line per song of the song list file, with its
// character's icon, the saved best score and combo of the selection, and the selected song's
// instrumental as a preview. Accept loads the chart of the chosen difficulty and starts the
// play screen; back returns to the main menu. An empty list shows no lines and ignores
// selection and accept.
#include <string>
#include <vector>

#include "engine/group/FlxTypedGroup.h"
#include "source/app/MusicBeatState.h"

namespace zazovu::text {
class FlxText;
}
class Alphabet;
class HealthIcon;
class SongMetadata;

class FreeplayState : public MusicBeatState {
    RT_CLASS(FreeplayState)
public:
    std::vector<rt::Ref<SongMetadata>> songs;
    rt::Int curSelected = 0;
    rt::Int curDifficulty = 1;
    rt::Ref<zazovu::group::FlxTypedGroup<Alphabet>> grpSongs;
    std::vector<rt::Ref<HealthIcon>> iconArray;
    rt::Ref<zazovu::text::FlxText> scoreText;
    rt::Ref<zazovu::text::FlxText> diffText;
    rt::Ref<zazovu::text::FlxText> comboText;
    rt::Int lerpScore = 0;
    rt::Int intendedScore = 0;
    std::string combo;
    // Why the last accept could not start the song; empty until then.
    rt::Ref<zazovu::text::FlxText> messageText;

    void construct();
    void create() override;
    void update(rt::Float elapsed) override;
    void destroy() override;

    void changeSelection(rt::Int change = 0);
    void changeDiff(rt::Int change = 0);
    void addSong(const std::string& songName, rt::Int weekNum, const std::string& songCharacter);
    void addWeek(const std::vector<std::string>& songs, rt::Int weekNum, const std::vector<std::string>& songCharacters = {"dad"});

    // One line of the song list: name, icon character and week, colon-separated.
    static rt::Ref<SongMetadata> parseLine(const std::string& line);
    // The song list file's entries, in file order; none when the file is missing or blank.
    static std::vector<rt::Ref<SongMetadata>> readSongList();
    // The shown score one frame on: 40 % of the way to the target, rounded down, and the
    // target itself once within 10.
    static rt::Int easeScore(rt::Int shown, rt::Int target);

private:
    void acceptSong();
    void showMessage(const std::string& text);
};
