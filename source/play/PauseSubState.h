#pragma once
// The pause menu over the play screen: resume, restart or leave, and left and right to step
// the song's own timing offset, kept in the name of a file in the song's data folder.
#include <optional>
#include <string>
#include <vector>

#include "engine/group/FlxTypedGroup.h"
#include "source/app/MusicBeatSubstate.h"

class Alphabet;
namespace zazovu::system {
class FlxSound;
}
namespace zazovu::text {
class FlxText;
}

class PauseSubState : public MusicBeatSubstate {
    RT_CLASS(PauseSubState)
public:
    rt::Ref<zazovu::group::FlxTypedGroup<Alphabet>> grpMenuShit;
    std::vector<std::string> menuItems;
    rt::Int curSelected = 0;
    rt::Ref<zazovu::system::FlxSound> pauseMusic;
    rt::Ref<zazovu::text::FlxText> perSongOffset;
    bool offsetChanged = false;

    // The position arguments are not used.
    void construct(rt::Float x = 0, rt::Float y = 0);
    void update(rt::Float elapsed) override;
    void destroy() override;
    void changeSelection(rt::Int change = 0);

    // Steps the song's offset by `by` ms: renames the offset file first, and changes the offset
    // only when that worked. False (with the reason on the offset line) when it did not.
    bool stepOffset(rt::Int by);

    // What leaving the play screen for the menus ends: a replay's playback, the per-play
    // settings it set, and the song's script.
    static void endPlayback();
    // The song's data folder below the working directory, "assets/data/<folder>/"; none when the
    // song's name would lead outside it.
    static std::optional<std::string> offsetFolder(const std::string& song);

private:
    void buildMenu();
    void setCamerasToLast();
    void showOffset(const std::string& description);
    void stopVideo();
};
