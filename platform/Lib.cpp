/*
 * Keeps the process-wide state in function-local statics, each made on first use: the root sprite,
 * the clock with its start time, and the replaceable URL opener. getTimer measures from that start
 * time, so setClock replaces both together. getURL hands the address to the installed opener, or
 * starts xdg-open through spawnDetached when there is none.
 */
#include "platform/Lib.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/Failure.h"

extern char** environ;

namespace platform {

namespace {

struct ClockState {
    std::shared_ptr<app::Clock> clock = std::make_shared<app::SteadyClock>();
    // Has to stay below `clock`: members are initialised in declaration order, and this one reads
    // it.
    double startMs = clock->nowMs();
};

ClockState& clockState() {
    static ClockState state;
    return state;
}

Lib::UrlOpener& urlOpener() {
    static Lib::UrlOpener opener;
    return opener;
}

}  // namespace

rt::Ref<display::Sprite> Lib::current() {
    static rt::Ref<display::Sprite> root = [] {
        auto sprite = rt::make<display::Sprite>();
        sprite->name = "root1";
        return sprite;
    }();
    return root;
}

rt::Int Lib::getTimer() {
    auto& state = clockState();
    double elapsed = std::floor(state.clock->nowMs() - state.startMs);
    // Written negated so that NaN gives 0 too. The next test caps the value at the largest 32-bit
    // integer, reached after just under 25 days.
    if (!(elapsed >= 0)) return 0;
    if (elapsed > 2147483647.0) return 2147483647;
    return static_cast<rt::Int>(elapsed);
}

std::shared_ptr<app::Clock> Lib::clock() { return clockState().clock; }

void Lib::setClock(std::shared_ptr<app::Clock> clock) {
    auto& state = clockState();
    state.clock = clock ? std::move(clock) : std::make_shared<app::SteadyClock>();
    state.startMs = state.clock->nowMs();
}

void Lib::setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }

bool Lib::spawnDetached(const std::string& program, const std::string& url, std::string* error) {
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int status = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (status != 0) {
        if (error) *error = std::strerror(status);
        return false;
    }
    // Reap the opener when it ends, so it never lingers as a zombie.
    std::thread([pid] {
        int ignored = 0;
        // A signal can interrupt the wait with EINTR; without the retry the child would stay
        // unreaped.
        while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {}
    }).detach();
    return true;
}

void Lib::getURL(const std::string& url, const std::string& target) {
    std::string window = target.empty() ? "_blank" : target;
    if (auto& opener = urlOpener()) {
        opener(url, window);
        return;
    }
    std::string error;
    if (!spawnDetached("xdg-open", url, &error)) rt::fail("cannot open \"" + url + "\": xdg-open: " + error);
}

}  // namespace platform
