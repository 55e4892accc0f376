/*
 * Resolves asset ids to libraries and serves what those libraries hold, from one registry shared
 * by the whole process. A request splits its id, finds a library through libraryFor and asks it by
 * the inner path. Pictures, fonts and sounds try the cache first and, once decoded, are stored
 * there under the id as it was asked for. Replacing or removing a library therefore clears its
 * cached assets before listeners are told of the change.
 */
#include "platform/assets/Assets.h"

#include <mutex>
#include <set>

#include "platform/app/MainQueue.h"
#include "platform/assets/AssetManifest.h"
#include "platform/display/BitmapData.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"
#include "platform/image/ImageDecoder.h"
#include "platform/log/Trace.h"
#include "platform/render/RenderContext.h"
#include "platform/text/Font.h"
#include "runtime/Failure.h"

namespace platform::assets {

namespace {

struct Registry {
    std::vector<std::pair<std::string, rt::Ref<AssetLibrary>>> libraries;  // registration order
    rt::Ref<AssetLibrary> builtIn;
    rt::Ref<events::EventDispatcher> dispatcher;
};

// A function-local static is built on first use, so code running during start-up can reach it
// whatever the order in which globals are initialised.
Registry& registry() {
    static Registry r;
    return r;
}

// The sounds whose failure to decode has been reported, until they decode again.
struct SoundFailures {
    // Guards `reported`, which decoding on other threads may touch; the rest of the registry has
    // no lock.
    std::mutex lock;
    std::set<std::string> reported;
};

SoundFailures& soundFailures() {
    static SoundFailures failures;
    return failures;
}

// Created on first use, and again after reset has dropped the old one together with its listeners.
events::EventDispatcher& dispatcher() {
    auto& d = registry().dispatcher;
    if (!d) d = rt::make<events::EventDispatcher>();
    return *d;
}

}  // namespace

// Only the first colon separates: "a:b:c" gives ("a", "b:c").
std::pair<std::string, std::string> Assets::splitId(const std::string& id) {
    auto colon = id.find(':');
    if (colon == std::string::npos) return {"default", id};
    return {id.substr(0, colon), id.substr(colon + 1)};
}

rt::Ref<AssetLibrary> Assets::getLibrary(const std::string& name) {
    for (auto& [n, library] : registry().libraries)
        if (n == name) return library;
    return nullptr;
}

void Assets::registerLibrary(const std::string& name, rt::Ref<AssetLibrary> library) {
    auto& libraries = registry().libraries;
    for (auto it = libraries.begin(); it != libraries.end(); ++it) {
        if (it->first != name) continue;
        // Registering the same object again changes nothing, so the cache stays and no event is
        // sent.
        if (it->second == library) return;
        // A replacement takes over the old one's place in the order; null removes the entry.
        if (library)
            it->second = std::move(library);
        else
            libraries.erase(it);
        // Cached ids of other libraries start with their name, as in "week1:". Plain ids of
        // "default" have no such prefix to select by, hence the empty one. Clearing comes before
        // the event so that listeners asking again do not get the old library's assets.
        cache.clear(name == "default" ? "" : name + ":");
        dispatchChange();
        // The loop must end here: erase has invalidated `it`, and a listener may have changed the
        // list.
        return;
    }
    // A first registration sends no event, and null for an unknown name does nothing.
    if (library) libraries.emplace_back(name, std::move(library));
}

void Assets::unloadLibrary(const std::string& name) {
    // The local reference keeps the library alive until it has been unloaded and taken out of the
    // registry.
    if (auto library = getLibrary(name)) {
        library->unload();
        registerLibrary(name, nullptr);
    }
}

rt::Ref<AssetLibrary> Assets::loadLibrary(const std::string& name) {
    auto path = libraryPaths.find(name);
    if (path == libraryPaths.end()) rt::fail("there is no asset library \"" + name + "\"");
    auto library = AssetLibrary::fromManifest(AssetManifest::fromFile(path->second));
    if (!library) return nullptr;
    // Preloading comes before registering, so an earlier library of this name stays in use until
    // the new one is ready, and remains registered if a step before that fails.
    library->load();
    registerLibrary(name, library);
    return library;
}

utils::Future<rt::Ref<AssetLibrary>> Assets::loadLibraryAsync(const std::string& name) {
    utils::Promise<rt::Ref<AssetLibrary>> promise;
    // The name is captured by value, because the caller's string may be gone when the queue runs
    // this. Failures become a failed future instead of escaping into the queue.
    app::MainQueue::post([promise, name]() mutable {
        try {
            if (auto library = loadLibrary(name))
                promise.complete(library);
            else
                promise.fail("Cannot open library \"" + name + "\"");
        } catch (const rt::Failure& failure) {
            promise.fail(failure.message());
        }
    });
    return promise.future;
}

utils::Future<rt::Ref<rt::Object>> Assets::loadSoundAsync(const std::string& id) {
    utils::Promise<rt::Ref<rt::Object>> promise;
    app::MainQueue::post([promise, id]() mutable {
        if (auto sound = getSound(id))
            promise.complete(sound);
        else
            promise.fail("There is no sound asset with an ID of \"" + id + "\"");
    });
    return promise.future;
}

void Assets::setBuiltInLibrary(rt::Ref<AssetLibrary> library) { registry().builtIn = std::move(library); }

// `path` receives the id's part after the library name even when null is returned. The built-in
// library is tried only for "default", and also when the registered one has the id but not with
// the wanted type; a miss in "week1" does not fall back to "default".
rt::Ref<AssetLibrary> Assets::libraryFor(const std::string& id, std::string& path, std::optional<AssetType> type) {
    auto [name, inner] = splitId(id);
    path = inner;
    auto library = getLibrary(name);
    if (library && library->exists(inner, type)) return library;
    if (name == "default" && registry().builtIn && registry().builtIn->exists(inner, type)) return registry().builtIn;
    return nullptr;
}

bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
    std::string path;
    return libraryFor(id, path, type) != nullptr;
}

