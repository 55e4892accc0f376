#pragma once
#include "engine/system/scaleModes/BaseScaleMode.h"

namespace zazovu::system::scaleModes {

// Keeps the game's aspect ratio: as large as fits the stage (or, with fillScreen, as large
// as covers it).
class RatioScaleMode : public BaseScaleMode {
    RT_CLASS(RatioScaleMode)
public:
    bool fillScreen = false;

    void construct(bool fillScreen = false);
    void updateGameSize(rt::Int width, rt::Int height) override;
};

}  // namespace zazovu::system::scaleModes
