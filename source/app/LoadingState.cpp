/*
 * Shows a loading screen until several loads and a minimum display time are over, then switches to
 * the target screen. create builds the picture and asks for the songs library; once that is there,
 * onSongsReady makes one MultiCallback, from which the timer, the song audio and the level's
 * libraries each take a completion. The last completion to fire runs onLoad. Handlers hold the
 * screen and the join weakly, so a load that ends after the screen is gone does nothing. The
 * static getNextState and loadAndSwitchState skip this path and act at once.
 */
#include "source/app/LoadingState.h"

#include <filesystem>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "platform/app/MainQueue.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetManifest.h"
#include "platform/assets/Assets.h"
#include "platform/log/Trace.h"
#include "runtime/Failure.h"
#include "runtime/StringMapConvert.h"
#include "source/app/Paths.h"
#include "source/characters/TitleDancer.h"
#include "source/session/PlaySession.h"
#include "source/song/Song.h"

using platform::assets::AssetLibrary;
using platform::assets::AssetManifest;
using platform::assets::Assets;
using platform::utils::Future;
using platform::utils::Promise;
using zazovu::FlxG;
using zazovu::FlxSprite;

// The count starts at zero, but zero is tested only inside a completion, so a join without any add
// never runs its callback.
void MultiCallback::construct(std::function<void()> callback_, std::optional<std::string> logId_) {
    callback = std::move(callback_);
    logId = std::move(logId_);
    length = 0;
    numRemaining = 0;
    unfired.clear();
    fired.clear();
}

// The number in front keeps entries apart when ids repeat: two adds of "a" give "0:a" and "1:a".
// It comes from length, which firing leaves alone, and not from numRemaining, which falls.
std::function<void()> MultiCallback::add(std::optional<std::string> id) {
    std::string entry = std::to_string(length) + ":" + id.value_or("untitled");
    ++length;
    ++numRemaining;
    // The join stores this function in unfired, so a strong reference here would form a cycle that
    // keeps the join alive.
    std::weak_ptr<MultiCallback> weak = self<MultiCallback>();
    auto function = [weak, entry] {
        // The locked reference holds the join until the function returns, even if the callback
        // makes the owner drop it.
        auto joined = weak.lock();
        if (!joined) return;
        // A completion counts once: a second call finds its entry gone and is only logged, so it
        // cannot lower numRemaining again.
        if (!joined->unfired.count(entry)) {
            joined->log("already fired " + entry);
            return;
        }
        joined->unfired.erase(entry);
        joined->fired.push_back(entry);
        --joined->numRemaining;
        joined->log("fired " + entry + ", " + std::to_string(joined->numRemaining) + " remaining");
        // Zero can come before the caller has added everything: if the only completion so far
        // fires before the next add, the callback runs then, and once more when later ones bring
        // the count back to zero.
        if (joined->numRemaining == 0) {
            joined->log("all callbacks fired");
            if (joined->callback) joined->callback();
        }
    };
    unfired[entry] = function;
    return function;
}

// The ids come in the map's text order, not the order of adding: "10:x" stands before "2:y".
std::vector<std::string> MultiCallback::getUnfired() const {
    std::vector<std::string> ids;
    for (auto& [id, function] : unfired) ids.push_back(id);
    return ids;
}

void MultiCallback::log(const std::string& msg) const {
    if (logId) platform::log::trace(*logId + ": " + msg);
}

void LoadingState::construct(rt::Ref<zazovu::FlxState> target_, bool stopMusic_) {
    danceLeft = false;
    callbacks = nullptr;
    MusicBeatState::construct();
    // This screen shows its own fade: no transitions in or out.
    transIn = nullptr;
    transOut = nullptr;
    target = std::move(target_);
    stopMusic = stopMusic_;
}

void LoadingState::create() {
    logo = rt::make<FlxSprite>(-150.0, -100.0);
    logo->set_frames(Paths::getSparrowAtlas("logoBumpin"));
    logo->set_antialiasing(true);
    logo->animation->addByPrefix("bump", "logo bumpin", 24);
    logo->animation->play(std::string("bump"));
    logo->updateHitbox();

    gfDance = TitleDancer::make();
    // The logo is added after the dancer and so is drawn over it.
    add(gfDance);
    add(logo);
    MusicBeatState::create();

    std::weak_ptr<LoadingState> weak = self<LoadingState>();
    initSongsManifest()
        .onComplete([weak](const rt::Ref<AssetLibrary>&) {
            if (auto screen = weak.lock()) screen->onSongsReady();
        })
        .onError([](const std::string& message) {
            // The screen keeps showing its animation; the trace says why it never goes on.
            platform::log::trace("error: " + message);
        });
}

