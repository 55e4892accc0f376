#pragma once
// The main menu. Until the menus exist it shows its name, and holds the statics other
// screens set and read.
#include <string>

#include "source/MusicBeatState.h"

namespace zazovu::text {
class FlxText;
}

class MainMenuState : public MusicBeatState {
    RT_CLASS(MainMenuState)
public:
    static inline bool firstStart = true;
    static inline std::string veskEngineVer = "1.0";

    rt::Ref<zazovu::text::FlxText> nameText;

    void create() override;
    void destroy() override;
};
