#include "source/app/PLio.h"

#include "platform/app/Application.h"
#include "platform/log/Trace.h"

using platform::log::trace;

void PLio::noLogin(const std::string& applicationId) {
    trace("INIT NOLOGIN");
    auto app = platform::app::Application::current();
    rt::Dynamic version = app ? app->meta->get("version") : rt::Dynamic();
    GAME_VER = "v" + (version.isNull() ? std::string("null") : version.toString());
    if (applicationId.empty()) return;
    // The published-version call needs the portal's kit, which this game does not carry.
    if (clientFactory) client = clientFactory(applicationId);
}

void PLio::logEvent(const std::string& eventName) {
    if (client) client->logEvent(eventName);
    trace("should have logged: " + eventName);
}

void PLio::unlockMedal(rt::Int medalId) {
    if (!isLoggedIn || !client) return;
    if (!client->medalUnlocked(medalId)) client->sendMedalUnlock(medalId);
}

void PLio::postScore(rt::Int score, const std::string& song) {
    if (!isLoggedIn || !client) return;
    for (const auto& board : client->scoreboardNames())
        if (board == song) client->postScore(board, score, "Uhh meow?");
}

void PLio::onPLLogin() {
    trace("logged in! user:" + (client ? client->userName() : std::string("null")));
    isLoggedIn = true;
    if (client) {
        client->keepSession();
        auto glue = self<PLio>();
        client->requestMedals([glue] { glue->onPLMedalFetch(); });
        client->requestScoreboards([glue] { glue->onPLBoardsFetch(); });
    }
    plDataLoaded->dispatch();
}

void PLio::onPLMedalFetch() {}

void PLio::onPLBoardsFetch() { trace("shoulda got score by NOW!"); }

void PLio::onPLScoresFetch() {
    scoreboardsLoaded = true;
    plScoresLoaded->dispatch();
}

RT_REGISTER(PLio, "PLio", rt::Object) {
    RT_STATIC(c, isLoggedIn);
    RT_STATIC(c, scoreboardsLoaded);
    RT_STATIC(c, scoreboardArray);
    RT_STATIC(c, plDataLoaded);
    RT_STATIC(c, plScoresLoaded);
    RT_STATIC(c, GAME_VER);
    RT_STATIC(c, GAME_VER_NUMS);
    RT_STATIC(c, gotOnlineVer);
    RT_STATIC_METHOD(c, noLogin);
    RT_STATIC_METHOD(c, logEvent);
    RT_STATIC_METHOD(c, unlockMedal);
    RT_STATIC_METHOD(c, postScore);
    RT_METHOD(c, onPLLogin);
    RT_METHOD(c, onPLMedalFetch);
    RT_METHOD(c, onPLBoardsFetch);
    RT_METHOD(c, onPLScoresFetch);
}
