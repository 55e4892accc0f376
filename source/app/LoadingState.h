#pragma once
// The loading step of a switch to another screen (mostly the play screen): it points the asset
// level at the story week, stops the music when asked and switches. The same class is also a
// loading screen that shows a bumping logo and a dancing character while the song audio and the
// level's libraries load, then switches; the step itself never chooses that screen.
#include <map>
#include <string>

#include "platform/utils/Future.h"
#include "source/app/MusicBeatState.h"

namespace platform::assets {
class AssetLibrary;
}
namespace zazovu {
class FlxSprite;
}

// Joins several completions into one: each `add` hands out a completion function, and the joined
// callback runs once every function handed out so far has been called.
class MultiCallback : public rt::Object {
    RT_CLASS(MultiCallback)
public:
    std::function<void()> callback;
    std::optional<std::string> logId;
    rt::Int length = 0;
    rt::Int numRemaining = 0;
    std::map<std::string, std::function<void()>> unfired;
    std::vector<std::string> fired;

    void construct(std::function<void()> callback = {}, std::optional<std::string> logId = std::nullopt);
    // A null id counts as "untitled"; the entry's id is "<number>:<id>".
    std::function<void()> add(std::optional<std::string> id = std::string("untitled"));
    std::vector<std::string> getFired() const { return fired; }
    std::vector<std::string> getUnfired() const;
    void log(const std::string& msg) const;
};

class LoadingState : public MusicBeatState {
    RT_CLASS(LoadingState)
public:
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double MIN_SHOW_SECONDS = 1.5;

    rt::Ref<zazovu::FlxState> target;
    bool stopMusic = false;
    rt::Ref<MultiCallback> callbacks;
    rt::Ref<zazovu::FlxSprite> logo;
    rt::Ref<zazovu::FlxSprite> gfDance;
    bool danceLeft = false;

    void construct(rt::Ref<zazovu::FlxState> target = nullptr, bool stopMusic = false);
    void create() override;
    void beatHit() override;
    void update(rt::Float elapsed) override;
    void destroy() override;

    // Starts one load each unless it is already there.
    void checkLoadSong(const std::string& path);
    void checkLibrary(const std::string& library);
    // The joined callback: stops the music when asked, then switches to the target.
    void onLoad();

    // The screen to switch to for `target`: always the target itself, after setting the asset
    // level to the story week and stopping the music when asked.
    static rt::Ref<zazovu::FlxState> getNextState(const rt::Ref<zazovu::FlxState>& target, bool stopMusic = false);
    static void loadAndSwitchState(const rt::Ref<zazovu::FlxState>& target, bool stopMusic = false);
    static std::string getSongPath();
    static std::string getVocalPath();
    // The asset library "songs", loaded and registered from its manifest when it is not yet.
    static platform::utils::Future<rt::Ref<platform::assets::AssetLibrary>> initSongsManifest();

private:
    void onSongsReady();
};
