#pragma once
// The title screen. Every creation runs the game's set-up (replays folder, presence, the game's
// save and its high scores), then, one second later, builds the title: on the first visit the
// menu music fades in under a white cover on which intro lines appear in time with its beats,
// until beat 16 or an accept press removes the cover. The next accept confirms; two seconds
// later the version check runs and leads on to the main menu whatever it answers.
#include <string>
#include <vector>

#include "engine/group/FlxGroup.h"
#include "platform/app/AppEvent.h"
#include "source/app/MusicBeatState.h"

namespace zazovu {
class FlxSprite;
}
namespace zazovu::text {
class FlxText;
}

class Alphabet;

class TitleState : public MusicBeatState {
    RT_CLASS(TitleState)
public:
    static constexpr const char* GAME_NAME = "Wendo's Zodave in Tunevale'";
    // Whether the first intro of the run has started; later visits show the title at once.
    static inline bool initialized = false;

    rt::Ref<zazovu::FlxSprite> blackScreen;
    rt::Ref<zazovu::group::FlxGroup> credGroup;
    rt::Ref<zazovu::text::FlxText> credTextShit;
    rt::Ref<zazovu::group::FlxGroup> textGroup;
    rt::Ref<zazovu::FlxSprite> plSpr;
    std::vector<std::string> curWacky;
    rt::Ref<zazovu::FlxSprite> logoBl;
    rt::Ref<zazovu::FlxSprite> gfDance;
    bool danceLeft = false;
    rt::Ref<zazovu::FlxSprite> titleText;
    bool transitioning = false;
    bool skippedIntro = false;
    // Whether this screen's startIntro has run: accept does nothing before it.
    bool introStarted = false;

    void construct();
    void create() override;
    void update(rt::Float elapsed) override;
    void beatHit() override;
    void destroy() override;

    void startIntro();
    void skipIntro();
    void createCoolText(const std::vector<std::string>& textArray);
    void addMoreText(const std::string& text);
    void deleteCoolText();
    // Each line of the intro file, split at "--" into trimmed parts; a line always has at
    // least two parts (a missing one is empty).
    std::vector<std::vector<std::string>> getIntroTextShit();
    static std::vector<std::vector<std::string>> splitIntroText(const std::string& text);
    void toMain();
    // Runs the version check; it ends in toMain.
    void checkVersion();
    // What the application's exit runs to end the presence; added once per run.
    static const platform::app::AppEvent<rt::Int>::Callback& presenceExitHandler();

private:
    rt::Ref<Alphabet> introLine(const std::string& text, rt::Int index);
};
