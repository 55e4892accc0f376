#include "source/video/WebmHandler.h"

#include "engine/FlxG.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "platform/log/Trace.h"

namespace {

using Step = rt::Listener<void()>;

}  // namespace

WebmHandler::~WebmHandler() = default;

void WebmHandler::source(const std::string& path) { vidPath = path; }

void WebmHandler::makePlayer() {
    webm = rt::make<platform::video::VideoPlayer>();
    updatePlayer();
    if (!listening_ && zazovu::FlxG::signals) {
        zazovu::FlxG::signals->preUpdate->add(Step::bindWeak(self<WebmHandler>(), &WebmHandler::advanceFrame));
        listening_ = true;
    }
    initialized = true;
}

void WebmHandler::updatePlayer() {
    if (!webm) return;
    // An unreadable file leaves a player without a picture; the game goes on without the video.
    if (!webm->open(vidPath)) platform::log::trace(webm->error());
}

void WebmHandler::play() {
    paused = false;
    if (webm) webm->play();
}

void WebmHandler::pause() {
    paused = true;
    if (webm) webm->pause();
    else pausePending = true;
}

void WebmHandler::resume() {
    paused = false;
    if (webm) webm->resume();
}

void WebmHandler::restart() {
    paused = false;
    if (webm) webm->restart();
}

void WebmHandler::stop() {
    if (webm) webm->stop();
}

void WebmHandler::advanceFrame() {
    if (webm) webm->advance(zazovu::FlxG::elapsed);
}

RT_REGISTER(WebmHandler, "WebmHandler", rt::Object) {
    RT_FIELD(c, webm);
    RT_FIELD(c, vidPath);
    RT_FIELD(c, initialized);
    RT_FIELD(c, paused);
    RT_FIELD(c, visible);
    RT_METHOD(c, source);
    RT_METHOD(c, makePlayer);
    RT_METHOD(c, updatePlayer);
    RT_METHOD(c, show);
    RT_METHOD(c, hide);
    RT_METHOD(c, play);
    RT_METHOD(c, pause);
    RT_METHOD(c, resume);
    RT_METHOD(c, restart);
    RT_METHOD(c, stop);
    RT_METHOD(c, clearPause);
    RT_METHOD(c, ended);
}
