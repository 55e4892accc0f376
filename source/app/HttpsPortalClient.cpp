/*
 * Speaks to the portal over HTTPS: it wraps each request in JSON, posts it and checks the reply
 * before a handler sees the data. Requests go through call, which uses callBody and replyData; the
 * login thread uses the same two forms but sends its request itself. Sessions, medals and
 * scoreboards from the replies are kept in State, which the getters read without asking the
 * portal. Reply handlers hold State weakly, so a reply that arrives after the client is gone is
 * dropped. checkSession or requestLogin sets the session id that later calls carry.
 */
#include "source/app/HttpsPortalClient.h"

#include <chrono>
#include <thread>

#include "platform/Lib.h"
#include "platform/app/MainQueue.h"
#include "platform/log/Trace.h"
#include "platform/net/Hmac.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageFolder.h"
#include "runtime/Failure.h"
#include "runtime/Json.h"

using platform::log::trace;

// Shared so that handlers and the login thread can watch it through weak pointers and notice the
// client's end. attempting covers checkSession alone; a login begun by requestLogin does not raise
// it.
struct HttpsPortalClient::State {
    std::string endpoint, applicationId, sessionId, key, userName;
    bool verbose = false, attempting = false;
    std::vector<std::function<void()>> loginHandlers;
    std::map<rt::Int, bool> medals;
    std::vector<Scoreboard> boards;

    // A session record of the portal: true when it is logged in, with the user's name kept.
    bool takeSession(const rt::Dynamic& session) {
        // Only a real boolean true counts as logged in; the text "true" or the number 1 does not.
        // On a refusal the earlier user name stays.
        if (!session.field("logged_in").isBool() || !session.field("logged_in").asBool()) return false;
        rt::Dynamic name = session.field("user").field("name");
        userName = name.isString() ? name.str() : std::string();
        return true;
    }
    void loggedIn() {
        // Copied: a handler may add another.
        auto handlers = loginHandlers;
        for (auto& handler : handlers)
            if (handler) handler();
    }
};