bool Assets::exists(const std::string& id, const std::string& typeName) {
    auto type = assetTypeFromName(typeName);
    // An unknown type name answers false; passing it on as no type would match assets of any type.
    return type && exists(id, type);
}

std::optional<AssetType> Assets::getType(const std::string& id) {
    std::string path;
    auto library = libraryFor(id, path);
    return library ? library->getType(path) : std::nullopt;
}

std::string Assets::getPath(const std::string& id) {
    std::string path;
    auto library = libraryFor(id, path);
    return library ? library->getPath(path) : "";
}

std::optional<std::string> Assets::getText(const std::string& id) {
    if (onRequest) onRequest(id);
    std::string path;
    auto library = libraryFor(id, path);
    return library ? library->getText(path) : std::nullopt;
}

rt::Ref<rt::Bytes> Assets::getBytes(const std::string& id) {
    if (onRequest) onRequest(id);
    std::string path;
    auto library = libraryFor(id, path);
    return library ? library->getBytes(path) : nullptr;
}

rt::Ref<display::BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    // Called ahead of the cache lookup so that cached pictures are reported too.
    if (onRequest) onRequest(id);
    if (useCache && cache.enabled)
        if (auto cached = cache.getBitmapData(id)) return cached;
    std::string path;
    auto library = libraryFor(id, path, AssetType::IMAGE);
    if (!library) return nullptr;
    auto bytes = library->getBytes(path);
    if (!bytes) return nullptr;
    rt::Ref<display::BitmapData> bitmap = display::BitmapData::fromBytes(*bytes, id);
    if (!bitmap) {
        log::trace(display::BitmapData::lastLoadError());
        return nullptr;
    }
    // Decoded again from the library when the renderer has let go of the pixels.
    bitmap->setPixelSource([library, path, id] {
        // The captured reference keeps the library usable for this even after it is unregistered.
        // The encoded bytes are not held but fetched anew, and a file that has vanished raises a
        // failure.
        auto again = library->getBytes(path);
        if (!again) rt::fail("the image \"" + id + "\" can no longer be read");
        return image::decodeImage(again->data(), again->size(), id).argb;
    });
    if (useCache && cache.enabled && bitmap) cache.setBitmapData(id, bitmap);
    // Comes after the pixel source is set, since from here on the pixels may live only in a
    // texture and have to be decoded again when read.
    render::RenderContext::pictureLoaded(*bitmap);
    return bitmap;
}

