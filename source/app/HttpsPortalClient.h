#pragma once
// The portal's client over the platform's https requests. Every call is a POST to `endpoint`
// of one JSON record {"app_id", "session_id", "call", "signature"}: "call" is the text of
// {"component": ..., "parameters": {...}} and "signature" its HMAC-SHA-256 under the
// application's key, in hexadecimal (left out without a key). The portal answers
// {"success": true, "result": {"component": ..., "data": {...}}}, or "success" false with
// {"error": {"message": ...}}. Neither the key nor the session id is ever traced; the session
// is kept between starts in a file only the user can read.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Https.h"
#include "source/app/PortalClient.h"

class HttpsPortalClient : public PortalClient {
public:
    HttpsPortalClient(std::string endpoint, std::string applicationId, std::string sessionId = "");

    void checkSession(const std::string& sessionId) override;
    void setVerbose(bool verbose) override;
    void setCallKey(const std::string& key) override;
    bool attemptingLogin() override;
    void requestLogin(std::function<void()> done) override;
    void onLogin(std::function<void()> handler) override;
    std::string sessionId() override;
    std::string userName() override;
    void keepSession() override;
    void requestMedals(std::function<void()> done) override;
    void requestScoreboards(std::function<void()> done) override;
    bool medalUnlocked(rt::Int medalId) override;
    void sendMedalUnlock(rt::Int medalId) override;
    std::vector<Scoreboard> scoreboards() override;
    void postScore(rt::Int scoreboardId, rt::Int score, const std::string& tag) override;
    void logEvent(const std::string& eventName) override;
    void currentVersion(const std::string& version, std::function<void(const rt::Dynamic& reply)> onData) override;

    // The https settings of every call (trust anchors, time limits).
    static platform::net::HttpsOptions& options();
    // While the player logs in on the portal's page, the session is checked this often, for at
    // most this long.
    static inline int loginCheckMs = 3000;
    static inline int loginWaitMs = 5 * 60 * 1000;
    // The kept session: the file in the save folder, and what it holds (empty without one).
    static std::string keptSessionPath();
    static std::string keptSession();

    // The body of a call as it is sent, and the data of a reply (null, with `error`, when the
    // portal refused the call or its reply is not one).
    static std::string callBody(const std::string& applicationId, const std::string& sessionId, const std::string& key,
                                const std::string& component, const rt::Dynamic& parameters);
    static rt::Dynamic replyData(const std::string& body, std::string& error);

    struct State;

private:
    using DataHandler = std::function<void(const rt::Dynamic& data, const rt::Dynamic& reply)>;
    void call(const std::string& component, const rt::Dynamic& parameters, DataHandler onData, std::function<void()> onFailure = {});
    std::shared_ptr<State> state_;
};
