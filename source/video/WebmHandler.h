#pragma once
// The owner of one WebM player: it keeps the video's path, builds the player on that file,
// listens to the player's events and keeps flags that the play screen, its pause screen and
// the script's video functions poll by name. The picture reaches the screen through a sprite
// that draws the player's bitmap data; the handler never puts the player on the stage.
//
// The video plays silent: the song's audio plays on its own (the player's sound path serves a
// caller that opens it with sound). A screen switch stops it, so a video never plays on past
// the screen that started it. What keeps a video from playing properly (a broken or cut file,
// pictures that do not decode) is traced once, naming the file.
#include <string>

#include "platform/video/WebmIoFile.h"
#include "platform/video/WebmPlayer.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class WebmHandler : public rt::Object {
    RT_CLASS(WebmHandler)
public:
    rt::Ref<platform::video::WebmPlayer> webm;
    std::string vidPath;
    rt::Ref<platform::video::WebmIoFile> io;
    bool initialized = false;
    bool stopped = false;
    bool restarted = false;
    bool played = false;
    bool ended = false;
    bool paused = false;

    void construct() {}

    // A path that is present and not empty replaces the current one.
    void source(const std::string& path);
    // Builds the player on the current path, hidden and not playing; fails when the file
    // cannot be opened.
    void makePlayer();
    // Opens the current path in the existing player (the previous file, decoder and demuxer
    // are released); listeners and flags stay.
    void updatePlayer();
    void play();
    void stop();
    void restart();
    void pause();
    void resume();
    void togglePause();
    void clearPause();
    void show();
    void hide();
    void alpha();
    void unalpha();
    // Fits the player bitmap to the stage (for a player shown on the stage by itself).
    void update(rt::Float elapsed);
    void onPlay() { played = true; }
    void onStop() { stopped = true; }
    void onRestart() { restarted = true; }
    void onEnd();

    // Whether the video advances: built, not paused and not at its end (the pause screen
    // reads it by name to know whether to pause the video).
    bool get_playing() const { return initialized && !paused && !ended; }

private:
    void listenToPlayer();
    // Each frame of the player: new problems are said.
    void followGame();
    void reportProblems();
    void onStateSwitch();

    // The player's problems already traced for the current file.
    rt::Int reported_ = 0;
};
