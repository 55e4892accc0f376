// A song's script through the bridge: the per-frame work of a modchart that moves the eight
// receptors and the game camera every frame (the play screen's exchange of globals around the
// script's update hook), against the 8.33 ms a frame has at 120 frames a second; and one bridge
// call that writes a receptor's x, against a bare call of a native function doing the same
// write in a plain script state. Prints both ratios at the end, by thread CPU (wall beside).
//
// The script is a song's file as the game finds it, "assets/data/benchmark/modchart.lua" below
// the folder the game runs in: the benchmark writes it into a scratch folder and loads it from
// there. A script that does not load fails the run before anything is timed;
// `--without-script` leaves the file out, to see that happen.
#include <benchmark/benchmark.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/FlxState.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "platform/app/Window.h"
#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/log/Trace.h"
#include "platform/script/LuaState.h"
#include "source/app/Paths.h"
#include "source/play/PlayState.h"
#include "source/script/ModchartState.h"
#include "source/song/Song.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

const char* const SCRIPT = R"(
function update(elapsed)
    local t = songPos / 1000
    for i = 0, 7 do
        setActorX(_G["defaultStrum" .. i .. "X"] + 30 * math.sin(t * 3 + i), i)
        setActorY(_G["defaultStrum" .. i .. "Y"] + 10 * math.cos(t * 2 + i), i)
        setActorAngle(15 * math.sin(t + i), i)
    end
    setCamZoom(1 + 0.05 * math.sin(t))
    setCamPosition(math.floor(4 * math.sin(t)), 0)
end

function bridgeCalls(count)
    for i = 1, count do setActorX(i % 100, 4) end
end
)";

constexpr int CALLS = 1000;
constexpr double FRAME_BUDGET_NS = 1e9 / 120;

bool scriptGiven = true;

// A game with the eight receptors and a host running SCRIPT, made once.
struct ScriptWorld {
    fs::path folder = fs::temp_directory_path() / ("bench-modchart-" + std::to_string(::getpid()));
    std::unique_ptr<enginegame::GameHarness> harness;
    rt::Ref<ModchartState> host;
    // Why the script did not load, as the host's alert said it.
    std::string failure;

    ScriptWorld() {
        platform::log::setTraceSink([](const std::string&) {});
        fs::create_directories(folder / "assets" / "data" / "benchmark");
        if (scriptGiven) std::ofstream(folder / "assets" / "data" / "benchmark" / "modchart.lua") << SCRIPT;
        platform::assets::Assets::registerLibrary("default", rt::make<platform::assets::FolderAssetLibrary>(folder.string()));
        Paths::currentLevel.reset();
        harness = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass());
        zazovu::FlxG::cameras->reset();
        harness->frame(8);
        PlayState::strumLineNotes = rt::make<PlayState::SpriteGroup>();
        for (int i = 0; i < 8; ++i) {
            auto receptor = rt::make<zazovu::FlxSprite>(100.0 + 110 * i, 50.0);
            receptor->makeGraphic(20, 20, rt::Int(0xFFFFFFFFu));
            PlayState::strumLineNotes->add(receptor);
        }
        PlayState::SONG = rt::make<Song>("Benchmark", std::vector<rt::Ref<Section>>{}, 150.0);
        // The host reads the song's script below the folder the game runs in, as in the game.
        const fs::path before = fs::current_path();
        fs::current_path(folder);
        platform::app::Window::setAlertSink([this](const std::string& message, const std::string&) { failure += message + "\n"; });
        host = ModchartState::createModchartState();
        platform::app::Window::setAlertSink(nullptr);
        fs::current_path(before);
    }
    ~ScriptWorld() {
        if (host) host->die();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    bool loaded() const { return ModchartState::lua != nullptr; }
};

ScriptWorld& world() {
    static ScriptWorld w;
    return w;
}

// Stops a benchmark of the script when it did not load: it would time calls that do nothing.
bool scriptMissing(benchmark::State& state) {
    if (world().loaded()) return false;
    state.SkipWithError("the benchmark's script did not load");
    for (auto _ : state) {}
    return true;
}

// What the play screen does with the script every frame of the song.
void BM_ModchartFrame(benchmark::State& state) {
    if (scriptMissing(state)) return;
    auto& host = *world().host;
    double songPos = 0;
    const rt::Dynamic elapsed[] = {1.0 / 120};
    for (auto _ : state) {
        songPos += 1000.0 / 120;
        host.setVar("songPos", songPos);
        host.setVar("hudZoom", 1.0);
        host.setVar("cameraZoom", zazovu::FlxG::camera->zoom);
        host.executeHook("update", elapsed);
        benchmark::DoNotOptimize(host.getVar("cameraAngle", "float"));
        benchmark::DoNotOptimize(host.getVar("camHudAngle", "float"));
        benchmark::DoNotOptimize(host.getVar("showOnlyStrums", "bool"));
        benchmark::DoNotOptimize(host.getVar("strumLine1Visible", "bool"));
        benchmark::DoNotOptimize(host.getVar("strumLine2Visible", "bool"));
    }
}

void BM_BridgeCall(benchmark::State& state) {
    if (scriptMissing(state)) return;
    auto& host = *world().host;
    const rt::Dynamic count[] = {CALLS};
    for (auto _ : state) host.executeHook("bridgeCalls", count);
    state.SetItemsProcessed(state.iterations() * CALLS);
}

// The peer: a plain state (the compiler on, as it comes) and a native function that reads its
// two arguments and writes the receptor's x itself.
int bareSetX(lua_State* L) {
    double x = lua_tonumber(L, 1);
    auto index = size_t(lua_tointeger(L, 2));
    (*PlayState::strumLineNotes->members)[index]->set_x(x);
    return 0;
}

void BM_BareNativeCall(benchmark::State& state) {
    world();
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "bareSetX", &bareSetX);
    luaL_dostring(L, "function bareCalls(count) for i = 1, count do bareSetX(i % 100, 4) end end");
    for (auto _ : state) {
        lua_getglobal(L, "bareCalls");
        lua_pushnumber(L, CALLS);
        lua_pcall(L, 1, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * CALLS);
    lua_close(L);
}

BENCHMARK(BM_ModchartFrame);
BENCHMARK(BM_BridgeCall);
BENCHMARK(BM_BareNativeCall);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--without-script")
            scriptGiven = false;
        else
            args.push_back(argv[i]);
    }
    RatioReporter reporter;
    // Nothing is timed without the script.
    if (!world().loaded()) {
        std::fprintf(stderr, "%s", world().failure.c_str());
        reporter.fail("the benchmark's script did not load");
        return reporter.exitStatus();
    }
    if (!runInterleaved(static_cast<int>(args.size()), args.data(), reporter)) return 1;
    if (reporter.require("BM_ModchartFrame")) {
        double frame = reporter.timeOf("BM_ModchartFrame"), frameCpu = reporter.cpuTimeOf("BM_ModchartFrame");
        std::printf("script frame / 8.33 ms budget: %.4f by thread CPU time (wall %.4f; %.1f us a frame)\n", frameCpu / FRAME_BUDGET_NS,
                    frame / FRAME_BUDGET_NS, frameCpu / 1000);
    }
    reporter.printRatio("bridge call / bare native call", "BM_BridgeCall", "BM_BareNativeCall");
    benchmark::Shutdown();
    return reporter.exitStatus();
}
