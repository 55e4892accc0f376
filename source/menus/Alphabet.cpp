/*
 * Lays out a string as letter sprites along two paths: addText places all of them in one loop,
 * while startTypedText sets a timer whose ticks call typeNext once per character. Both split
 * _finalText through doSplitWords first and carry lastSprite and lastWasSpace from one letter to
 * the next to find its x. reType clears that state and builds again with addText. For a menu line,
 * update moves the whole group toward the place given by targetY.
 */
#include "source/menus/Alphabet.h"

#include "engine/FlxG.h"
#include "engine/math/FlxMath.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "platform/assets/AssetType.h"
#include "runtime/ReleaseFields.h"
#include "runtime/Text.h"
#include "runtime/Utf8.h"
#include "source/app/Paths.h"

using zazovu::FlxG;

namespace {
// The empty check matters because find reports an empty string as present at position 0.
bool contains(const std::string& set, const std::string& c) { return !c.empty() && set.find(c) != std::string::npos; }
// One character, as the sets hold them (all of them one byte long).
bool inSet(const std::string& set, const std::string& c) { return c.size() == 1 && contains(set, c); }
}  // namespace

// The last parameter is accepted but ignored. The start position is kept in pastX and pastY
// because reType returns there, and an empty text stops before any letter or timer exists.
void Alphabet::construct(rt::Float x, rt::Float y, const std::string& newText, bool bold, bool typed, bool) {
    FlxTypedSpriteGroup::construct(x, y);
    widthOfWords = FlxG::width;
    pastX = x;
    pastY = y;
    _finalText = newText;
    text = newText;
    isBold = bold;
    if (text.empty()) return;
    if (typed)
        startTypedText();
    else
        addText();
}

void Alphabet::reType(const std::string& newText) {
    // The letters leave the group while the list still names them; the list is cleared only
    // afterwards. With lastSprite null, the new text starts again at x 0.
    for (auto& letter : listOAlphabets) remove(letter);
    _finalText = newText;
    text = newText;
    lastSprite = nullptr;
    updateHitbox();
    listOAlphabets.clear();
    set_x(pastX);
    set_y(pastY);
    addText();
}

void Alphabet::doSplitWords() {
    splitWords.clear();
    // Splits by code point, not by byte, so an accented letter stays one entry of several bytes,
    // which inSet then turns away.
    for (char32_t c : rt::utf8::codePoints(_finalText)) splitWords.push_back(rt::utf8::encode(c));
}

void Alphabet::addText() {
    doSplitWords();
    rt::Float xPos = 0;
    for (const std::string& character : splitWords) {
        // Spaces and hyphens make no sprite here; they only widen the next gap, and several in a
        // row count once.
        if (character == " " || character == "-") lastWasSpace = true;
        if (!inSet(AlphaCharacter::alphabet, rt::text::lowerCase(character))) continue;
        // Taking off the group's x turns the last letter's place into one within the group. A
        // letter at 100 and 45 wide puts the next at 145, or at 185 after a space.
        if (lastSprite) xPos = lastSprite->x - x + lastSprite->get_width();
        if (lastWasSpace) {
            xPos += 40;
            lastWasSpace = false;
        }
        auto letter = rt::make<AlphaCharacter>(xPos, 0.0);
        listOAlphabets.push_back(letter);
        if (isBold)
            letter->createBold(character);
        else
            letter->createLetter(character);
        add(letter);
        lastSprite = letter;
    }
}

void Alphabet::startTypedText() {
    _finalText = text;
    doSplitWords();
    typedIndex_ = 0;
    typedX_ = 0;
    typedRow_ = 0;
    if (splitWords.empty()) return;
    // The callback holds a weak reference, so a pending tick does not keep the text alive and does
    // nothing once it is gone.
    std::weak_ptr<Alphabet> weak = self<Alphabet>();
    typingTimer_ = rt::make<zazovu::util::FlxTimer>();
    typingTimer_->start(
        0.05,
        [weak](rt::Ref<zazovu::util::FlxTimer> timer) {
            if (auto text = weak.lock()) {
                text->typeNext();
                // Each tick draws the wait before the next one, which gives the typing an uneven
                // rhythm after the first 0.05 seconds.
                timer->time = FlxG::random->float_(0.04, 0.09);
            }
        },
        static_cast<rt::Int>(splitWords.size()));
}

