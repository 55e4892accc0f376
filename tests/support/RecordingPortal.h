/*
 * Commands become text lines in one shared list, while queries get canned answers. Medal and
 * scoreboard requests do not finish by themselves: their callbacks are kept until a test runs
 * them. Login and version callbacks are dropped, and those calls leave no line.
 */
#pragma once
// A logged-in portal client that answers from a fixed list and records every call the portal
// glue makes of it, in order ("unlock 60961", "post 7 100 Uhh meow?", ...).
#include <functional>
#include <string>
#include <vector>

#include "source/app/PortalClient.h"

namespace testsupport {

class RecordingPortal : public PortalClient {
public:
    std::vector<std::string> calls;
    void checkSession(const std::string&) override {}
    void setVerbose(bool) override {}
    void setCallKey(const std::string&) override {}
    bool attemptingLogin() override { return false; }
    void requestLogin(std::function<void()>) override {}
    void onLogin(std::function<void()>) override {}
    std::string sessionId() override { return ""; }
    // The query is recorded too: id 5 adds "unlocked? 5" and returns false, since only id 1 counts
    // as unlocked.
    bool medalUnlocked(rt::Int id) override {
        calls.push_back("unlocked? " + std::to_string(id));
        return id == 1;
    }
    void sendMedalUnlock(rt::Int id) override { calls.push_back("unlock " + std::to_string(id)); }
    // Boards 7 and 9 share a name, so a lookup by name matches both. This call is not recorded.
    std::vector<Scoreboard> scoreboards() override { return {{7, "Bopeebo"}, {8, "Fresh"}, {9, "Bopeebo"}}; }
    void postScore(rt::Int board, rt::Int score, const std::string& tag) override {
        calls.push_back("post " + std::to_string(board) + " " + std::to_string(score) + " " + tag);
    }
    void logEvent(const std::string& name) override { calls.push_back("log " + name); }
    void currentVersion(const std::string&, std::function<void(const rt::Dynamic&)>) override {}
    std::string userName() override { return "tester"; }
    void keepSession() override { calls.push_back("keep session"); }
    void requestMedals(std::function<void()> done) override {
        calls.push_back("medals");
        medalsDone = std::move(done);
    }
    void requestScoreboards(std::function<void()> done) override {
        calls.push_back("boards");
        boardsDone = std::move(done);
    }
    // Empty until the matching request comes, and calling an empty one throws
    // std::bad_function_call. A repeated request replaces the earlier callback.
    std::function<void()> medalsDone, boardsDone;
};

}  // namespace testsupport
