/*
 * Drives one WebM player and turns its events into the flags that others poll. source must set the
 * path before makePlayer opens it; updatePlayer later opens a new path in the same player.
 * Commands go to the player, while played, stopped, restarted and ended change only when its
 * events come back through the listeners. Problems are collected from the player on opening, on
 * each of its frames and at the end.
 */
#include "source/video/WebmHandler.h"

#include "engine/FlxG.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxSignal.h"
#include "platform/log/Trace.h"
#include "platform/video/WebmEvent.h"
#include "source/video/GlobalVideo.h"

void WebmHandler::source(const std::string& path) {
    if (!path.empty()) vidPath = path;
}

void WebmHandler::makePlayer() {
    io = rt::make<platform::video::WebmIoFile>(vidPath);
    webm = rt::make<platform::video::WebmPlayer>();
    // Without sound: the video plays silent and the song's audio plays on its own (a script's
    // video stands behind a song that has its own tracks).
    webm->fuck(io, false);
    listenToPlayer();
    webm->visible = false;
    initialized = true;
    // Cleared before the report, so that problems found while opening this file count as new ones.
    reported_ = 0;
    reportProblems();
}

void WebmHandler::listenToPlayer() {
    // The player keeps its listeners; they reach the handler weakly, so the two do not keep
    // each other alive.
    rt::WeakRef<WebmHandler> weak = self<WebmHandler>();
    // The helper itself captures by reference, since it is used only within this call. The
    // listener inside outlives the call and therefore copies weak and react.
    auto on = [&](const char* type, void (WebmHandler::*react)()) {
        webm->addEventListener(type, platform::events::EventListener([weak, react](const rt::Ref<platform::events::Event>&) {
                                   if (auto handler = weak.lock()) ((*handler).*react)();
                               }));
    };
    on(platform::video::WebmEvent::PLAY, &WebmHandler::onPlay);
    on(platform::video::WebmEvent::COMPLETE, &WebmHandler::onEnd);
    on(platform::video::WebmEvent::STOP, &WebmHandler::onStop);
    on(platform::video::WebmEvent::RESTART, &WebmHandler::onRestart);
    on(platform::events::Event::ENTER_FRAME, &WebmHandler::followGame);
    if (zazovu::FlxG::signals)
        zazovu::FlxG::signals->preStateSwitch->addOnce(rt::Listener<void()>::bindWeak(self<WebmHandler>(), &WebmHandler::onStateSwitch));
}

// Does nothing before makePlayer. The listeners are not added again here: they sit on the player,
// which stays the same, and a second set would run each reaction twice.
void WebmHandler::updatePlayer() {
    if (!webm) return;
    io = rt::make<platform::video::WebmIoFile>(vidPath);
    webm->fuck(io, false);
    reported_ = 0;
    reportProblems();
}

void WebmHandler::followGame() { reportProblems(); }

void WebmHandler::reportProblems() {
    if (!webm) return;
    // Keeps only the problem bits not yet traced. If reported_ is 1 and the player now gives 3,
    // found is 2 and only that kind is traced; reported_ then becomes 3. Without the mask,
    // followGame would trace the same problem each frame.
    rt::Int found = webm->problems() & ~reported_;
    if (!found) return;
    using Player = platform::video::WebmPlayer;
    for (rt::Int kind : {Player::STREAM, Player::PICTURES, Player::SOUND}) {
        if (!(found & kind)) continue;
        std::string what = kind == Player::SOUND ? " plays without its sound: " : ": ";
        platform::log::trace("video \"" + vidPath + "\"" + what + webm->problem(kind));
    }
    reported_ |= found;
}

// Testing initialized first matters: makePlayer raises it after creating the player, so webm is
// not read while it is still null.
void WebmHandler::onStateSwitch() {
    if (initialized && webm->playing) webm->stop();
}

// A call before makePlayer is dropped, not remembered for later. The played flag waits for the
// player's PLAY event.
void WebmHandler::play() {
    if (initialized) webm->play();
}

void WebmHandler::stop() {
    if (initialized) webm->stop();
}

void WebmHandler::restart() {
    if (initialized) webm->restart();
}

// The flag is set even without a player, so get_playing and togglePause agree with the last
// request.
void WebmHandler::pause() {
    if (webm) webm->changePlaying(false);
    paused = true;
}

void WebmHandler::resume() {
    if (webm) webm->changePlaying(true);
    paused = false;
}

void WebmHandler::togglePause() {
    // The old value of paused is exactly the wanted playing state: true means paused now, so play
    // on. The flag must therefore flip after this line.
    if (webm) webm->changePlaying(paused);
    paused = !paused;
}

void WebmHandler::clearPause() {
    paused = false;
    if (webm) webm->removePause();
}

void WebmHandler::show() { GlobalVideo::showPicture(webm.get(), true); }
void WebmHandler::hide() { GlobalVideo::showPicture(webm.get(), false); }
void WebmHandler::alpha() { GlobalVideo::fadePicture(webm.get(), true); }
void WebmHandler::unalpha() { GlobalVideo::fadePicture(webm.get(), false); }
void WebmHandler::update(rt::Float) { GlobalVideo::fitPicture(webm.get()); }

void WebmHandler::onEnd() {
    platform::log::trace("IT ENDED!");
    // From here get_playing answers false, paused or not, for as long as ended stays set.
    ended = true;
    // A stream that ended early says why with its end.
    reportProblems();
}

RT_REGISTER(WebmHandler, "WebmHandler", rt::Object) {
    RT_FIELD(c, webm);
    RT_FIELD(c, vidPath);
    RT_FIELD(c, io);
    RT_FIELD(c, initialized);
    RT_FIELD(c, stopped);
    RT_FIELD(c, restarted);
    RT_FIELD(c, played);
    RT_FIELD(c, ended);
    RT_FIELD(c, paused);
    RT_COMPUTED_GET(c, playing);
    RT_METHOD(c, source);
    RT_METHOD(c, makePlayer);
    RT_METHOD(c, updatePlayer);
    RT_METHOD(c, play);
    RT_METHOD(c, stop);
    RT_METHOD(c, restart);
    RT_METHOD(c, pause);
    RT_METHOD(c, resume);
    RT_METHOD(c, togglePause);
    RT_METHOD(c, clearPause);
    RT_METHOD(c, show);
    RT_METHOD(c, hide);
    RT_METHOD(c, alpha);
    RT_METHOD(c, unalpha);
    RT_METHOD(c, update);
    RT_METHOD(c, onPlay);
    RT_METHOD(c, onStop);
    RT_METHOD(c, onRestart);
    RT_METHOD(c, onEnd);
}
