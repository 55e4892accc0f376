/*
 * Fills the graphics and sound caches before the title screen appears, splitting the work between
 * two threads. The loader thread lists and decodes files and posts each result to the main
 * thread's queue, where the caches are filled and the screen is switched. Progress travels back
 * through two atomic counters that the frame update reads. Posted tasks hold the screen weakly and
 * do nothing once it is gone, while the thread itself uses the raw object and so must be joined
 * before the object dies.
 */
#include "source/startup/Caching.h"

#include <system_error>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxText.h"
#include "platform/app/MainQueue.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/log/Trace.h"
#include "platform/storage/PlainFile.h"
#include "platform/system/System.h"
#include "runtime/ReleaseFields.h"
#include "source/app/Paths.h"
#include "source/menus/TitleState.h"
#include "source/util/HelperFunctions.h"

namespace fs = std::filesystem;
using platform::app::MainQueue;
using platform::assets::Assets;
using platform::assets::AssetType;
using platform::log::trace;
using zazovu::FlxG;
using zazovu::FlxSprite;

namespace {

// The size test must come first, since size() - 4 would wrap round for a shorter name. The match
// is case-sensitive, so "A.PNG" is passed over.
bool endsWithPng(const std::string& name) { return name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0; }
bool anyName(const std::string&) { return true; }

// Takes out every ".png", not only the ending: "a.png.png" gives "a". Each pass shortens the name,
// so the loop ends.
std::string withoutPng(std::string name) {
    for (size_t at; (at = name.find(".png")) != std::string::npos;) name.erase(at, 4);
    return name;
}

// If the working folder cannot be read, the path is empty and the asset paths built on it become
// relative ones.
fs::path gameRoot() {
    if (!Caching::gameFolder.empty()) return Caching::gameFolder;
    std::error_code error;
    return fs::current_path(error);
}

// The decoded sound of a file, or null when it cannot be read or decoded (reported as the asset
// system reports it, once for the sound however often it is asked for).
rt::Ref<rt::Object> decodeSoundFile(const fs::path& file, const std::string& id) {
    std::string error;
    auto bytes = platform::storage::PlainFile::tryReadBytes(file.string(), &error);
    if (!bytes) return nullptr;
    try {
        return Assets::soundDecoder(*bytes, id, true);
    } catch (const std::exception& failure) {
        // Caught here because an exception leaving a thread's function ends the process. A sound
        // that fails costs only its own cache entry.
        Assets::reportSoundFailure(id, failure.what());
        return nullptr;
    }
}

}  // namespace

// Covers a screen released without destroy: destroying a std::thread that is still joinable
// terminates the program.
Caching::~Caching() { stopLoader(); }

std::vector<std::string> Caching::listFolder(const fs::path& folder, bool (*keep)(const std::string& name)) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error), end;
    // The error_code forms keep the listing from throwing on the loader thread. A failure midway
    // ends the loop but keeps the names gathered so far.
    for (; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (keep(name)) names.push_back(name);
    }
    if (error && error != std::errc::no_such_file_or_directory) trace("cannot list \"" + folder.string() + "\": " + error.message());
    return names;
}

void Caching::create() {
    if (FlxG::mouse) FlxG::mouse->set_visible(false);
    if (FlxG::worldBounds) FlxG::worldBounds->set(0, 0, 0, 0);

    bg = rt::make<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, static_cast<rt::Int>(0xFFFFFFFFu));

    text = rt::make<zazovu::text::FlxText>(FlxG::width / 2.0, FlxG::height / 2.0 + 300, 0.0, std::string("Loading..."));
    text->setFormat(std::string("assets/fonts/comic.ttf"), 40, static_cast<rt::Int>(0xFFFFFFFFu), std::string("right"),
                    zazovu::text::FlxTextBorderStyle::OUTLINE, static_cast<rt::Int>(0xFF000000u));
    text->set_size(34);
    text->set_alignment(std::string("center"));
    text->set_alpha(0);

    veskLogo = rt::make<FlxSprite>(FlxG::width / 2.0, FlxG::height / 2.0);
    veskLogo->set_frames(Paths::getSparrowAtlas("da schoolhouse/menu/logoBumpin", std::string("shared")));
    veskLogo->animation->addByPrefix("bump", "FART", 24);
    veskLogo->animation->play(std::string("bump"));

    veskLogo->set_x(veskLogo->x - veskLogo->width / 2);
    veskLogo->set_y(veskLogo->y - (veskLogo->height / 2 + 100));
    // The text ends at half the screen height + 425 - half the logo height: 720 and a logo 400
    // high give 360 + 425 - 200 = 585.
    text->set_y(text->y - (veskLogo->height / 2 - 125));
    text->set_x(text->x - 170);

    // Scaled only after the placing above, which is worked out from the unscaled size.
    veskLogo->setGraphicSize(rt::num::toInt(veskLogo->width * 0.6));
    veskLogo->set_alpha(0);

    add(bg);
    add(veskLogo);
    add(text);

    trace("starting caching..");
    stopping_->store(false);
    // Must be set before the thread starts, because cache copies it without a lock.
    weak_ = self<Caching>();
    loader_ = std::thread([this] { cache(); });

    MusicBeatState::create();
}

