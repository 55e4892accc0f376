#include "source/startup/ApplicationMain.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "engine/FlxSubState.h"
#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxPreloader.h"
#include "platform/Lib.h"
#include "platform/app/Application.h"
#include "platform/app/FatalError.h"
#include "platform/app/Window.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Preloader.h"
#include "platform/display/Preloader.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/FullScreenEvent.h"
#include "platform/net/SharedObject.h"
#include "platform/system/System.h"
#include "source/app/DiscordClient.h"
#include "source/play/PlayState.h"
#include "source/song/Conductor.h"
#include "source/song/Replay.h"
#include "source/startup/Main.h"
#include "source/startup/ManifestResources.h"

using platform::system::System;

namespace {
rt::Int exitCode = 0;

platform::app::WindowAttributes windowAttributes() {
    platform::app::WindowAttributes attributes;
    attributes.allowHighDPI = false;
    attributes.alwaysOnTop = false;
    attributes.borderless = false;
    attributes.element = nullptr;
    attributes.frameRate.reset();
    attributes.fullscreen = false;
    attributes.height = 720;
    attributes.hidden = false;
    attributes.maximized = false;
    attributes.minimized = false;
    attributes.parameters = std::make_shared<rt::Record>();
    attributes.resizable = true;
    attributes.title = ApplicationMain::FILE_NAME;
    attributes.width = 1280;
    attributes.x.reset();
    attributes.y.reset();
    platform::app::RenderContextAttributes context;
    context.antialiasing = 0;
    context.background = 0;
    context.colorDepth = 32;
    context.depth = true;
    context.hardware = true;
    context.stencil = true;
    context.type.reset();
    context.vsync = false;
    attributes.context = context;
    return attributes;
}

}  // namespace

// --trace-screens: at the start of each frame, the screen and its open sub-screens, as
// "frame 1502: PlayState > PauseSubState, song at -2992 ms", printed when they changed; over
// the play screen followed by ", score 700, accuracy 100, misses 0". The screens themselves are
// compared, not their names: a story week's next song is a new play screen of the same class.
void ApplicationMain::traceScreens(const rt::Ref<platform::display::Stage>& stage) {
    auto shown = std::make_shared<std::vector<rt::WeakRef<zazovu::FlxState>>>();
    stage->addEventListener(platform::events::Event::ENTER_FRAME, [shown](const rt::Ref<platform::events::Event>&) {
        rt::Ref<zazovu::FlxState> top = zazovu::FlxG::game ? zazovu::FlxG::game->_state : nullptr;
        if (!top) return;
        // The weak references keep their screens' identities after the screens are gone, so a
        // new screen is never taken for one that stood at the same address.
        auto same = [](const rt::WeakRef<zazovu::FlxState>& was, const rt::Ref<zazovu::FlxState>& is) {
            return !was.owner_before(is) && !is.owner_before(was);
        };
        size_t depth = 0;
        bool changed = false;
        for (auto screen = top; screen; screen = screen->subState, ++depth)
            if (depth >= shown->size() || !same((*shown)[depth], screen)) changed = true;
        if (!changed && depth == shown->size()) return;
        shown->clear();
        std::string now;
        for (auto screen = top; screen; screen = screen->subState) {
            shown->push_back(screen);
            now += (now.empty() ? "" : " > ") + screen->classInfo().name();
        }
        auto* app = platform::app::Application::current();
        // One line, one write: the loader threads trace to the same output meanwhile.
        char head[64];
        std::snprintf(head, sizeof head, "frame %d: ", app ? static_cast<int>(app->frameCount()) : 0);
        std::string line = head + now;
        char figures[160];
        std::snprintf(figures, sizeof figures, ", song at %.0f ms", std::floor(Conductor::songPosition));
        line += figures;
        // Over the play screen, its figures as they stand.
        if (auto* play = PlayState::instance; play && play == zazovu::FlxG::game->_state.get()) {
            std::snprintf(figures, sizeof figures, ", score %d, accuracy %.17g, misses %d", static_cast<int>(play->songScore),
                          play->accuracy, static_cast<int>(PlayState::misses));
            line += figures;
        }
        line += '\n';
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
    });
}

void ApplicationMain::main() {
    System::registerEntryPoint(FILE_NAME, [] { exitCode = create(); });
    exitCode = create();
}

rt::Int ApplicationMain::create(const rt::Dynamic& config) {
    rt::Int result = 0;
    {
        auto app = prepare(config);
        result = app->exec();
        // Leaving the application writes every save handed out during the run.
        platform::net::SharedObject::flushAll();
        application = nullptr;
    }
    System::exit(result);
    return result;
}

