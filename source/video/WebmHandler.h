#pragma once
// The handler of a background video: it holds the file to play and the player `webm`, whose
// `bitmapData` receives the decoded frames. While its player exists the handler advances it
// once a frame on the engine's pre-update signal, by the frame's elapsed time, so the video keeps
// the game's clock (and a fixed-step run stays repeatable).
#include <string>

#include "platform/video/VideoPlayer.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class WebmHandler : public rt::Object {
    RT_CLASS(WebmHandler)
public:
    rt::Ref<platform::video::VideoPlayer> webm;
    std::string vidPath;
    bool initialized = false;
    bool paused = false;
    // Set by a pause that was asked for before the player could take it; cleared by clearPause.
    bool pausePending = false;
    bool visible = false;

    void construct() {}
    ~WebmHandler() override;

    void source(const std::string& path);
    // Creates the player and opens the current source in it.
    void makePlayer();
    // Opens the current source in the existing player.
    void updatePlayer();
    void show() { visible = true; }
    void hide() { visible = false; }
    void play();
    void pause();
    void resume();
    void restart();
    void stop();
    void clearPause() { pausePending = false; }
    bool ended() const { return webm && webm->ended(); }

    // The pre-update step: the player's clock moves by the frame's elapsed time.
    void advanceFrame();

private:
    bool listening_ = false;
};
