#pragma once
// The story menu: the player picks a week and a difficulty; accept fills the play screen's
// story statics, loads the week's first chart and, a second later, goes on to the play
// screen; back returns to the main menu. It also keeps the week table and the week unlock
// flags with their saved copy.
#include <string>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "engine/group/FlxTypedGroup.h"
#include "source/app/MusicBeatState.h"

namespace zazovu {
class FlxSprite;
}
namespace zazovu::text {
class FlxText;
}
class MenuItem;
class MenuCharacter;

class StoryMenuState : public MusicBeatState {
    RT_CLASS(StoryMenuState)
public:
    // One flag per week index; an index past the end counts as locked.
    static inline rt::Ref<rt::Array> weekUnlocked = std::make_shared<rt::Array>(rt::Array{true, true, true, true, true, true, true});

    std::vector<std::vector<std::string>> weekData;
    std::vector<std::vector<std::string>> weekCharacters;
    std::vector<std::string> weekNames;

    rt::Int curWeek = 0;
    rt::Int curDifficulty = 1;
    rt::Int lerpScore = 0;
    rt::Int intendedScore = 0;
    bool movedBack = false;
    bool selectedWeek = false;
    bool stopspamming = false;

    rt::Ref<zazovu::text::FlxText> scoreText;
    rt::Ref<zazovu::text::FlxText> txtWeekTitle;
    rt::Ref<zazovu::text::FlxText> txtTracklist;
    rt::Ref<zazovu::group::FlxTypedGroup<MenuItem>> grpWeekText;
    rt::Ref<zazovu::group::FlxTypedGroup<MenuCharacter>> grpWeekCharacters;
    rt::Ref<zazovu::group::FlxTypedGroup<zazovu::FlxSprite>> grpLocks;
    rt::Ref<zazovu::group::FlxGroup> difficultySelectors;
    rt::Ref<zazovu::FlxSprite> sprDifficulty;
    rt::Ref<zazovu::FlxSprite> leftArrow;
    rt::Ref<zazovu::FlxSprite> rightArrow;
    // Why the last accept could not start the week; empty until then.
    rt::Ref<zazovu::text::FlxText> messageText;

    void construct();
    void create() override;
    void update(rt::Float elapsed) override;
    void destroy() override;

    void changeWeek(rt::Int change = 0);
    void changeDifficulty(rt::Int change = 0);
    void updateText();
    void selectWeek();

    static bool isWeekUnlocked(rt::Int week);
    // The saved copy of the flags read back into the list, then week 0 always unlocked; run by
    // the title screen once the save is bound. Without a saved copy the list is left as it is.
    static void loadWeekProgress();
    // The end of a story week: the next week unlocked (the last flag at most) and the whole
    // list saved and flushed.
    static void unlockWeekAfter(rt::Int storyWeek);
    // The eased score one frame on: half-way to the target, rounded down, and the target
    // itself once within 10 (so a rising score reaches it).
    static rt::Int easeScore(rt::Int shown, rt::Int target);
    // The chart key of a week's first song at a difficulty.
    static std::string chartKey(const std::string& song, rt::Int difficulty);

private:
    void showMessage(const std::string& text);
};
