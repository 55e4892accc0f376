#pragma once
#include "platform/display/Sprite.h"
#include "source/app/GameDisplay.h"

namespace platform::display {
class FPS;
}
namespace platform::events {
class Event;
}
namespace zazovu {
class FlxGame;
}

// The game's root display object: fits the 1280 × 720 design to the stage, creates the
// engine's game object and puts the frame-rate counter above it, handing the counter to
// GameDisplay, where the screens below the start-up reach it.
class Main : public platform::display::Sprite {
    RT_CLASS(Main)
public:
    // GameDisplay::watermarks itself, by name too.
    static inline bool& watermarks = GameDisplay::watermarks;

    rt::Int gameWidth = 1280;
    rt::Int gameHeight = 720;
    const rt::ClassInfo* initialState = nullptr;
    rt::Float zoom = -1.0;
    rt::Int framerate = 120;
    bool skipSplash = true;
    bool startFullscreen = false;
    rt::Ref<zazovu::FlxGame> game;
    rt::Ref<platform::display::FPS> fpsCounter;

    static void main();
    static void setFPSCap(rt::Float cap) { GameDisplay::setFPSCap(cap); }
    static rt::Float getFPSCap() { return GameDisplay::getFPSCap(); }

    void construct();
    void init(const rt::Ref<platform::events::Event>& event);
    void setupGame();
    void changeFPSColor(rt::Int color);
    rt::Float getFPS();
    void toggleFPS(bool show);

    // The zoom and game size setupGame computes for a stage size (zoom -1: fit to the stage).
    struct Fit {
        rt::Float zoom;
        rt::Int width;
        rt::Int height;
    };
    static Fit fitToStage(rt::Int stageWidth, rt::Int stageHeight, rt::Int gameWidth, rt::Int gameHeight, rt::Float zoom);
};
