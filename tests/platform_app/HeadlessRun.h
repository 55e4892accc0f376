#pragma once
// A headless application with its window, on a clock that moves one frame period per frame,
// for tests that drive the stage frame by frame.
#include "platform/Lib.h"
#include "platform/app/Application.h"
#include "platform/app/NativeWindow.h"
#include "platform/system/System.h"

struct HeadlessRun {
    rt::Ref<platform::app::Application> app;
    rt::Ref<platform::app::NativeWindow> window;
    rt::Ref<platform::display::Stage> stage;

    // A small window unless told otherwise: software GL draws every frame in full.
    static platform::app::WindowAttributes small() {
        platform::app::WindowAttributes attributes;
        attributes.width = 320;
        attributes.height = 180;
        return attributes;
    }

    explicit HeadlessRun(platform::app::RunOptions options = {}, platform::app::WindowAttributes attributes = small()) {
        options.headless = true;
        options.fixedStep = true;
        platform::system::System::runOptions() = options;
        app = rt::make<platform::app::Application>();
        window = rt::cast<platform::app::NativeWindow>(app->createWindow(attributes));
        stage = window->get_stage();
    }
    ~HeadlessRun() {
        stage.reset();
        window.reset();
        app.reset();
        platform::system::System::runOptions() = {};
        platform::Lib::setClock(nullptr);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) app->stepFrame();
    }
};
