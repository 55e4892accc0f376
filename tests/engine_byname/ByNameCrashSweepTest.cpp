// Every method a script can reach by name on the engine's base objects, called with nulls for
// its arguments, on a new object and on one already destroyed, in both render modes: a call may
// fail with an error, but it must never take the game down. Each call runs in a child process
// of its own, so that one crash does not hide the next, and every crashing call is named in
// one failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/FlxBasic.h"
#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/text/FlxText.h"
#include "runtime/Reflect.h"
#include "tests/support/CallByName.h"
#include "tests/support/EngineState.h"
#include "tests/support/Failures.h"

using rt::Dynamic;
using testsupport::callByName;
using testsupport::failureOf;
using testsupport::RenderMode;
using zazovu::FlxG;
using zazovu::FlxSprite;

namespace {

// A child still running after this long is taken to hang.
constexpr unsigned childSeconds = 5;
// Children run side by side, a few at a time: the sweep makes some two thousand calls.
constexpr size_t childrenAtOnce = 4;

// How a child ends: returned or failed with an error (both sound answers), or could not make
// the call at all. Codes of their own, so that an exit the call made itself (or a sanitizer's
// report, exit code 1) is not taken for one of them.
enum ChildExit { returned = 0, failed = 10, notMade = 11, notAFunction = 12 };

struct Call {
    const rt::ClassInfo* type;
    std::string method;
    bool destroyed;
    RenderMode mode;

    std::string name() const {
        return type->name() + "." + method + (destroyed ? " (destroyed, " : " (fresh, ") + (mode == RenderMode::Tile ? "tile)" : "blit)");
    }
};

// The class's by-name methods with those it inherits, each name once (the nearest class's).
std::vector<std::string> methodNames(const rt::ClassInfo& info) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const rt::ClassInfo* c = &info; c; c = c->parent())
        for (auto& method : c->ownMethods())
            if (seen.insert(method.name).second) names.push_back(method.name);
    return names;
}

// The child's side: quiet, bounded in time, and out with _exit so that nothing of the test
// process (its output buffers, its statics) runs a second time.
[[noreturn]] void makeCall(const Call& call) {
    int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    alarm(childSeconds);
    testsupport::useRenderMode(call.mode);
    try {
        rt::Ref<rt::Object> object = call.type->create();
        if (!object) _exit(notMade);
        if (call.destroyed) rt::cast<zazovu::FlxBasic>(object)->destroy();
        Dynamic f = object->getFieldByName(call.method);
        if (!f.fn()) _exit(notAFunction);
        // A null for each declared argument; one that reads the argument list itself gets none.
        const rt::MethodInfo* info = call.type->findMethod(call.method);
        size_t count = info && info->arity.parameters != rt::Arity::loose ? static_cast<size_t>(info->arity.parameters) : 0;
        f.fn()->call(std::vector<Dynamic>(count));
    } catch (...) {
        _exit(failed);
    }
    _exit(returned);
}

// How the child ended, when not soundly: the signal that stopped it, that it hung, or why the
// call could not be made. Empty for a call that returned or failed with an error.
std::string outcome(int status) {
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? std::string("hangs") : std::string(strsignal(WTERMSIG(status)));
    switch (WEXITSTATUS(status)) {
        case returned:
        case failed:
            return "";
        case notMade:
            return "cannot be made by name";
        case notAFunction:
            return "is not a function by name";
        default:
            return "exited with " + std::to_string(WEXITSTATUS(status));
    }
}

// Makes each call in a child, a few at a time, and answers the calls that did not end soundly
// with how they ended, in the order given.
std::string sweep(const std::vector<Call>& calls) {
    std::map<pid_t, size_t> running;
    std::vector<std::string> outcomes(calls.size());
    auto waitForOne = [&] {
        int status = 0;
        pid_t child = waitpid(-1, &status, 0);
        if (child < 0) {
            if (errno == EINTR) return;
            for (auto& [lost, index] : running) outcomes[index] = std::string("lost: ") + std::strerror(errno);
            running.clear();
            return;
        }
        auto at = running.find(child);
        if (at == running.end()) return;
        outcomes[at->second] = outcome(status);
        running.erase(at);
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        while (running.size() >= childrenAtOnce) waitForOne();
        pid_t child = fork();
        if (child == 0) makeCall(calls[i]);
        if (child < 0)
            outcomes[i] = std::string("cannot be called in a child: ") + std::strerror(errno);
        else
            running[child] = i;
    }
    while (!running.empty()) waitForOne();
    std::string report;
    for (size_t i = 0; i < calls.size(); ++i)
        if (!outcomes[i].empty()) report += "\n  " + calls[i].name() + ": " + outcomes[i];
    return report;
}

class ByNameCrashSweep : public testsupport::BootedEngineTest {};