void Caching::cache() {
    auto stopping = stopping_;
    std::weak_ptr<Caching> weak = weak_;
    fs::path root = gameRoot();
    fs::path imageFolder = root / "assets/shared/images/characters";
    fs::path songFolder = root / "assets/songs";

    trace("caching images...");
    auto images = listFolder(imageFolder, endsWithPng);
    trace("caching music...");
    auto songs = listFolder(songFolder, anyName);

    // A song counts once although it has two sound files: 30 pictures and 10 songs give 40.
    toBeDone = static_cast<rt::Int>(images.size() + songs.size());
    trace("LOADING: " + std::to_string(toBeDone.load()) + " OBJECTS.");

    for (const auto& image : images) {
        // The flag is looked at between items, so a stop waits for the item in hand. Returning
        // here also skips the switch to the title.
        if (*stopping) return;
        std::string key = withoutPng(image);
        std::string id = Paths::image("characters/" + key, std::string("shared"));
        // Decoded here; the graphic is made on the main thread, where the cache is drawn from.
        auto bitmap = platform::display::BitmapData::fromFile((imageFolder / image).string());
        if (bitmap) {
            // The task owns its copies of the bitmap and id, as the loop's variables are gone when
            // it runs.
            MainQueue::post([weak, bitmap, id] {
                if (weak.expired() || !FlxG::bitmap) return;
                FlxG::bitmap->add(rt::Dynamic(std::static_pointer_cast<rt::Object>(bitmap)), false, id);
            });
        }
        trace("cached " + key);
        ++done;
    }

    // Any entry of the folder counts as a song, even a stray file.
    for (const auto& song : songs) {
        if (*stopping) return;
        for (const std::string& id : {Paths::inst(song), Paths::voices(song)}) {
            fs::path file = root / Assets::splitId(id).second;
            if (auto sound = decodeSoundFile(file, id)) {
                MainQueue::post([weak, sound, id] {
                    if (weak.expired()) return;
                    // Only what the asset libraries know as a sound or as music is cached.
                    if (Assets::exists(id, AssetType::SOUND) || Assets::exists(id, AssetType::MUSIC)) Assets::cache.setSound(id, sound);
                });
            }
        }
        trace("cached " + song);
        // Counted even when nothing could be decoded, so that the count still reaches the total.
        ++done;
    }

    trace("Finished caching...");
    // The title screen is made and switched to on the main thread, after every hand-off above.
    MainQueue::post([weak] {
        auto screen = weak.lock();
        // Switches only while this screen is still the game's current state, so a screen that has
        // since taken over is left alone.
        if (!screen || !FlxG::game || FlxG::game->_state != screen) return;
        FlxG::switchState(rt::make<TitleState>());
    });
}

void Caching::update(rt::Float elapsed) {
    // A fixed-step run must reach the title on the same frame every time, whatever the loader's
    // speed: it waits here for the loader, whose hand-overs (and the switch) then run before the
    // next frame.
    if (platform::system::System::runOptions().fixedStep && loader_.joinable()) loader_.join();
    toggleFullscreenOnKey();
    rt::Int total = toBeDone.load();
    rt::Int count = done.load();
    // The total is 0 until the folders are listed, and the test keeps that from being a divisor.
    // Once the count reaches the total, the last figures shown stay.
    if (total != 0 && count != total) {
        // 1 of 3 gives 33.33 per cent, so an alpha of 0.3333.
        double alpha = HelperFunctions::truncateFloat(static_cast<double>(count) / total * 100, 2) / 100;
        veskLogo->set_alpha(alpha);
        text->set_alpha(alpha);
        text->set_text("Loading... (" + std::to_string(count) + "/" + std::to_string(total) + ")");
    }
    MusicBeatState::update(elapsed);
}

// Blocks the caller until the loader returns, so it must not run on the loader thread. A second
// call finds nothing to join, which lets destroy and the destructor both use it.
void Caching::stopLoader() {
    stopping_->store(true);
    if (loader_.joinable()) loader_.join();
}

void Caching::destroy() {
    stopLoader();
    rt::releaseFields(text, veskLogo, bg);
    MusicBeatState::destroy();
}

RT_REGISTER(Caching, "Caching", MusicBeatState) {
    // The two counters are atomics, so they are exposed by name through accessors that load and
    // store them.
    c.fieldBy(
        "toBeDone", [](Caching& s) { return rt::Dynamic(s.toBeDone.load()); },
        [](Caching& s, const rt::Dynamic& v) { s.toBeDone = v.asInt(); });
    c.fieldBy(
        "done", [](Caching& s) { return rt::Dynamic(s.done.load()); }, [](Caching& s, const rt::Dynamic& v) { s.done = v.asInt(); });
    RT_FIELD(c, text);
    RT_FIELD(c, veskLogo);
    RT_FIELD(c, bg);
    RT_METHOD(c, cache);
}
