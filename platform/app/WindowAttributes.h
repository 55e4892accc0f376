#pragma once
// How the application's window is to be opened, with its drawing surface's attributes.
#include <optional>
#include <string>

#include "platform/app/RenderContextAttributes.h"
#include "runtime/Dynamic.h"

namespace platform::app {

struct WindowAttributes {
    bool allowHighDPI = false;
    bool alwaysOnTop = false;
    bool borderless = false;
    rt::Dynamic element;
    std::optional<double> frameRate;  // unset: the platform's default of 60
    bool fullscreen = false;
    rt::Int height = 720;
    bool hidden = false;
    bool maximized = false;
    bool minimized = false;
    rt::Ref<rt::Record> parameters = std::make_shared<rt::Record>();
    bool resizable = true;
    std::string title;
    rt::Int width = 1280;
    std::optional<rt::Int> x;
    std::optional<rt::Int> y;
    RenderContextAttributes context;

    // Stores a field named in a configuration record; false when there is no such field.
    // The context's fields are not reached from here (see RenderContextAttributes).
    bool setByName(const std::string& name, const rt::Dynamic& value);
    bool hasField(const std::string& name) const;
};

}  // namespace platform::app
