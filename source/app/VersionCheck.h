#pragma once
// The check of the engine's published version after the title is confirmed: an https GET of
// a plain-text file whose answer decides nothing. It runs on a thread of its own, so the frame
// loop never waits for it, and ends within its deadline whatever the server does.
#include <functional>
#include <string>

#include "platform/net/Https.h"

class VersionCheck {
public:
    // The version file's address (a setting; the default is the one the README names). The
    // environment's TUNEVALE_VERSION_URL, when set, comes first: a run kept off the network
    // (a test's) names a local address there.
    static inline std::string endpoint = "https://version.tunevale.example/engineVersion.txt";
    // The trust anchors and time limits of the request: 10 s to connect, 10 s in all.
    static platform::net::HttpsOptions& options();

    // Starts the request and returns at once; `done` runs once, on the main thread, after the
    // reply or the failure (traced as "error: <message>") arrived.
    static void run(std::function<void()> done);
};
