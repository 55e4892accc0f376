#pragma once
// The display list's process-wide entry points: the root display object, the millisecond
// clock and opening web addresses.
#include <functional>
#include <memory>
#include <string>

#include "platform/app/Clock.h"
#include "platform/display/Sprite.h"

namespace platform {

class Lib {
public:
    // The root display object; the first window puts it on its stage.
    static rt::Ref<display::Sprite> current();

    // Milliseconds since the clock was installed (monotonic; whole milliseconds, rounded down).
    static rt::Int getTimer();
    // The clock behind getTimer and the native loop's pacing; replacing it restarts getTimer at 0.
    static std::shared_ptr<app::Clock> clock();
    static void setClock(std::shared_ptr<app::Clock> clock);

    // Opens the address in a browser; `target` names the browser window ("_blank" when empty).
    // Fails when the opener cannot be started.
    static void getURL(const std::string& url, const std::string& target = "");
    // Replaces how addresses are opened (tests record them); null restores the default,
    // which runs "xdg-open <url>" without a shell and does not wait for it.
    using UrlOpener = std::function<void(const std::string& url, const std::string& target)>;
    static void setUrlOpener(UrlOpener opener);
    // The default opener's work, exposed for tests: starts `program` with the one argument
    // `url` (searched on PATH, no shell); false and a reason when it cannot be started.
    static bool spawnDetached(const std::string& program, const std::string& url, std::string* error = nullptr);
};

}  // namespace platform
