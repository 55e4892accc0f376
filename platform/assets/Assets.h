#pragma once
// The asset registry: libraries by name, and assets by id "library:path", where an id without
// a library name belongs to "default". Used on the main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetType.h"
#include "platform/events/EventListener.h"
#include "platform/sound/SoundAssetDecoder.h"
#include "platform/utils/Future.h"

namespace platform::display {
class BitmapData;
}

namespace platform::assets {

class Assets {
public:
    // Library name → manifest path, filled at start-up; loadLibrary reads from here.
    static inline std::map<std::string, std::string> libraryPaths;
    static inline AssetCache cache;

    // Decodes sound bytes into a sound object (a platform::sound::Sound); a test may replace it.
    using SoundDecoder = std::function<rt::Ref<rt::Object>(const rt::Bytes& bytes, const std::string& id, bool music)>;
    static inline SoundDecoder soundDecoder = &sound::decodeSoundAsset;
    // Told the id of every text, bytes, picture, font and sound asked for (found or not, from
    // the cache or not); unset in the game. Tests compare what the game asks for with the list
    // of what its content holds.
    static inline std::function<void(const std::string& id)> onRequest;

    // ("week1", "images/x.png") for "week1:images/x.png"; ("default", id) without a library name.
    static std::pair<std::string, std::string> splitId(const std::string& id);

    static rt::Ref<AssetLibrary> getLibrary(const std::string& name);
    static bool hasLibrary(const std::string& name) { return getLibrary(name) != nullptr; }
    // Registers (or, with null, removes) a library; replacing one sends "change".
    static void registerLibrary(const std::string& name, rt::Ref<AssetLibrary> library);
    static void unloadLibrary(const std::string& name);
    // Reads the manifest of `libraryPaths[name]`, builds the library, preloads its marked
    // assets and registers it. Null when the manifest is missing or empty; a broken manifest
    // fails with a message naming it.
    static rt::Ref<AssetLibrary> loadLibrary(const std::string& name);
    // The loads of a library and of a sound as futures that complete on the main thread's next
    // drain of its queue (platform/app/MainQueue), never inside the call. A library without a
    // manifest path, or whose manifest is missing or broken, fails the future with a message.
    static utils::Future<rt::Ref<AssetLibrary>> loadLibraryAsync(const std::string& name);
    static utils::Future<rt::Ref<rt::Object>> loadSoundAsync(const std::string& id);
    // The engine's compiled-in assets: ids of "default" that its registered library lacks are
    // looked for here.
    static void setBuiltInLibrary(rt::Ref<AssetLibrary> library);

    static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
    static bool exists(const std::string& id, const std::string& typeName);
    static std::optional<AssetType> getType(const std::string& id);
    static std::string getPath(const std::string& id);
    static std::optional<std::string> getText(const std::string& id);
    static rt::Ref<rt::Bytes> getBytes(const std::string& id);
    // The image decoded into a new bitmap; null when there is no such image or it does not
    // decode (traced). With useCache the registry's cache is read and filled. Where a GPU stage
    // draws, the new bitmap's pixels are already in its texture and decoded again from the
    // library when read (see render::RenderContext::pictureLoaded).
    static rt::Ref<display::BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    static rt::Ref<text::Font> getFont(const std::string& id, bool useCache = true);
    // The sound (a platform::sound::Sound); null when there is none or it does not decode
    // (reported as reportSoundFailure does). Music and long sounds are streamed.
    static rt::Ref<rt::Object> getSound(const std::string& id, bool useCache = true);
    static rt::Ref<rt::Object> getMusic(const std::string& id, bool useCache = true);
    // Traces why the sound `id` does not decode, the first time it fails since it last decoded:
    // a sound asked for again (a song's music by the pre-cache, the free-play list and the play
    // screen) is reported once. Any thread.
    static void reportSoundFailure(const std::string& id, const std::string& reason);
    // Ids of every library ("library:path", plain for "default"), optionally of one type.
    static std::vector<std::string> list(std::optional<AssetType> type = std::nullopt);

    // The registry's events ("change" when libraries are replaced or unloaded).
    static void addEventListener(const std::string& type, const events::EventListener& listener, bool useCapture = false,
                                 rt::Int priority = 0, bool useWeakReference = false);
    static void removeEventListener(const std::string& type, const events::EventListener& listener, bool useCapture = false);
    static bool hasEventListener(const std::string& type);
    static void dispatchChange();

    // Forgets every library, path, cached asset, listener and reported failure (tests).
    static void reset();

private:
    // The library that holds the id's asset (the built-in one for "default" as a fallback).
    static rt::Ref<AssetLibrary> libraryFor(const std::string& id, std::string& path, std::optional<AssetType> type = std::nullopt);
    static rt::Ref<rt::Object> loadSound(const std::string& id, bool useCache, bool music);
};

}  // namespace platform::assets
