#pragma once
// What the GL benchmarks share: one headless 640×360 window with a fixed-step clock, made on
// first use, and the path each benchmark sprite drifts along.
#include <cmath>

#include "platform/app/Application.h"
#include "platform/system/System.h"

namespace bench {

constexpr int windowWidth = 640, windowHeight = 360;

struct Headless {
    rt::Ref<platform::app::Application> app;
    rt::Ref<platform::app::Window> window;
    Headless() {
        platform::app::RunOptions options;
        options.headless = true;
        options.fixedStep = true;
        platform::system::System::runOptions() = options;
        platform::app::WindowAttributes attributes;
        attributes.width = windowWidth;
        attributes.height = windowHeight;
        app = rt::make<platform::app::Application>();
        window = app->createWindow(attributes);
    }
};

inline Headless& headless() {
    static Headless h;
    return h;
}

// Where sprite i is at frame f: each drifts on its own circle.
inline void place(int i, int frame, double& x, double& y) {
    x = 320 + 300 * std::cos(i * 0.37 + frame * 0.01);
    y = 180 + 160 * std::sin(i * 0.53 + frame * 0.013);
}

}  // namespace bench