void LoadingState::onSongsReady() {
    std::weak_ptr<LoadingState> weak = self<LoadingState>();
    callbacks = rt::make<MultiCallback>([weak] {
        if (auto screen = weak.lock()) screen->onLoad();
    });
    // Taken first, this completion keeps the count above zero while the loads below are added, so
    // loads that finish at once cannot switch early. With nothing loaded yet, a song with voices
    // in week 3 gives five entries, "0:introComplete" to "4:library:week3"; with everything
    // loaded, the timer alone ends the wait.
    auto intro = callbacks->add(std::string("introComplete"));
    checkLoadSong(getSongPath());
    if (PlaySession::SONG && PlaySession::SONG->needsVoices) checkLoadSong(getVocalPath());
    checkLibrary("shared");
    // Week 2 needs "week2"; week 0 and negative weeks need "tutorial".
    if (PlaySession::storyWeek > 0)
        checkLibrary("week" + std::to_string(PlaySession::storyWeek));
    else
        checkLibrary("tutorial");
    // Fades in from the background colour; the half second lies within the 1.5 seconds that the
    // timer keeps the screen up.
    if (FlxG::camera) FlxG::camera->fade(FlxG::camera->bgColor, FADE_SECONDS, true);
    rt::make<zazovu::util::FlxTimer>()->start(MIN_SHOW_SECONDS, [intro](rt::Ref<zazovu::util::FlxTimer>) { intro(); });
}

void LoadingState::checkLoadSong(const std::string& path) {
    // Without a join, as before onSongsReady or after destroy, nothing waits for the sound, so no
    // load is started.
    if (Assets::cache.hasSound(path) || !callbacks) return;
    auto done = callbacks->add("song:" + path);
    // A sound that cannot be loaded still counts as done: the play screen reports it itself.
    Assets::loadSoundAsync(path).onComplete([done](const rt::Ref<rt::Object>&) { done(); }).onError([done](const std::string& message) {
        platform::log::trace("error: " + message);
        done();
    });
}

void LoadingState::checkLibrary(const std::string& library) {
    bool loaded = Assets::getLibrary(library) != nullptr;
    platform::log::trace(loaded ? "true" : "false");
    if (loaded || !callbacks) return;
    // A library without a known path fails here, before add, so no entry is left behind that could
    // never fire.
    if (!Assets::libraryPaths.count(library)) rt::fail("Missing library: " + library);
    // Success and failure both fire this entry, so a library that cannot be loaded is traced but
    // does not hold up the switch.
    auto done = callbacks->add("library:" + library);
    Assets::loadLibraryAsync(library)
        .onComplete([done](const rt::Ref<AssetLibrary>&) { done(); })
        .onError([done](const std::string& message) {
            platform::log::trace("error: " + message);
            done();
        });
}

