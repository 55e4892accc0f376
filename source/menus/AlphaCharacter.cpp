/*
 * Turns one character into a running atlas animation. The create methods each form the prefix for
 * their kind of character, pass it to playPrefix under the character's own name, and refresh the
 * hitbox so that the measured size belongs to the new frame. construct has to come first, since it
 * loads the frames in which the prefixes are looked up.
 */
#include "source/menus/AlphaCharacter.h"

#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Text.h"
#include "source/app/Paths.h"

namespace {

// Every letter shares the one atlas; the engine's cache keeps one copy of its frames.
rt::Ref<zazovu::graphics::frames::FlxAtlasFrames> letterAtlas() { return Paths::getSparrowAtlas("alphabet"); }
}  // namespace

void AlphaCharacter::construct(rt::Float x, rt::Float y) {
    FlxSprite::construct(x, y);
    set_frames(letterAtlas());
    set_antialiasing(true);
}

void AlphaCharacter::playPrefix(const std::string& name, const std::string& prefix) {
    animation->addByPrefix(name, prefix, 24);
    animation->play(name);
}

void AlphaCharacter::createBold(const std::string& letter) {
    playPrefix(letter, rt::text::upperCase(letter) + " bold");
    updateHitbox();
}

void AlphaCharacter::createLetter(const std::string& letter) {
    // A letter that lower-casing changes is a capital: "A" plays "A capital", "a" plays "a
    // lowercase".
    std::string letterCase = rt::text::lowerCase(letter) != letter ? "capital" : "lowercase";
    playPrefix(letter, letter + " " + letterCase);
    updateHitbox();
    // Puts the bottom edge of every letter at 110 whatever its height, replacing the y given to
    // construct. A glyph 70 high gets y 40, and on row 2 it ends at 160. The height is right only
    // after updateHitbox.
    set_y(110 - get_height());
    set_y(y + row * 60);
}

void AlphaCharacter::createNumber(const std::string& letter) {
    playPrefix(letter, letter);
    updateHitbox();
}

std::string AlphaCharacter::symbolPrefix(const std::string& symbol) {
    if (symbol == " ") return "space";
    if (symbol == "!") return "exclamation point";
    if (symbol == "'") return "apostraphie";
    if (symbol == ".") return "period";
    if (symbol == "?") return "question mark";
    static const std::string itself = "\"#$%&()+-@^_";
    if (symbol.size() == 1 && itself.find(symbol[0]) != std::string::npos) return symbol;
    return "";
}

void AlphaCharacter::createSymbol(const std::string& letter) {
    std::string prefix = symbolPrefix(letter);
    if (!prefix.empty()) playPrefix(letter, prefix);
    // These two marks sit low on the line, so they go 50 below the constructed y.
    if (letter == "." || letter == "_") set_y(y + 50);
    updateHitbox();
}

RT_REGISTER(AlphaCharacter, "AlphaCharacter", zazovu::FlxSprite) {
    RT_STATIC(c, alphabet);
    RT_STATIC(c, numbers);
    RT_STATIC(c, symbols);
    RT_FIELD(c, row);
    RT_METHOD(c, createBold);
    RT_METHOD(c, createLetter);
    RT_METHOD(c, createNumber);
    RT_METHOD(c, createSymbol);
}
