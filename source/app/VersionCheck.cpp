/*
 * Sends one https GET and runs the same completion for a reply or an error, ignoring the reply's
 * text.
 */
#include "source/app/VersionCheck.h"

#include <cstdlib>
#include <memory>

#include "platform/log/Trace.h"

platform::net::HttpsOptions& VersionCheck::options() {
    // Built on the first call and returned by reference, so a caller's change holds for later
    // requests.
    static platform::net::HttpsOptions settings = [] {
        platform::net::HttpsOptions o;
        o.connectTimeoutMs = 10000;
        o.totalTimeoutMs = 10000;
        o.maxBodyBytes = 64 * 1024;
        return o;
    }();
    return settings;
}

void VersionCheck::run(std::function<void()> done) {
    // Both callbacks share one copy of `done`, since either may have to run it.
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    const char* forced = std::getenv("TUNEVALE_VERSION_URL");
    platform::net::httpsGetAsync(
        forced && *forced ? std::string(forced) : endpoint, options(), [finish](const std::string&) { (*finish)(); },
        [finish](const std::string& error) {
            platform::log::trace("error: " + error);
            (*finish)();
        });
}
