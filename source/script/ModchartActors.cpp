// The script's actors: the lookup of an actor id, the script's own sprites made from pictures
// in the song's data folder, the opponent and player swaps, and reads of the play screen's
// members; with the functions that reach them (makeSprite, changeDadCharacter,
// changeBoyfriendCharacter, getProperty and destroySprite).
#include <algorithm>
#include <filesystem>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/log/Trace.h"
#include "platform/storage/PlainFile.h"
#include "runtime/Failure.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/characters/HealthIcon.h"
#include "source/play/PlayState.h"
#include "source/script/ModchartState.h"
#include "source/script/ScriptArguments.h"
#include "source/song/Song.h"

namespace {

using zazovu::FlxSprite;

// Gives the play screen or ends the call with a script error that names the calling function. The
// functions that change the screen call it first, before any file is read or any member replaced.
PlayState& playScreen(const char* function) {
    if (!PlayState::instance) rt::fail(std::string(function) + ": there is no play screen");
    return *PlayState::instance;
}

// "<working folder>assets/data/<song>/<name><extension>": the script's files are read straight
// from the song's folder, and a name that could lead elsewhere is refused.
std::string songFile(const char* function, const std::string& name, const char* extension) {
    // Both kinds of slash, "..", an embedded zero character and the empty name are refused:
    // "ghost" passes, "../ghost" does not. The extension comes from the caller, so the script
    // chooses only the bare name.
    bool plain = !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                 name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
    if (!plain) rt::fail(std::string(function) + ": the picture name \"" + name + "\" is not a plain file name");
    auto key = PlayState::songKey(PlayState::SONG ? PlayState::SONG->song : std::string());
    if (!key) rt::fail(std::string(function) + ": this song has no data folder");
    std::string folder = std::filesystem::current_path().string();
    // The separator is added only when missing, as a root folder already ends in one. With /game
    // as working folder, song key "tutorial" and name "ghost", the picture is
    // /game/assets/data/tutorial/ghost.png.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + "assets/data/" + *key + "/" + name + extension;
}

rt::Ref<platform::display::BitmapData> readPicture(const char* function, const std::string& name) {
    std::string path = songFile(function, name, ".png");
    // A failed load comes back as null and its reason is fetched separately, so lastLoadError is
    // read at once, before another load can replace it.
    auto picture = platform::display::BitmapData::fromFile(path);
    if (!picture) rt::fail(std::string(function) + ": " + platform::display::BitmapData::lastLoadError());
    return picture;
}

// Adds the sprite to the play screen, behind the three characters or on top of all.
void place(PlayState& play, const rt::Ref<FlxSprite>& sprite, bool behind) {
    if (!behind) {
        play.addObject(sprite);
        return;
    }
    // The characters are taken out and added again after the sprite, which puts it below them.
    // Their order among themselves is set here too: gf lowest, then boyfriend, then dad.
    play.removeObject(PlayState::gf);
    play.removeObject(PlayState::boyfriend);
    play.removeObject(PlayState::dad);
    play.addObject(sprite);
    play.addObject(PlayState::gf);
    play.addObject(PlayState::boyfriend);
    play.addObject(PlayState::dad);
}

}  // namespace

rt::Dynamic ModchartState::getActorByName(const std::string& id) {
    // The order of the tests decides which actor wins. The three character names come first, so a
    // script sprite called "dad" cannot be reached by that id, while one called "4" hides strum
    // note 4.
    if (id == "boyfriend") return rt::Dynamic(PlayState::boyfriend);
    if (id == "dad") return rt::Dynamic(PlayState::dad);
    if (id == "girlfriend") return rt::Dynamic(PlayState::gf);
    if (!luaSprites.empty())
        if (auto found = luaSprites.find(id); found != luaSprites.end() && found->second) return rt::Dynamic(found->second);
    if (auto index = rt::num::parseInt(id)) {
        auto& strums = PlayState::strumLineNotes;
        // Both the group's length and the size of its member list are checked before indexing. A
        // number out of range ends the lookup with an empty value and is not tried as a member
        // name.
        if (!strums || *index < 0 || *index >= strums->length || size_t(*index) >= strums->members->size()) return {};
        return rt::Dynamic((*strums->members)[size_t(*index)]);
    }
    // Whatever is left is taken as a member name of the play screen, which lets a script move the
    // screen's own objects by name.
    if (!PlayState::instance) return {};
    return PlayState::instance->getFieldByName(id);
}

// Looks at the play screen's members alone: character names, script sprites and strum numbers get
// no special treatment here.
rt::Dynamic ModchartState::getPropertyByName(const std::string& id) {
    if (!PlayState::instance) return {};
    return PlayState::instance->getFieldByName(id, false);
}

std::string ModchartState::makeLuaSprite(const std::string& spritePath, const std::string& toBeCalled, bool drawBehind) {
    PlayState& play = playScreen("makeSprite");
    // A missing or unreadable picture fails here, before the sprite is registered or anything on
    // the screen moves.
    auto picture = readPicture("makeSprite", spritePath);
    auto sprite = rt::make<FlxSprite>(0.0, 0.0);
    // A picture larger than the game area shrinks to fit it; a smaller one keeps its size.
    double scale =
        std::min({double(zazovu::FlxG::width) / picture->get_width(), double(zazovu::FlxG::height) / picture->get_height(), 1.0});
    // For a game area of 1280 by 720, a picture of 2560 by 1440 gets the scale 0.5 and fills it
    // exactly, while one of 640 by 360 is held at 1 by the last term above. One factor serves both
    // sides, so the proportions stay.
    sprite->makeGraphic(rt::Int(picture->get_width() * scale), rt::Int(picture->get_height() * scale), 0);
    // Drawing goes into a copy, because a bitmap from makeGraphic can be shared by sprites of the
    // same size and colour, and the picture would show up in those too.
    auto pixels = sprite->get_pixels()->clone();
    pixels->fillRect(pixels->get_rect(), 0);
    auto matrix = rt::make<platform::geom::Matrix>();
    matrix->identity();
    matrix->scale(scale, scale);
    // The matrix shrinks the picture while it is drawn, with smoothing on, so the sprite's bitmap
    // already has its final size and needs no scale of its own.
    pixels->draw(picture, matrix, nullptr, std::nullopt, nullptr, true);
    sprite->set_pixels(pixels);
    // From here on the script can use the name as an actor id. A name used before now leads to the
    // new sprite.
    luaSprites[toBeCalled] = sprite;
    place(play, sprite, drawBehind);
    return toBeCalled;
}

