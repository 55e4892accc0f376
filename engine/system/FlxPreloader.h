#pragma once
#include <functional>

#include "platform/display/Sprite.h"

namespace zazovu::system {

// The engine's loading screen shown while the preload libraries load. It shows no artwork
// yet; it reports completion once loading has finished and its minimum display time passed.
class FlxPreloader : public platform::display::Sprite {
    RT_CLASS(FlxPreloader)
public:
    rt::Float minDisplayTime = 0;
    rt::Int loaded = 0;
    rt::Int total = 0;
    bool started = false;
    // Called once when the preloader is done; the entry starts the game from it.
    std::function<void()> onComplete;

    void construct(rt::Float minDisplayTime = 0, const rt::Dynamic& allowedURLs = {});
    void update(rt::Int loaded, rt::Int total);
    // Loading has finished.
    void start();
};

}  // namespace zazovu::system
