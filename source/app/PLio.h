#pragma once
// The glue to an online games portal: login, medals, scoreboards and its published version.
// No screen logs in, so every medal and score call returns without effect. The portal's client
// comes through `clientFactory`: by default our https client of `endpoint`, a setting left
// empty, since the game has no portal of its own.
#include <functional>
#include <string>
#include <vector>

#include "engine/util/FlxSignal.h"
#include "runtime/List.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"
#include "source/app/PortalClient.h"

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

    // The portal's address; empty: the game reaches no portal.
    static inline std::string endpoint;
    // Makes the portal's client for an application id and a stored session id (empty: none);
    // `httpsClient` unless replaced.
    using ClientFactory = std::function<std::shared_ptr<PortalClient>(const std::string& applicationId, const std::string& sessionId)>;
    static std::shared_ptr<PortalClient> httpsClient(const std::string& applicationId, const std::string& sessionId);
    static inline ClientFactory clientFactory = &PLio::httpsClient;
    static inline std::shared_ptr<PortalClient> client;

    // The glue without a login, for the client's completions.
    void construct() {}
    // Connects and logs in: through a stored session when the client finds one under way,
    // else by asking the player to log in.
    void construct(const std::string& applicationId, const std::string& encryptionKey, const std::string& sessionId = "");
    // The published-version call's delay after noLogin, in seconds.
    static constexpr double VERSION_CALL_DELAY = 2;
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