std::string ModchartState::makeAnimatedLuaSprite(const std::string& spritePath, const std::vector<std::string>& names,
                                                 const std::vector<std::string>& prefixes, const std::string& startAnim,
                                                 const std::string& toBeCalled) {
    PlayState& play = playScreen("makeAnimatedLuaSprite");
    auto picture = readPicture("makeAnimatedLuaSprite", spritePath);
    // The picture and its atlas description share one name in the song's folder and differ only in
    // the extension. Both are read before the sprite is made, so a failure of either leaves the
    // screen unchanged.
    std::string atlasPath = songFile("makeAnimatedLuaSprite", spritePath, ".xml");
    std::string error;
    auto atlas = platform::storage::PlainFile::tryRead(atlasPath, &error);
    if (!atlas) rt::fail("makeAnimatedLuaSprite: cannot read \"" + atlasPath + "\": " + error);
    auto sprite = rt::make<FlxSprite>(0.0, 0.0);
    sprite->set_frames(
        zazovu::graphics::frames::FlxAtlasFrames::fromSparrow(rt::Dynamic(zazovu::graphics::FlxGraphic::fromBitmapData(picture)), *atlas));
    platform::log::trace(std::to_string(sprite->numFrames));
    // Names and prefixes are paired by position. A name without a partner gets an empty prefix,
    // and surplus prefixes are ignored. Every animation runs at 24 frames a second and does not
    // loop.
    for (std::size_t i = 0; i < names.size(); ++i)
        sprite->animation->addByPrefix(names[i], i < prefixes.size() ? prefixes[i] : std::string(), 24, false);
    luaSprites[toBeCalled] = sprite;
    place(play, sprite, false);
    // Can only come after the loop above, as startAnim is one of the names registered there.
    sprite->animation->play(startAnim);
    return toBeCalled;
}

void ModchartState::changeDadCharacter(const std::string& id) {
    PlayState& play = playScreen("changeDadCharacter");
    // The position is taken from the old character before it is replaced, so the new one stands in
    // the same place; without an old one it starts at 0, 0.
    double x = PlayState::dad ? PlayState::dad->x : 0, y = PlayState::dad ? PlayState::dad->y : 0;
    // The old character has to leave the screen before the static is overwritten, since that
    // reference is what removeObject is given.
    play.removeObject(PlayState::dad);
    PlayState::dad = rt::make<Character>(x, y, id, false);
    play.addObject(PlayState::dad);
    // The character id doubles as the name of the icon's animation, so the health icon changes
    // along with the character.
    if (play.iconP2) play.iconP2->animation->play(id);
}

// The same swap as for the opponent, with the Boyfriend class and the first player's icon. The new
// character is added last, which can change what it overlaps.
void ModchartState::changeBoyfriendCharacter(const std::string& id) {
    PlayState& play = playScreen("changeBoyfriendCharacter");
    double x = PlayState::boyfriend ? PlayState::boyfriend->x : 0, y = PlayState::boyfriend ? PlayState::boyfriend->y : 0;
    play.removeObject(PlayState::boyfriend);
    PlayState::boyfriend = rt::make<Boyfriend>(x, y, id);
    play.addObject(PlayState::boyfriend);
    if (play.iconP1) play.iconP1->animation->play(id);
}

void registerActorLookupFunctions(ModchartState& host) {
    addScriptFunction(host, "makeSprite", [](ModchartState& h, const ScriptArguments& a) {
        // The script passes the picture name, the id for the new sprite and whether it goes behind
        // the characters, and gets the id back.
        return rt::Dynamic(h.makeLuaSprite(a.text(0), a.text(1), a.flag(2)));
    });
    addScriptFunction(host, "changeDadCharacter", [](ModchartState& h, const ScriptArguments& a) {
        h.changeDadCharacter(a.text(0));
        return rt::Dynamic();
    });
    addScriptFunction(host, "changeBoyfriendCharacter", [](ModchartState& h, const ScriptArguments& a) {
        h.changeBoyfriendCharacter(a.text(0));
        return rt::Dynamic();
    });
    addScriptFunction(host, "getProperty", [](ModchartState& h, const ScriptArguments& a) { return h.getPropertyByName(a.text(0)); });
}

void registerDestroySprite(ModchartState& host) {
    addScriptFunction(host, "destroySprite", [](ModchartState&, const ScriptArguments& a) {
        auto found = ModchartState::luaSprites.find(a.text(0));
        // The script is told false when the name is unknown, its entry is empty or there is no
        // play screen, and true once the sprite has been taken off the screen.
        if (found == ModchartState::luaSprites.end() || !found->second || !PlayState::instance) return rt::Dynamic(false);
        PlayState::instance->removeObject(found->second);
        return rt::Dynamic(true);
    });
}
