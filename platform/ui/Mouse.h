#pragma once
// The system pointer's visibility.
namespace platform::ui {

class Mouse {
public:
    static void show();
    static void hide();
    static bool visible();
};

}  // namespace platform::ui