rt::Ref<text::Font> Assets::getFont(const std::string& id, bool useCache) {
    if (onRequest) onRequest(id);
    if (useCache && cache.enabled)
        if (auto cached = cache.getFont(id)) return cached;
    std::string path;
    auto library = libraryFor(id, path, AssetType::FONT);
    if (!library) return nullptr;
    auto font = library->getFont(path);
    // Only a font that loaded is cached, so a failed request is tried afresh next time.
    if (useCache && cache.enabled && font) cache.setFont(id, font);
    return font;
}

// Shared by getSound and getMusic. The cache key is the id alone, so for one id both return
// whichever object was cached first; `music` matters only when the sound is actually loaded.
rt::Ref<rt::Object> Assets::loadSound(const std::string& id, bool useCache, bool music) {
    if (onRequest) onRequest(id);
    if (useCache && cache.enabled)
        if (auto cached = cache.getSound(id)) return cached;
    std::string path;
    auto library = libraryFor(id, path, music ? AssetType::MUSIC : AssetType::SOUND);
    if (!library || !soundDecoder) return nullptr;
    auto bytes = library->getBytes(path);
    if (!bytes) return nullptr;
    rt::Ref<rt::Object> sound;
    try {
        sound = soundDecoder(*bytes, id, music);
    } catch (const rt::Failure& failure) {
        reportSoundFailure(id, failure.message());
        return nullptr;
    }
    if (sound) {
        // A successful decode re-arms the report, so a later failure of this id is traced again.
        // The lock ends with this block, before the cache is filled.
        std::lock_guard<std::mutex> hold(soundFailures().lock);
        soundFailures().reported.erase(id);
    }
    if (useCache && cache.enabled && sound) cache.setSound(id, sound);
    return sound;
}

void Assets::reportSoundFailure(const std::string& id, const std::string& reason) {
    {
        std::lock_guard<std::mutex> hold(soundFailures().lock);
        // insert reports false in `second` when the id is already there, which means it was traced
        // before. The lock is released before tracing.
        if (!soundFailures().reported.insert(id).second) return;
    }
    log::trace("cannot decode sound \"" + id + "\": " + reason);
}

rt::Ref<rt::Object> Assets::getSound(const std::string& id, bool useCache) { return loadSound(id, useCache, false); }
rt::Ref<rt::Object> Assets::getMusic(const std::string& id, bool useCache) { return loadSound(id, useCache, true); }

std::vector<std::string> Assets::list(std::optional<AssetType> type) {
    std::vector<std::string> ids;
    // Ids are given the form that the lookups accept, so each can be passed straight back in. The
    // built-in library is not part of this list.
    for (auto& [name, library] : registry().libraries)
        for (auto& id : library->list(type)) ids.push_back(name == "default" ? id : name + ":" + id);
    return ids;
}

void Assets::addEventListener(const std::string& type, const events::EventListener& listener, bool useCapture, rt::Int priority,
                              bool useWeakReference) {
    dispatcher().addEventListener(type, listener, useCapture, priority, useWeakReference);
}

void Assets::removeEventListener(const std::string& type, const events::EventListener& listener, bool useCapture) {
    dispatcher().removeEventListener(type, listener, useCapture);
}

bool Assets::hasEventListener(const std::string& type) { return dispatcher().hasEventListener(type); }

void Assets::dispatchChange() { dispatcher().dispatchEvent(rt::make<events::Event>(events::Event::CHANGE)); }

void Assets::reset() {
    registry().libraries.clear();
    registry().builtIn = nullptr;
    // Dropping the dispatcher drops its listeners, and no change event is sent for the libraries
    // removed here.
    registry().dispatcher = nullptr;
    libraryPaths.clear();
    cache.clear();
    cache.enabled = true;
    std::lock_guard<std::mutex> hold(soundFailures().lock);
    soundFailures().reported.clear();
}

}  // namespace platform::assets
