#pragma once
// The glue to an online games portal: login, medals, scoreboards and its published version.
// No screen logs in, so every medal and score call returns without effect; the portal's
// client comes through `clientFactory`, which nothing in the game sets.
#include <functional>
#include <string>
#include <vector>

#include "engine/util/FlxSignal.h"
#include "runtime/List.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"


// What the glue asks of the portal's client.
class PortalClient {
public:
    virtual ~PortalClient() = default;
    virtual bool medalUnlocked(rt::Int medalId) = 0;
    virtual void sendMedalUnlock(rt::Int medalId) = 0;
    virtual std::vector<std::string> scoreboardNames() = 0;
    virtual void postScore(const std::string& scoreboard, rt::Int score, const std::string& tag) = 0;
    virtual void logEvent(const std::string& eventName) = 0;
    virtual std::string userName() = 0;
    // Keeps the session id for later starts, in the client's protected storage.
    virtual void keepSession() = 0;
    // Each runs `done` once the portal has answered.
    virtual void requestMedals(std::function<void()> done) = 0;
    virtual void requestScoreboards(std::function<void()> done) = 0;
};

class PLio : public rt::Object {
    RT_CLASS(PLio)
public:
    static inline bool isLoggedIn = false;
    static inline bool scoreboardsLoaded = false;
    static inline rt::Ref<rt::Array> scoreboardArray = std::make_shared<rt::Array>();
    static inline rt::Ref<zazovu::util::FlxSignal> plDataLoaded = rt::make<zazovu::util::FlxSignal>();
    static inline rt::Ref<zazovu::util::FlxSignal> plScoresLoaded = rt::make<zazovu::util::FlxSignal>();
    static inline std::string GAME_VER;
    static inline std::string GAME_VER_NUMS;
    static inline bool gotOnlineVer = false;

    // Makes the portal's client for an application id; unset, as the game has no portal kit.
    static inline std::function<std::shared_ptr<PortalClient>(const std::string& applicationId)> clientFactory;
    static inline std::shared_ptr<PortalClient> client;

    static void noLogin(const std::string& applicationId);
    static void logEvent(const std::string& eventName);
    static void unlockMedal(rt::Int medalId);
    static void postScore(rt::Int score, const std::string& song);

    // The handlers of the client's results: the login, the medal and scoreboard lists, the scores.
    void onPLLogin();
    void onPLMedalFetch();
    void onPLBoardsFetch();
    void onPLScoresFetch();
};
