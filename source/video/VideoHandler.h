#pragma once
// The stream video handler the current-video holder can hand out besides the WebM one. The
// game has no streamed video: its stream is never opened, so it only keeps its flags and the
// display object meant for its picture, and answers by name what callers of a current video use.
#include <string>

#include "platform/display/Bitmap.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class VideoHandler : public rt::Object {
    RT_CLASS(VideoHandler)
public:
    // The stream: never made.
    rt::Ref<rt::Object> netStream;
    // The display object for the picture, made by init1.
    rt::Ref<platform::display::Bitmap> video;
    bool isReady = false;
    bool addOverlay = false;
    std::string vidPath;
    // When set, stop and onStop leave `stopped` alone; nothing sets it.
    bool ignoreShit = false;
    bool stopped = false;
    bool restarted = false;
    bool played = false;
    bool ended = false;
    bool paused = false;

    void construct() {}

    void init1();
    void init2() {}
    void source(const std::string& path);
    // Writes the path as a trace line.
    void play();
    void restart();
    void stop();
    void pause() { paused = true; }
    void resume() { paused = false; }
    void togglePause() { paused = !paused; }
    void clearPause() { paused = false; }
    void show();
    void hide();
    void alpha();
    void unalpha();
    void update(rt::Float elapsed);
    void client_onMetaData(const rt::Dynamic& metaData);
    // The events carry `info.code`.
    void netConnection_onNetStatus(const rt::Dynamic& event);
    void netStream_onAsyncError(const rt::Dynamic& event);
    void onPlay(const rt::Dynamic& event);
    void onEnd(const rt::Dynamic& event);
    void onRestart() { restarted = true; }
    void onStop();
};
