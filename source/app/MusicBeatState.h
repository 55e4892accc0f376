#pragma once
// The base of every game screen: each frame it derives the song step and beat from the song
// clock and calls stepHit and beatHit, keeps the saved frame-rate cap applied, cycles the
// frame counter's colours when asked, and gives the screen its player's controls.
#include <string>

#include "engine/ui/FlxUIState.h"
#include "runtime/List.h"
class Controls;

class MusicBeatState : public zazovu::ui::FlxUIState {
    RT_CLASS(MusicBeatState)
public:
    // The next colour of the frame counter's cycle, shared by every screen.
    static inline rt::Int currentColor = 0;

    rt::Float lastBeat = 0;
    rt::Float lastStep = 0;
    rt::Int curStep = 0;
    rt::Int curBeat = 0;
    rt::List<rt::Int> array;
    rt::Int skippedFrames = 0;

    void construct();

    void create() override;
    void update(rt::Float elapsed) override;
    virtual void stepHit();
    virtual void beatHit();

    // Screens that count steps their own way (the chart editor) override it.
    virtual void updateCurStep();
    void updateBeat();
    // Player one's controls; null until the title screen has made the players.
    rt::Ref<Controls> get_controls();
    // Opens the page in the system's web browser. A page that cannot be opened (no opener
    // installed) is traced and answered false, with the reason in `why`: the screen goes on.
    // Two overloads, not a default: by name the member takes the page alone.
    bool fancyOpenURL(const std::string& url) { return fancyOpenURL(url, nullptr); }
    bool fancyOpenURL(const std::string& url, std::string* why);

protected:
    // F (key code 70) just pressed switches full screen, on the screens that offer it.
    static void toggleFullscreenOnKey();
};
