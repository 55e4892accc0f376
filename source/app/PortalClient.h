#pragma once
// What the portal glue asks of the online games portal's client: its session and login, the
// medals and scoreboards of the game, the event log and the published version.
#include <functional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"

class PortalClient {
public:
    struct Scoreboard {
        rt::Int id = 0;
        std::string name;
    };

    virtual ~PortalClient() = default;

    // Checks a stored session (the one given, else the one kept from an earlier start); a
    // login attempt is under way until the portal has answered, and a session it finds logged
    // in fires the login handlers.
    virtual void checkSession(const std::string& sessionId) = 0;
    virtual void setVerbose(bool verbose) = 0;
    // The application's key, which every call is signed with.
    virtual void setCallKey(const std::string& key) = 0;
    virtual bool attemptingLogin() = 0;
    // Asks the player to log in on the portal's own page; `done` runs once logged in.
    virtual void requestLogin(std::function<void()> done) = 0;
    // Runs `handler` at every login, the session check's included.
    virtual void onLogin(std::function<void()> handler) = 0;
    virtual std::string sessionId() = 0;
    virtual std::string userName() = 0;
    // Keeps the session id for later starts, in protected storage.
    virtual void keepSession() = 0;

    // Each runs `done` once the portal has answered.
    virtual void requestMedals(std::function<void()> done) = 0;
    virtual void requestScoreboards(std::function<void()> done) = 0;
    // Of the medals last fetched; an unknown medal is not unlocked.
    virtual bool medalUnlocked(rt::Int medalId) = 0;
    virtual void sendMedalUnlock(rt::Int medalId) = 0;
    // The scoreboards last fetched.
    virtual std::vector<Scoreboard> scoreboards() = 0;
    virtual void postScore(rt::Int scoreboardId, rt::Int score, const std::string& tag) = 0;
    virtual void logEvent(const std::string& eventName) = 0;
    // The application component's current-version call; `onData` gets the portal's reply.
    virtual void currentVersion(const std::string& version, std::function<void(const rt::Dynamic& reply)> onData) = 0;
};
