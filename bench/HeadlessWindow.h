#pragma once
// The stage-quads benchmark's window and scene: one headless 640×360 window with a fixed-step
// clock, made on first use, and the path each benchmark sprite drifts along.
#include <GLES2/gl2.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/NativeWindow.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/system/System.h"

namespace bench {

constexpr int windowWidth = 640, windowHeight = 360;

struct Headless {
    rt::Ref<platform::app::Application> app;
    rt::Ref<platform::app::NativeWindow> window;
    Headless() {
        platform::app::RunOptions options;
        options.headless = true;
        options.fixedStep = true;
        platform::system::System::runOptions() = options;
        platform::app::WindowAttributes attributes;
        attributes.width = windowWidth;
        attributes.height = windowHeight;
        app = rt::make<platform::app::Application>();
        window = rt::cast<platform::app::NativeWindow>(app->createWindow(attributes));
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

// Moving sprites as our display list draws them: one stage sprite whose recorded quads, all
// from one small bitmap, are rebuilt and rendered every frame.
struct StageQuads {
    rt::Ref<platform::display::Sprite> sprite = rt::make<platform::display::Sprite>();
    rt::Ref<platform::display::BitmapData> bitmap;
    std::vector<double> rects, transforms;
    int side;
    int frame = 0;

    StageQuads(int count, int side) : rects(static_cast<size_t>(count) * 4), transforms(static_cast<size_t>(count) * 6), side(side) {
        std::vector<uint32_t> pixels(static_cast<size_t>(side * side), 0xFFFF8040u);
        bitmap = platform::display::BitmapData::fromPixels(side, side, pixels);
        headless().window->get_stage()->addChild(sprite);
    }
    ~StageQuads() { headless().window->get_stage()->removeChild(sprite); }

    void drawFrame() {
        for (size_t i = 0; i < rects.size() / 4; ++i) {
            double x, y;
            place(static_cast<int>(i), frame, x, y);
            double* r = &rects[i * 4];
            r[0] = 0, r[1] = 0, r[2] = side, r[3] = side;
            double* t = &transforms[i * 6];
            t[0] = 1, t[1] = 0, t[2] = 0, t[3] = 1, t[4] = x, t[5] = y;
        }
        auto g = sprite->get_graphics();
        g->clear();
        g->beginBitmapFill(bitmap, nullptr, false, false);
        g->drawQuads(rects, {}, transforms);
        headless().window->render(false);
        glFinish();
        ++frame;
    }
};

}  // namespace bench