void Alphabet::typeNext() {
    if (typedIndex_ >= splitWords.size()) return;
    const std::string& c = splitWords[typedIndex_];
    // A newline is in none of the character sets, so it draws nothing. xPosResetted makes the next
    // letter start at the zeroed typedX_ instead of after the previous sprite.
    if (c == "\n") {
        yMulti += 1;
        xPosResetted = true;
        typedX_ = 0;
        typedRow_ += 1;
    }
    // A space is also one of the symbols, so it gets a sprite of its own and the extra 20 is spent
    // in front of that sprite.
    if (c == " ") lastWasSpace = true;
    bool isNumber = inSet(AlphaCharacter::numbers, c);
    bool isSymbol = inSet(AlphaCharacter::symbols, c);
    bool isLetter = inSet(AlphaCharacter::alphabet, rt::text::lowerCase(c));
    if (isNumber || isSymbol || isLetter) {
        if (lastSprite && !xPosResetted) {
            lastSprite->updateHitbox();
            typedX_ += lastSprite->get_width() + 3;
        } else {
            xPosResetted = false;
        }
        if (lastWasSpace) {
            typedX_ += 20;
            lastWasSpace = false;
        }
        // With yMulti starting at 1, the first line lies at 55 and the second at 110. createLetter
        // replaces this y with one worked out from row, so row has to be set before it is called.
        auto letter = rt::make<AlphaCharacter>(typedX_, 55 * yMulti);
        listOAlphabets.push_back(letter);
        letter->row = typedRow_;
        if (isBold) {
            letter->createBold(c);
        } else {
            if (isNumber)
                letter->createNumber(c);
            else if (isSymbol)
                letter->createSymbol(c);
            else
                letter->createLetter(c);
            // The shift is left out of typedX_, so it moves each plain letter by 90 without adding
            // up along the line.
            letter->set_x(letter->x + 90);
        }
        if (FlxG::random->float_(0, 100) < 40) {
            std::string blip = "sounds/GF_" + std::to_string(FlxG::random->int_(1, 4)) + ".ogg";
            if (FlxG::sound) FlxG::sound->play(rt::Dynamic(Paths::getPath(blip, platform::assets::AssetType::SOUND)));
        }
        add(letter);
        lastSprite = letter;
    }
    typedIndex_ += 1;
}

void Alphabet::update(rt::Float elapsed) {
    if (isMenuItem) {
        rt::Float scaledY = zazovu::math::FlxMath::remapToRange(targetY, 0, 1, 0, 1.3);
        // Covers 30 % of the remaining way per update, regardless of elapsed. With targetY 2 and a
        // screen 720 high, the goal is 312 + 345.6 = 657.6, so a line at y 30 moves to about 218
        // first; its x heads for 130.
        set_y(y + ((scaledY * 120 + FlxG::height * 0.48) - y) * 0.3);
        set_x(x + ((targetY * 20 + 90) - x) * 0.3);
    }
    FlxTypedSpriteGroup::update(elapsed);
}

void Alphabet::destroy() {
    if (typingTimer_) typingTimer_->cancel();
    rt::releaseFields(typingTimer_, listOAlphabets, lastSprite);
    FlxTypedSpriteGroup::destroy();
}

RT_REGISTER(Alphabet, "Alphabet", zazovu::group::FlxTypedSpriteGroup<AlphaCharacter>) {
    RT_FIELD(c, delay);
    RT_FIELD(c, paused);
    RT_FIELD(c, targetY);
    RT_FIELD(c, isMenuItem);
    RT_FIELD(c, text);
    RT_FIELD(c, _finalText);
    RT_FIELD(c, _curText);
    RT_FIELD(c, widthOfWords);
    RT_FIELD(c, yMulti);
    RT_FIELD(c, lastSprite);
    RT_FIELD(c, xPosResetted);
    RT_FIELD(c, lastWasSpace);
    RT_FIELD(c, listOAlphabets);
    RT_FIELD(c, splitWords);
    RT_FIELD(c, isBold);
    RT_FIELD(c, pastX);
    RT_FIELD(c, pastY);
    RT_FIELD(c, personTalking);
    RT_METHOD(c, reType);
    RT_METHOD(c, addText);
    RT_METHOD(c, doSplitWords);
    RT_METHOD(c, startTypedText);
}
