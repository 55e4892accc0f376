#pragma once
// The pre-cache screen, the game's first: a loader thread lists the character pictures and the
// song folders, decodes each picture and each song's instrumental and vocals, and hands them
// to the main thread, which puts them in the graphics and sound caches; the logo and the text
// fade in with the progress. When all is done the title screen follows, switched to on the
// main thread.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "source/app/MusicBeatState.h"

namespace zazovu {
class FlxSprite;
}
namespace zazovu::text {
class FlxText;
}

class Caching : public MusicBeatState {
    RT_CLASS(Caching)
public:
    // The folder whose "assets/" tree is listed; empty: the working folder.
    static inline std::string gameFolder;

    // Written by the loader thread only, read by the main thread.
    std::atomic<rt::Int> toBeDone{0};
    std::atomic<rt::Int> done{0};
    rt::Ref<zazovu::text::FlxText> text;
    rt::Ref<zazovu::FlxSprite> veskLogo;
    rt::Ref<zazovu::FlxSprite> bg;

    ~Caching() override;
    void create() override;
    void update(rt::Float elapsed) override;
    void destroy() override;

    // The loader's work, on its own thread.
    void cache();
    // The names of a folder's entries in listing order, those `keep` accepts; none for a
    // folder that is missing or cannot be listed.
    static std::vector<std::string> listFolder(const std::filesystem::path& folder, bool (*keep)(const std::string& name));

private:
    void stopLoader();
    std::thread loader_;
    std::weak_ptr<Caching> weak_;
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
};
