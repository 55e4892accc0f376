#pragma once
#include "engine/FlxState.h"

namespace zazovu::text {
class FlxText;
}

// The title screen. Until the title screen proper exists it shows the game's name.
class TitleState : public zazovu::FlxState {
    RT_CLASS(TitleState)
public:
    static constexpr const char* GAME_NAME = "Wendo's Zodave in Tunevale'";

    rt::Ref<zazovu::text::FlxText> nameText;

    void create() override;
    void destroy() override;
};