rt::Ref<platform::app::Application> ApplicationMain::prepare(const rt::Dynamic& config) {
    // The run switches (headless, fixed step, save folder) shape the application object
    // itself, so they are read before it is made; the window attributes are read below.
    {
        platform::app::WindowAttributes scratch;
        System::parseArguments(scratch);
    }
    auto app = rt::make<platform::app::Application>();
    application = app;
    // The engine's compiled-in resources answer for every id no asset file provides.
    zazovu::embedded::EmbeddedLibrary::install();
    ManifestResources::init(config);

    app->meta->set("build", "95");
    app->meta->set("company", COMPANY);
    app->meta->set("file", FILE_NAME);
    app->meta->set("name", FILE_NAME);
    app->meta->set("packageName", PACKAGE_NAME);
    app->meta->set("version", "0.2.7.1");

    auto attributes = windowAttributes();
    if (!app->get_window()) {
        if (auto record = config.rec()) {
            for (const auto& [name, value] : record->fields()) {
                if (attributes.hasField(name))
                    attributes.setByName(name, value);
                else if (attributes.context.hasField(name))
                    attributes.context.setByName(name, value);
            }
        }
        System::parseArguments(attributes);
        app->options = System::runOptions();
        // A fixed-step run repeats itself: the same input gives the same game, random draws
        // included.
        if (app->options.fixedStep) {
            zazovu::math::FlxRandom::seedProcessSource(1);
            if (zazovu::FlxG::random) zazovu::FlxG::random->resetInitialSeed();
            // The dates it writes (a replay's time and file name) start from a fixed moment
            // and move with its clock.
            auto date = [] { return ApplicationMain::FIXED_STEP_EPOCH_MS + static_cast<double>(platform::Lib::getTimer()); };
            Replay::clock = date;
            DiscordClient::nowMs = date;
        }
    }
    auto window = app->createWindow(attributes);
    if (app->options.traceScreens) ApplicationMain::traceScreens(window->get_stage());
    if (app->options.failTest) {
        // Lets tests reach the uncaught-failure path from outside the process.
        window->get_stage()->addEventListener(platform::events::Event::ENTER_FRAME, [](const rt::Ref<platform::events::Event>&) {
            rt::fail("failure requested by --fail-test");
        });
    }

    // The screen goes on the stage at once; the game starts once both the screen and the
    // libraries are done, whichever finishes first.
    auto preloader = rt::make<platform::display::Preloader>(rt::make<zazovu::system::FlxPreloader>());
    rt::WeakRef<platform::display::Stage> weakStage = window->get_stage();
    preloader->onComplete.add([weakStage] {
        if (auto stage = weakStage.lock()) start(stage);
    });
    app->preloader->addProgressListener(
        platform::assets::Preloader::ProgressListener([preloader](rt::Int loaded, rt::Int total) { preloader->update(loaded, total); }));
    app->preloader->addCompleteListener(platform::assets::Preloader::CompleteListener([preloader] { preloader->start(); }));
    for (auto& library : ManifestResources::preloadLibraries) app->preloader->addLibrary(library);
    for (auto& name : ManifestResources::preloadLibraryNames) app->preloader->addLibraryName(name);
    app->preloader->load();
    return app;
}

void ApplicationMain::start(const rt::Ref<platform::display::Stage>& stage) {
    // A failure here reaches the native loop's error handling, which offers it to the
    // root's "uncaughtError" listeners and otherwise ends the run with it.
    Main::main();
    stage->dispatchEvent(rt::make<platform::events::Event>(platform::events::Event::RESIZE, false, false));
    if (stage->window && stage->window->get_fullscreen())
        stage->dispatchEvent(rt::make<platform::events::FullScreenEvent>("fullScreen", false, false, true, true));
}

int applicationMain(int argc, char** argv) {
    try {
        System::setArguments(argc, argv);
        // The engine facade's objects exist from program start, before any library loads.
        zazovu::FlxG::boot();
        exitCode = 0;
        ApplicationMain::main();
        ApplicationMain::application = nullptr;
        return exitCode;
    } catch (...) {
        ApplicationMain::application = nullptr;
        platform::app::FatalError::report(platform::app::FatalError::textOf(std::current_exception()));
        return -1;
    }
}

RT_REGISTER(ApplicationMain, "ApplicationMain", rt::Object) {
    RT_STATIC_METHOD(c, main);
    RT_STATIC_METHOD(c, create);
    RT_STATIC_METHOD(c, start);
}