TEST_F(ByNameCrashSweep, NoMethodCalledWithNullsCrashesANewOrADestroyedObject) {
    std::vector<Call> calls;
    for (const char* name : {"zazovu.FlxBasic", "zazovu.FlxObject", "zazovu.FlxSprite", "zazovu.text.FlxText", "zazovu.FlxCamera"}) {
        const rt::ClassInfo* type = rt::ClassInfo::byName(name);
        ASSERT_TRUE(type) << name;
        auto methods = methodNames(*type);
        ASSERT_FALSE(methods.empty()) << name;
        for (auto& method : methods)
            for (RenderMode mode : {RenderMode::Tile, RenderMode::Blit})
                for (bool destroyed : {false, true}) calls.push_back({type, method, destroyed, mode});
    }
    std::string crashes = sweep(calls);
    EXPECT_EQ(crashes, "") << "calls that do not end soundly:" << crashes;
}

// A destroyed text's format getters answer what a new text would, or nothing; its setters answer
// the value given and keep nothing, so that it reads the same after them and still draws nothing.
TEST_F(ByNameCrashSweep, ADestroyedTextReadsAsNewAndKeepsNothingItIsGiven) {
    auto text = rt::make<zazovu::text::FlxText>(0.0, 0.0, 0.0, std::string("gone"), 12);
    text->destroy();
    struct Case {
        const char* method;
        std::vector<Dynamic> args;
        Dynamic expected;
    };
    const Case cases[] = {
        {"set_size", {20}, 20},
        {"set_font", {"Serif"}, "Serif"},
        {"set_systemFont", {"Serif"}, "Serif"},
        {"set_bold", {true}, true},
        {"set_italic", {true}, true},
        {"set_wordWrap", {true}, true},
        {"set_alignment", {"center"}, "center"},
        {"get_size", {}, 0},
        {"get_font", {}, ""},
        {"get_systemFont", {}, ""},
        {"get_bold", {}, false},
        {"get_italic", {}, false},
        {"get_wordWrap", {}, false},
        {"get_alignment", {}, "left"},
        {"dtfCopy", {}, Dynamic()},
        {"copyTextWithOffset", {2, 2}, Dynamic()},
    };
    for (auto& c : cases) EXPECT_EQ(callByName(text, c.method, c.args), c.expected) << c.method;
    EXPECT_EQ(callByName(text, "setFormat", {"Serif", 30, 0, "right"}).object(), text);
    EXPECT_EQ(text->get_size(), 0);
    EXPECT_EQ(text->get_alignment(), "left");
    text->draw();
}

// The late calls a destroyed sprite or camera took down with it: each does what it can.
TEST_F(ByNameCrashSweep, ADestroyedSpriteOrCameraTakesLateCalls) {
    testsupport::useRenderMode(RenderMode::Tile);
    auto sprite = rt::make<FlxSprite>();
    sprite->destroy();
    EXPECT_EQ(callByName(sprite, "makeGraphic", {4, 4}).object(), sprite);
    EXPECT_EQ(sprite->frameWidth, 4);
    callByName(sprite, "resetHelpers");
    sprite->draw();  // no draw parts: shows nothing

    auto camera = rt::make<zazovu::FlxCamera>(0, 0, 100, 100);
    camera->destroy();
    EXPECT_EQ(failureOf([&] { callByName(camera, "updateBlitMatrix"); }), testsupport::noFailure);
    EXPECT_EQ(failureOf([&] { callByName(camera, "snapToTarget"); }), testsupport::noFailure);
    EXPECT_EQ(camera->scroll, nullptr);
}

// A sprite asked to copy or stamp nothing says so; asked to draw on no camera, or with no
// frame shown, it draws nothing, as draw does for a null camera in its list.
TEST_F(ByNameCrashSweep, MissingSpritesAreErrorsAndMissingCamerasDrawNothing) {
    auto sprite = rt::make<FlxSprite>();
    sprite->makeGraphic(4, 4);
    EXPECT_EQ(failureOf([&] { callByName(sprite, "loadGraphicFromSprite", {Dynamic()}); }),
              "FlxSprite.loadGraphicFromSprite: a required argument is null");
    EXPECT_EQ(failureOf([&] { callByName(sprite, "stamp", {Dynamic(), 1, 1}); }), "FlxSprite.stamp: a required argument is null");
    for (RenderMode mode : {RenderMode::Tile, RenderMode::Blit}) {
        testsupport::useRenderMode(mode);
        for (const char* method : {"drawSimple", "drawComplex"})
            EXPECT_EQ(failureOf([&] { callByName(sprite, method, {Dynamic()}); }), testsupport::noFailure) << method;
    }
    testsupport::useRenderMode(RenderMode::Tile);
    auto camera = rt::make<zazovu::FlxCamera>(0, 0, 100, 100);
    callByName(rt::make<FlxSprite>(), "drawComplex", {camera});
    EXPECT_EQ(camera->_currentDrawItem, nullptr);
}

}  // namespace
