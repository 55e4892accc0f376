#pragma once
// A headless window whose stage tests fill with sprites, render one frame and read back, plus
// the GPU renderer's counters as they stood during that frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/app/Application.h"
#include "platform/app/NativeWindow.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/gl/GlStageRenderer.h"
#include "platform/system/System.h"

// Placed last on the stage: copies the renderer's counters when the stage reaches it.
class StatsProbe : public platform::display::DisplayObject {
public:
    platform::gl::GlRenderStats seen;
    void render(platform::render::RenderContext& context) override {
        if (auto* renderer = dynamic_cast<platform::gl::GlStageRenderer*>(&context)) seen = renderer->graphicsStats();
    }
};

// 8×8: red, green, blue and white quarters, with a black dot in the red one so turns and flips
// show.
inline rt::Ref<platform::display::BitmapData> quarterPicture() {
    std::vector<std::uint32_t> pixels(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[static_cast<size_t>(y * 8 + x)] = y < 4 ? (x < 4 ? 0xFFFF0000u : 0xFF00FF00u) : (x < 4 ? 0xFF0000FFu : 0xFFFFFFFFu);
    pixels[9] = 0xFF000000u;
    return platform::display::BitmapData::fromPixels(8, 8, pixels);
}

struct Rgb {
    int r, g, b;
};

struct GlScene {
    rt::Ref<platform::app::Application> app;
    rt::Ref<platform::app::NativeWindow> window;
    rt::Ref<platform::display::Stage> stage;
    rt::Ref<StatsProbe> probe;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;

    // `contextType` as a window configuration may name it ("software" for a blitting stage).
    explicit GlScene(std::optional<std::string> contextType = std::nullopt) {
        platform::app::RunOptions options;
        options.headless = true;
        options.fixedStep = true;
        platform::system::System::runOptions() = options;
        platform::app::WindowAttributes attributes;
        attributes.width = 64;
        attributes.height = 64;
        attributes.context.type = std::move(contextType);
        app = rt::make<platform::app::Application>();
        window = rt::cast<platform::app::NativeWindow>(app->createWindow(attributes));
        stage = window->get_stage();
        stage->color = 0;
        probe = rt::make<StatsProbe>();
    }
    ~GlScene() {
        probe.reset();
        stage.reset();
        window.reset();
        app.reset();
        platform::system::System::runOptions() = {};
        platform::Lib::setClock(nullptr);
    }
    rt::Ref<platform::display::Sprite> sprite() {
        auto s = rt::make<platform::display::Sprite>();
        stage->addChild(s);
        return s;
    }
    // Draws one frame and reads it back; the probe sits above everything else.
    void render() {
        stage->addChild(probe);
        app->stepFrame();
        pixels = window->readPixels(width, height);
    }
    Rgb at(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

// Within `tolerance` on every channel.
inline bool near(const Rgb& a, const Rgb& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << "," << c.g << "," << c.b << ")"; }