namespace {

// A session id or key as the portal hands them out: printable text without blanks, not too long.
bool plainToken(const std::string& text) {
    if (text.empty() || text.size() > 256) return false;
    // The bytes 0x21 to 0x7E pass, so one space, line break or non-ASCII byte refuses the whole
    // text.
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

}  // namespace

HttpsPortalClient::HttpsPortalClient(std::string endpoint, std::string applicationId, std::string sessionId)
    : state_(std::make_shared<State>()) {
    state_->endpoint = std::move(endpoint);
    state_->applicationId = std::move(applicationId);
    state_->sessionId = std::move(sessionId);
}

// Returns one settings object by reference, so a change made through it applies to the later calls
// of every client.
platform::net::HttpsOptions& HttpsPortalClient::options() {
    static platform::net::HttpsOptions settings = [] {
        platform::net::HttpsOptions o;
        o.connectTimeoutMs = 10000;
        o.totalTimeoutMs = 20000;
        // 1 << 20 is 1048576 bytes, or 1 MiB.
        o.maxBodyBytes = 1 << 20;
        return o;
    }();
    return settings;
}

// The name is appended directly, so the directory must end with its separator.
std::string HttpsPortalClient::keptSessionPath() { return platform::storage::applicationStorageDirectory() + "portal-session"; }

std::string HttpsPortalClient::keptSession() {
    auto text = platform::storage::SaveFile::read(keptSessionPath(), nullptr, 1024);
    if (!text) return "";
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
    // The line break written by keepSession has to be gone by now, since plainToken would refuse
    // it. A file with unfit content counts as no kept session.
    return plainToken(*text) ? *text : std::string();
}

std::string HttpsPortalClient::callBody(const std::string& applicationId, const std::string& sessionId, const std::string& key,
                                        const std::string& component, const rt::Dynamic& parameters) {
    // The call is turned into text first and placed in the body as a string. The signature is
    // computed over this same text, so it matches what is sent; stringifying a second time for the
    // signature could break that.
    std::string call = rt::Json::stringify(rt::Dynamic::record({{"component", component}, {"parameters", parameters}}));
    // An empty session id is sent as null, not as an empty string.
    auto body = rt::Dynamic::record(
        {{"app_id", applicationId}, {"session_id", sessionId.empty() ? rt::Dynamic() : rt::Dynamic(sessionId)}, {"call", call}});
    if (!key.empty()) body.rec()->set("signature", platform::net::hmacSha256Hex(key, call));
    return rt::Json::stringify(body);
}

// Gives the whole reply, or null with the reason in error. A reply that is not null has success
// set to true and a record at result.data, so callers read that path without testing it again.
rt::Dynamic HttpsPortalClient::replyData(const std::string& body, std::string& error) {
    rt::Dynamic reply;
    try {
        reply = rt::Json::parse(body);
    } catch (const rt::Failure& failure) {
        error = "the reply is not JSON: " + failure.message();
        return {};
    }
    if (!reply.isRecord()) {
        error = "the reply is not a record";
        return {};
    }
    if (!reply.field("success").isBool() || !reply.field("success").asBool()) {
        rt::Dynamic message = reply.field("error").field("message");
        error = message.isString() ? message.str() : std::string("the portal refused the call");
        return {};
    }
    rt::Dynamic data = reply.field("result").field("data");
    // A reply that reports success but carries no data record is treated as a failure too.
    if (!data.isRecord()) {
        error = "the reply holds no data";
        return {};
    }
    return reply;
}

// Ends in onData or onFailure, or in neither when the client is gone by then. Both handlers may be
// empty; a failure is still traced.
void HttpsPortalClient::call(const std::string& component, const rt::Dynamic& parameters, DataHandler onData,
                             std::function<void()> onFailure) {
    const State& state = *state_;
    if (state.verbose) trace("portal call " + component);
    platform::net::HttpsRequest request;
    request.post = true;
    // The body is built now, so a session id or key changed later affects only later calls.
    request.body = callBody(state.applicationId, state.sessionId, state.key, component, parameters);
    // A strong pointer here would keep State alive until the reply, even after the client is gone.
    std::weak_ptr<State> weak = state_;
    auto failed = [weak, component, onFailure](const std::string& error) {
        auto held = weak.lock();
        if (!held) return;
        trace("portal call " + component + " failed: " + error);
        if (onFailure) onFailure();
    };
    platform::net::httpsSendAsync(
        state.endpoint, request, options(),
        [weak, component, onData, failed](const std::string& body) {
            auto held = weak.lock();
            if (!held) return;
            std::string error;
            rt::Dynamic reply = replyData(body, error);
            // A refused or malformed reply takes the same path as a failed transfer, so onFailure
            // covers both.
            if (reply.isNull()) return failed(error);
            if (held->verbose) trace("portal reply " + component + ": ok");
            if (onData) onData(reply.field("result").field("data"), reply);
        },
        failed);
}

void HttpsPortalClient::checkSession(const std::string& sessionId) {
    // An unfit id, an empty one included, falls back to the session kept on disk. If that is
    // missing too, no request is sent.
    state_->sessionId = plainToken(sessionId) ? sessionId : keptSession();
    if (state_->sessionId.empty()) return;
    // Raised before the call; raised afterwards, it could undo the lowering done by a quick reply.
    state_->attempting = true;
    std::weak_ptr<State> weak = state_;
    call(
        "Gateway.checkSession", rt::Dynamic::record(),
        [weak](const rt::Dynamic& data, const rt::Dynamic&) {
            // Needs no null test: call holds State for as long as this handler runs. The other
            // data handlers rely on the same.
            auto state = weak.lock();
            state->attempting = false;
            if (state->takeSession(data.field("session"))) state->loggedIn();
        },
        [weak] {
            if (auto state = weak.lock()) state->attempting = false;
        });
}

void HttpsPortalClient::setVerbose(bool verbose) { state_->verbose = verbose; }

void HttpsPortalClient::setCallKey(const std::string& key) { state_->key = key; }

bool HttpsPortalClient::attemptingLogin() { return state_->attempting; }

namespace {

// Checks the session until the player has logged in on the portal's page or the time is up;
// runs on a thread of its own and hands the outcome to the main thread.
void awaitLogin(std::weak_ptr<HttpsPortalClient::State> weak, std::string endpoint, std::string body, std::function<void()> done) {
    using Clock = std::chrono::steady_clock;
    // The steady clock is used because a change of the system time must not shorten or lengthen
    // the wait.
    auto deadline = Clock::now() + std::chrono::milliseconds(HttpsPortalClient::loginWaitMs);
    platform::net::HttpsRequest request;
    request.post = true;
    request.body = std::move(body);
    platform::net::HttpsOptions options = HttpsPortalClient::options();
    while (Clock::now() < deadline) {
        // Sleeps before the first check too. The deadline is tested only at the top of the loop,
        // so the last check can end somewhat after it.
        std::this_thread::sleep_for(std::chrono::milliseconds(HttpsPortalClient::loginCheckMs));
        // Ends the thread once the client is gone. State is not locked here, so the thread does
        // not prolong its life during a request.
        if (weak.expired()) return;
        auto reply = platform::net::httpsSend(endpoint, request, options);
        // A failed transfer does not end the wait; the next round tries again until the deadline.
        if (!reply.ok) continue;
        std::string error;
        rt::Dynamic answer = HttpsPortalClient::replyData(reply.body, error);
        if (answer.isNull()) continue;
        rt::Dynamic session = answer.field("result").field("data").field("session");
        if (!session.field("logged_in").isBool() || !session.field("logged_in").asBool()) continue;
        // The loose value is made here and only read on the main thread.
        platform::app::MainQueue::post([weak, session, done] {
            auto state = weak.lock();
            if (!state || !state->takeSession(session)) return;
            // The requester's handler runs before the registered login handlers, in the same order
            // as when requestLogin finds the player already logged in.
            if (done) done();
            state->loggedIn();
        });
        return;
    }
    platform::app::MainQueue::post([] { trace("portal login: the player did not log in in time"); });
}

}  // namespace

void HttpsPortalClient::requestLogin(std::function<void()> done) {
    std::weak_ptr<State> weak = state_;
    call("Gateway.startSession", rt::Dynamic::record(), [weak, done](const rt::Dynamic& data, const rt::Dynamic&) {
        auto state = weak.lock();
        rt::Dynamic session = data.field("session");
        rt::Dynamic id = session.field("id"), page = session.field("passport_url");
        if (!id.isString() || !plainToken(id.str())) return trace("portal login: the portal gave no session");
        // Stored before anything else uses the session, so the handlers below and the check body
        // both work with the new id.
        state->sessionId = id.str();
        // A session that is already logged in needs no page and no waiting thread.
        if (state->takeSession(session)) {
            if (done) done();
            return state->loggedIn();
        }
        // The player logs in on the portal's own page; only an https page is opened.
        platform::net::HttpsAddress address;
        std::string reason;
        if (!page.isString() || !platform::net::parseHttpsAddress(page.str(), address, reason))
            return trace("portal login: the portal gave no login page");
        try {
            platform::Lib::getURL(page.str(), "_blank");
        } catch (const rt::Failure& failure) {
            return trace("portal login: " + failure.message());
        }
        // Built while State is held, so the thread gets finished text and never reads State's
        // strings while the main thread may change them.
        std::string check = callBody(state->applicationId, state->sessionId, state->key, "Gateway.checkSession", rt::Dynamic::record());
        // Nothing joins the thread; it ends by itself at a login, at the deadline or when the
        // client is gone.
        std::thread(awaitLogin, weak, state->endpoint, std::move(check), done).detach();
    });
}

// Handlers stay registered and run at each later login. One added after a login is not called for
// it.
void HttpsPortalClient::onLogin(std::function<void()> handler) { state_->loginHandlers.push_back(std::move(handler)); }

std::string HttpsPortalClient::sessionId() { return state_->sessionId; }

std::string HttpsPortalClient::userName() { return state_->userName; }

void HttpsPortalClient::keepSession() {
    if (state_->sessionId.empty()) return;
    try {
        // The directory is made first, since it may not exist before the first save. A failure on
        // either step is traced and goes no further.
        platform::storage::SaveFile::makeDirectories(platform::storage::applicationStorageDirectory());
        platform::storage::SaveFile::writeAtomically(keptSessionPath(), state_->sessionId + "\n", true);
    } catch (const rt::Failure& failure) {
        trace("portal: cannot keep the session: " + failure.message());
    }
}

void HttpsPortalClient::requestMedals(std::function<void()> done) {
    std::weak_ptr<State> weak = state_;
    call("Medal.getList", rt::Dynamic::record(), [weak, done](const rt::Dynamic& data, const rt::Dynamic&) {
        auto state = weak.lock();
        // Cleared only once a good reply is in, so a failed request leaves the earlier list in
        // place. done is not called in that case, since no failure handler is passed.
        state->medals.clear();
        if (auto list = data.field("medals").arr())
            for (auto& medal : *list)
                if (medal.field("id").isNumber())
                    state->medals[medal.field("id").asInt()] = medal.field("unlocked").isBool() && medal.field("unlocked").asBool();
        if (done) done();
    });
}

void HttpsPortalClient::requestScoreboards(std::function<void()> done) {
    std::weak_ptr<State> weak = state_;
    call("ScoreBoard.getBoards", rt::Dynamic::record(), [weak, done](const rt::Dynamic& data, const rt::Dynamic&) {
        auto state = weak.lock();
        state->boards.clear();
        if (auto list = data.field("scoreboards").arr())
            for (auto& board : *list)
                if (board.field("id").isNumber() && board.field("name").isString())
                    state->boards.push_back({board.field("id").asInt(), board.field("name").str()});
        if (done) done();
    });
}

// An unknown id counts as locked, as does every id before the first medal reply. find is used
// because the index operator would add an entry.
bool HttpsPortalClient::medalUnlocked(rt::Int medalId) {
    auto found = state_->medals.find(medalId);
    return found != state_->medals.end() && found->second;
}

void HttpsPortalClient::sendMedalUnlock(rt::Int medalId) {
    std::weak_ptr<State> weak = state_;
    call("Medal.unlock", rt::Dynamic::record({{"id", medalId}}), [weak, medalId](const rt::Dynamic& data, const rt::Dynamic&) {
        rt::Dynamic unlocked = data.field("medal").field("unlocked");
        // The kept state follows the portal's answer, so medalUnlocked does not change at the
        // moment of sending.
        if (unlocked.isBool()) weak.lock()->medals[medalId] = unlocked.asBool();
    });
}

std::vector<PortalClient::Scoreboard> HttpsPortalClient::scoreboards() { return state_->boards; }

void HttpsPortalClient::postScore(rt::Int scoreboardId, rt::Int score, const std::string& tag) {
    // No handler is passed: the caller does not learn the outcome, and a failure shows only in the
    // trace.
    call("ScoreBoard.postScore", rt::Dynamic::record({{"id", scoreboardId}, {"value", score}, {"tag", tag}}), nullptr);
}

void HttpsPortalClient::logEvent(const std::string& eventName) {
    call("Event.logEvent", rt::Dynamic::record({{"event_name", eventName}, {"host", "tunevale"}}), nullptr);
}

void HttpsPortalClient::currentVersion(const std::string& version, std::function<void(const rt::Dynamic& reply)> onData) {
    // Passes on the whole reply instead of its data part; replyData has already checked it, and on
    // a failure onData is not called.
    call("App.getCurrentVersion", rt::Dynamic::record({{"version", version}}), [onData](const rt::Dynamic&, const rt::Dynamic& reply) {
        if (onData) onData(reply);
    });
}