void LoadingState::onLoad() {
    if (stopMusic && FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    FlxG::switchState(target);
}

void LoadingState::beatHit() {
    MusicBeatState::beatHit();
    if (logo) logo->animation->play(std::string("bump"));
    // The flag flips before it is read: the first beat plays "danceRight", the second "danceLeft".
    danceLeft = !danceLeft;
    if (gfDance) gfDance->animation->play(std::string(danceLeft ? "danceRight" : "danceLeft"));
}

void LoadingState::update(rt::Float elapsed) { MusicBeatState::update(elapsed); }

// Once the join is dropped, completions still held by the loads or the timer can no longer lock it
// and do nothing, so a late load cannot switch screens after this one has ended.
void LoadingState::destroy() {
    MusicBeatState::destroy();
    callbacks = nullptr;
}

// The effects come at once: the level is changed and the music stopped even if the caller never
// switches to the returned screen.
rt::Ref<zazovu::FlxState> LoadingState::getNextState(const rt::Ref<zazovu::FlxState>& target, bool stopMusic) {
    Paths::setCurrentLevel("week" + std::to_string(PlaySession::storyWeek));
    if (stopMusic && FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    return target;
}

void LoadingState::loadAndSwitchState(const rt::Ref<zazovu::FlxState>& target, bool stopMusic) {
    FlxG::switchState(getNextState(target, stopMusic));
}

std::string LoadingState::getSongPath() { return PlaySession::SONG ? Paths::inst(PlaySession::SONG->song) : Paths::inst(""); }
std::string LoadingState::getVocalPath() { return PlaySession::SONG ? Paths::voices(PlaySession::SONG->song) : Paths::voices(""); }

// Gives a completed future when the library is registered; otherwise the manifest is opened from
// the main queue, and each failure handled there reaches the caller through onError with its own
// message.
Future<rt::Ref<AssetLibrary>> LoadingState::initSongsManifest() {
    const std::string id = "songs";
    if (auto library = Assets::getLibrary(id)) return Future<rt::Ref<AssetLibrary>>::withValue(library);

    std::string path = id;
    std::string rootPath;
    // A known path such as "a/songs.json" gives the root "a". Without an entry the id itself is
    // the path and the root is empty.
    if (auto known = Assets::libraryPaths.find(id); known != Assets::libraryPaths.end()) {
        path = known->second;
        rootPath = std::filesystem::path(path).parent_path().string();
    } else if (path.size() >= 7 && path.compare(path.size() - 7, 7, ".bundle") == 0) {
        rootPath = path;
        path += "/library.json";
    } else {
        rootPath = std::filesystem::path(path).parent_path().string();
    }

    Promise<rt::Ref<AssetLibrary>> promise;
    // The lambda needs its own copy of the promise, because the local one ends with this function;
    // mutable lets it complete or fail that copy.
    platform::app::MainQueue::post([promise, path, rootPath, id]() mutable {
        rt::Ref<AssetManifest> manifest;
        // fromFile can throw or give null. Both become a failed future, so neither escapes into
        // the queue.
        try {
            manifest = AssetManifest::fromFile(path, rootPath);
        } catch (const rt::Failure&) {
            promise.fail("There is no asset library with an ID of \"" + id + "\"");
            return;
        }
        if (!manifest) {
            promise.fail("Cannot parse asset manifest for library \"" + id + "\"");
            return;
        }
        auto library = AssetLibrary::fromManifest(manifest);
        if (!library) {
            promise.fail("Cannot open library \"" + id + "\"");
            return;
        }
        // Registered before the promise completes, so handlers already find the library under its
        // id.
        Assets::registerLibrary(id, library);
        promise.complete(library);
    });
    return promise.future;
}

RT_REGISTER(MultiCallback, "MultiCallback", rt::Object) {
    RT_FIELD(c, callback);
    RT_FIELD(c, logId);
    RT_FIELD(c, length);
    RT_FIELD(c, numRemaining);
    RT_FIELD(c, unfired);
    RT_FIELD(c, fired);
    RT_METHOD(c, add);
    RT_METHOD(c, getFired);
    RT_METHOD(c, getUnfired);
    RT_METHOD(c, log);
}

namespace {

// A future by name: a record whose onComplete and onError add a handler (a function of one
// argument) and return the record again, so that calls chain as on the future itself.
rt::Dynamic futureByName(const platform::utils::Future<rt::Ref<platform::assets::AssetLibrary>>& future) {
    auto record = std::make_shared<rt::Record>();
    // The record owns the two functions below; if they held it strongly in turn, it would never be
    // freed.
    std::weak_ptr<rt::Record> weak = record;
    record->set("onComplete", rt::Dynamic::function([future, weak](const std::vector<rt::Dynamic>& a) {
                    // Without a function to call, no handler is added, but the record is still
                    // returned so that the chain goes on.
                    auto handler = a.empty() ? nullptr : a[0].fn();
                    if (handler)
                        future.onComplete(
                            [handler](const rt::Ref<platform::assets::AssetLibrary>& library) { handler->call({rt::toDynamic(library)}); });
                    return rt::Dynamic(weak.lock());
                }));
    record->set("onError", rt::Dynamic::function([future, weak](const std::vector<rt::Dynamic>& a) {
                    auto handler = a.empty() ? nullptr : a[0].fn();
                    if (handler) future.onError([handler](const std::string& message) { handler->call({rt::Dynamic(message)}); });
                    return rt::Dynamic(weak.lock());
                }));
    return rt::Dynamic(record);
}

}  // namespace

RT_REGISTER(LoadingState, "LoadingState", MusicBeatState) {
    RT_FIELD(c, target);
    RT_FIELD(c, stopMusic);
    RT_FIELD(c, callbacks);
    RT_FIELD(c, logo);
    RT_FIELD(c, gfDance);
    RT_FIELD(c, danceLeft);
    RT_METHOD(c, checkLoadSong);
    RT_METHOD(c, checkLibrary);
    RT_METHOD(c, onLoad);
    RT_STATIC_METHOD(c, getNextState);
    RT_STATIC_METHOD(c, loadAndSwitchState);
    RT_STATIC_METHOD(c, getSongPath);
    RT_STATIC_METHOD(c, getVocalPath);
    // Wrapped by hand, so that a caller by name gets the chaining record in place of the C++
    // future.
    c.staticFunction("initSongsManifest", [](const std::vector<rt::Dynamic>&) { return futureByName(LoadingState::initSongsManifest()); });
}
