/*
 * Connects the game to the portal through one client shared by all static calls. Constructing the
 * glue object signs in: it makes the client, sets the key, checks the session and waits for the
 * login, after which onPLLogin keeps the session and asks for medals and scoreboards. noLogin
 * makes a client only to fetch the published version. Medals and scores are dropped until a login
 * has set isLoggedIn.
 */
#include "source/app/PLio.h"

#include "engine/util/FlxTimer.h"
#include "platform/app/Application.h"
#include "platform/log/Trace.h"
#include "source/app/HttpsPortalClient.h"
#include "source/util/CoolUtil.h"

using platform::log::trace;

std::shared_ptr<PortalClient> PLio::httpsClient(const std::string& applicationId, const std::string& sessionId) {
    return std::make_shared<HttpsPortalClient>(endpoint, applicationId, sessionId);
}

void PLio::construct(const std::string& applicationId, const std::string& encryptionKey, const std::string& sessionId) {
    trace("connecting to playcorner");
    client = clientFactory ? clientFactory(applicationId, sessionId) : nullptr;
    // Without a factory, or when it gives no client, the object stays but no login is tried; the
    // static calls test for a client themselves.
    if (!client) return;
    client->setVerbose(true);
    // Set before the session check, so that the check goes out signed too.
    client->setCallKey(encryptionKey);
    client->checkSession(sessionId);
    bool attempting = client->attemptingLogin();
    trace(attempting ? "true" : "false");
    // The glue holds itself in the handler, so a caller that lets it go still hears the login.
    auto glue = self<PLio>();
    // A login already under way is only listened to; otherwise one is started. Both ways end in
    // onPLLogin.
    if (attempting) {
        trace("attempting login");
        client->onLogin([glue] { glue->onPLLogin(); });
    } else {
        client->requestLogin([glue] { glue->onPLLogin(); });
    }
}

void PLio::noLogin(const std::string& applicationId) {
    trace("INIT NOLOGIN");
    auto app = platform::app::Application::current();
    rt::Dynamic version = app ? app->meta->get("version") : rt::Dynamic();
    // Set before any early return, so a local version is there even without the portal: "1.2"
    // gives "v1.2", and a missing version or application gives "vnull".
    GAME_VER = "v" + (version.isNull() ? std::string("null") : version.toString());
    if (applicationId.empty()) return;
    client = clientFactory ? clientFactory(applicationId, "") : nullptr;
    if (!client) return;
    auto timer = rt::make<zazovu::util::FlxTimer>();
    timer->start(VERSION_CALL_DELAY, [](rt::Ref<zazovu::util::FlxTimer>) {
        // The shared client may have been replaced or cleared during the delay, so it is tested
        // again.
        if (!client) return;
        client->currentVersion(GAME_VER, [](const rt::Dynamic& reply) {
            rt::Dynamic published = reply.field("result").field("data").field("current_version");
            if (!published.isString()) return trace("the portal gave no current version");
            GAME_VER = published.str();
            // Keeps the part before the first space: "1.2 beta" gives "1.2". Without a space, find
            // returns npos and the whole text is taken.
            GAME_VER_NUMS = CoolUtil::trim(GAME_VER.substr(0, GAME_VER.find(' ')));
            trace("CURRENT PL VERSION: " + GAME_VER);
            trace("CURRENT PL VERSION: " + GAME_VER_NUMS);
            // Set last, so whoever sees it true finds both version texts already replaced.
            gotOnlineVer = true;
        });
    });
}

void PLio::logEvent(const std::string& eventName) {
    if (client) client->logEvent(eventName);
    trace("should have logged: " + eventName);
}

void PLio::unlockMedal(rt::Int medalId) {
    if (!isLoggedIn || !client) return;
    // A medal the client already knows as unlocked is not sent again.
    if (!client->medalUnlocked(medalId)) client->sendMedalUnlock(medalId);
}

void PLio::postScore(rt::Int score, const std::string& song) {
    if (!isLoggedIn || !client) return;
    // The score goes to each board whose name equals the song exactly, case included; with no such
    // board nothing is sent.
    for (const auto& board : client->scoreboards())
        if (board.name == song) client->postScore(board.id, score, "Uhh meow?");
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
    // Sent without waiting for the medal and scoreboard requests to finish, so listeners can rely
    // on the login but not on those lists.
    plDataLoaded->dispatch();
}

void PLio::onPLMedalFetch() {}

void PLio::onPLBoardsFetch() { trace("shoulda got score by NOW!"); }

void PLio::onPLScoresFetch() {
    // Set before the dispatch, so listeners already read it as true.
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
    // Without arguments the glue alone; with them the login constructor.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        if (a.empty()) return rt::make<PLio>();
        // Arguments left out or null become empty text, so a single argument gives an application
        // id without key or session.
        auto text = [&](size_t i) { return i < a.size() && !a[i].isNull() ? a[i].toString() : std::string(); };
        return rt::make<PLio>(text(0), text(1), text(2));
    });
}
