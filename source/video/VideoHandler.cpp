/*
 * Keeps the state of a stream video handler whose play only traces the path. Status events pass
 * through infoCode, and the code it finds raises a flag or is traced. The picture methods hand the
 * bitmap to GlobalVideo, which skips a null one, so they may run before init1.
 */
#include "source/video/VideoHandler.h"

#include "engine/FlxG.h"
#include "platform/log/Trace.h"
#include "source/video/GlobalVideo.h"

namespace {

// Looks for the code through dynamic fields first and, if that gives null, through the named
// member of the event's object. An event with neither gives an empty string, which equals none of
// the codes compared below.
std::string infoCode(const rt::Dynamic& event) {
    rt::Dynamic code = event.field("info").field("code");
    if (code.isNull())
        if (auto object = event.object()) code = object->getFieldByName("info").field("code");
    return code.isNull() ? std::string() : code.toString();
}

}  // namespace

// Each call puts a new hidden bitmap in place of the old one, so a picture shown before needs show
// again.
void VideoHandler::init1() {
    isReady = false;
    video = rt::make<platform::display::Bitmap>();
    video->visible = false;
}

// An empty path keeps the previous one, which play goes on tracing.
void VideoHandler::source(const std::string& path) {
    if (!path.empty()) vidPath = path;
}

void VideoHandler::play() { platform::log::trace(vidPath); }

// The flag is raised here directly, because play starts nothing that could report the restart
// back.
void VideoHandler::restart() {
    play();
    restarted = true;
}

void VideoHandler::stop() {
    if (!ignoreShit) stopped = true;
}

void VideoHandler::onStop() {
    if (!ignoreShit) stopped = true;
}

void VideoHandler::show() { GlobalVideo::showPicture(video.get(), true); }
void VideoHandler::hide() { GlobalVideo::showPicture(video.get(), false); }
void VideoHandler::alpha() { GlobalVideo::fadePicture(video.get(), true); }
void VideoHandler::unalpha() { GlobalVideo::fadePicture(video.get(), false); }
void VideoHandler::update(rt::Float) { GlobalVideo::fitPicture(video.get()); }

// The metadata is not read: the bitmap takes the game's size until update fits it to the stage.
void VideoHandler::client_onMetaData(const rt::Dynamic&) {
    if (!video) return;
    video->set_width(zazovu::FlxG::width);
    video->set_height(zazovu::FlxG::height);
}

void VideoHandler::netConnection_onNetStatus(const rt::Dynamic& event) { platform::log::trace(infoCode(event)); }

void VideoHandler::netStream_onAsyncError(const rt::Dynamic&) { platform::log::trace("Error loading video"); }

// The code must match exactly; other status codes leave the flag as it is, and no method here
// lowers it again.
void VideoHandler::onPlay(const rt::Dynamic& event) {
    if (infoCode(event) == "NetStream.Play.Start") played = true;
}

void VideoHandler::onEnd(const rt::Dynamic& event) {
    if (infoCode(event) == "NetStream.Play.Complete") ended = true;
}

RT_REGISTER(VideoHandler, "VideoHandler", rt::Object) {
    RT_FIELD(c, netStream);
    RT_FIELD(c, video);
    RT_FIELD(c, isReady);
    RT_FIELD(c, addOverlay);
    RT_FIELD(c, vidPath);
    RT_FIELD(c, ignoreShit);
    RT_FIELD(c, stopped);
    RT_FIELD(c, restarted);
    RT_FIELD(c, played);
    RT_FIELD(c, ended);
    RT_FIELD(c, paused);
    RT_METHOD(c, init1);
    RT_METHOD(c, init2);
    RT_METHOD(c, source);
    RT_METHOD(c, play);
    RT_METHOD(c, restart);
    RT_METHOD(c, stop);
    RT_METHOD(c, pause);
    RT_METHOD(c, resume);
    RT_METHOD(c, togglePause);
    RT_METHOD(c, clearPause);
    RT_METHOD(c, show);
    RT_METHOD(c, hide);
    RT_METHOD(c, alpha);
    RT_METHOD(c, unalpha);
    RT_METHOD(c, update);
    RT_METHOD(c, client_onMetaData);
    RT_METHOD(c, netConnection_onNetStatus);
    RT_METHOD(c, netStream_onAsyncError);
    RT_METHOD(c, onPlay);
    RT_METHOD(c, onEnd);
    RT_METHOD(c, onRestart);
    RT_METHOD(c, onStop);
}
