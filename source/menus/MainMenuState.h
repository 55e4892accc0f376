#pragma once
// The main menu: four entries over a backdrop and three pictures. The highlight moves with
// the arrow keys or a gamepad; confirm plays a short effect and goes on to the story menu,
// the free-play list or the options screen ("donate" opens a web page instead); back returns
// to the title screen. A hidden sequence of five digit keys starts a hidden song. The first
// menu of a run flies its entries in, and the selection waits for that fly-in.
#include <string>
#include <vector>

#include "engine/group/FlxTypedGroup.h"
#include "source/app/MusicBeatState.h"

namespace zazovu {
class FlxObject;
class FlxSprite;
}  // namespace zazovu
namespace zazovu::text {
class FlxText;
}

class MainMenuState : public MusicBeatState {
    RT_CLASS(MainMenuState)
public:
    static inline std::string nightly = "";
    static inline std::string veskEngineVer = "1.5.4" + nightly;
    static inline std::string gameVer = "0.2.7.1";
    static inline bool firstStart = true;
    static inline bool finishedFunnyMove = false;
    // The page "donate" opens.
    static inline std::string donateURL = "https://tunevale.example/support";

    rt::Int curSelected = 0;
    rt::Ref<zazovu::group::FlxTypedGroup<zazovu::FlxSprite>> menuItems;
    std::vector<std::string> optionShit;
    rt::Ref<zazovu::FlxObject> camFollow;
    // Five steps; each matches the digit key of the main row or the keypad's.
    std::vector<std::vector<rt::Int>> theCode;
    rt::Int theCodeOrder = 0;
    bool selectedSomethin = false;
    rt::Ref<zazovu::text::FlxText> versionShit;
    // Why the hidden song or a screen could not be opened; empty until then.
    rt::Ref<zazovu::text::FlxText> messageText;

    void construct();
    void create() override;
    void update(rt::Float elapsed) override;
    // A first menu left before its fly-in ended still lets later menus select.
    void destroy() override;

    void changeItem(rt::Int huh = 0);
    void goToState();

    // The version line: the game version, and the engine's with the watermark on.
    static std::string versionText();
    // The camera's follow lerp at a frame-rate cap.
    static rt::Float followLerpFor(rt::Float fpsCap);

private:
    void codeStep();
    void startHiddenSong();
    void selectEntry();
    void showMessage(const std::string& text);
    bool flewIn_ = false;
};
