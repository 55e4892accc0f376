#pragma once
// The notice that a newer engine version has been announced: both versions and the announced
// changes over a recolouring background with a swinging logo; accept opens the changelog page,
// back goes on to the main menu. (A full screen, despite its name.)
#include <string>
#include <vector>

#include "source/app/MusicBeatState.h"

namespace zazovu::text {
class FlxText;
}

class OutdatedSubState : public MusicBeatState {
    RT_CLASS(OutdatedSubState)
public:
    static inline bool leftState = false;
    static inline std::string needVer = "IDFK LOL";
    static inline std::string currChanges = "dk";
    // The changelog pages' address, to which the announced version is appended (a setting).
    static inline std::string changelogBase = "https://tunevale.example/changelog/";

    rt::List<std::string> bgColors;
    rt::Int colorRotation = 1;

    rt::Ref<zazovu::FlxSprite> bg;
    rt::Ref<zazovu::FlxSprite> logo;
    rt::Ref<zazovu::text::FlxText> txt;

    void construct();
    void create() override;
    void update(rt::Float elapsed) override;
    void destroy() override;

    static std::string noticeText();

private:
    void tweenBackground();
};
