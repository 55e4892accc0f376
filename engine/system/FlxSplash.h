#pragma once
#include <functional>
#include <vector>

#include "engine/FlxState.h"

namespace platform::display {
class Graphics;
class Sprite;
}  // namespace platform::display
namespace platform::text {
class TextField;
}
namespace zazovu::tweens {
class FlxTween;
}
namespace zazovu::util {
class FlxTimer;
}

namespace zazovu::system {

// The engine's intro state: on black, the five shapes of the logo appear one after another
// over the engine's name, which takes each shape's colour; then both fade out over 3 s and
// the game's first state follows. The global settings it changes for the while are put back.
class FlxSplash : public FlxState {
    RT_CLASS(FlxSplash)
public:
    // The class of the state that follows the splash; null until the splash is scheduled.
    static inline const rt::ClassInfo* nextState = nullptr;
    static inline bool muted = false;

    rt::Ref<platform::display::Sprite> _sprite;
    rt::Ref<platform::display::Graphics> _gfx;
    rt::Ref<platform::text::TextField> _text;
    rt::List<rt::Float> _times;
    rt::List<rt::Int> _colors;
    std::vector<std::function<void()>> _functions;
    rt::Int _curPart = 0;
    rt::Int _cachedBgColor = 0;
    bool _cachedTimestep = false;
    bool _cachedAutoPause = false;
    bool _cachedKeysEnabled = true;

    void construct(rt::Int MaxSize = 0);
    void destroy() override;
    void create() override;
    void onResize(rt::Int Width, rt::Int Height) override;

    void timerCallback(rt::Ref<util::FlxTimer> timer);
    void onComplete(rt::Ref<tweens::FlxTween> tween);

    void drawGreen();
    void drawYellow();
    void drawRed();
    void drawBlue();
    void drawLightBlue();
};

}  // namespace zazovu::system
