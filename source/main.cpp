// The game's program entry: the application's metadata and window, the native loop, and
// the last word on any failure that nothing else caught.
#include <exception>

#include "platform/app/Application.h"
#include "platform/app/FatalError.h"
#include "platform/display/Stage.h"
#include "platform/system/System.h"
#include "runtime/Failure.h"

namespace {

constexpr const char* gameTitle = "Wendo's Zodave in Tunevale'";

int run() {
    using platform::app::Application;
    platform::app::WindowAttributes attributes;
    attributes.title = gameTitle;
    attributes.context.background = 0x000000;
    platform::system::System::parseArguments(attributes);

    auto application = rt::make<Application>();
    application->meta->set("build", "95");
    application->meta->set("company", "lanternfoxy99");
    application->meta->set("file", gameTitle);
    application->meta->set("name", gameTitle);
    application->meta->set("packageName", "net.lanternfoxy99.tunevale");
    application->meta->set("version", "0.2.7.1");
    auto window = application->createWindow(attributes);

    if (application->options.failTest) {
        // Lets tests reach the uncaught-failure path from outside the process.
        window->get_stage()->addEventListener(platform::events::Event::ENTER_FRAME,
                                              [](const rt::Ref<platform::events::Event>&) {
                                                  rt::fail("failure requested by --fail-test");
                                              });
    }
    application->preloader->load();
    return application->exec();
}

}  // namespace

int main(int argc, char** argv) {
    platform::system::System::setArguments(argc, argv);
    try {
        return run();
    } catch (...) {
        platform::app::FatalError::report(platform::app::FatalError::textOf(std::current_exception()));
        return -1;
    }
}
