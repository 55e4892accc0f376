#pragma once
// A text drawn as a row of letter sprites: built at once (letters only) or typed out one
// character per tick with voice blips; as a menu line it glides toward its slot.
#include <string>
#include <vector>

#include "engine/group/FlxSpriteGroup.h"
#include "source/menus/AlphaCharacter.h"

namespace zazovu::util {
class FlxTimer;
}

class Alphabet : public zazovu::group::FlxTypedSpriteGroup<AlphaCharacter> {
    RT_CLASS(Alphabet)
public:
    rt::Float delay = 0.05;
    bool paused = false;
    rt::Float targetY = 0;
    bool isMenuItem = false;
    std::string text;
    std::string _finalText;
    std::string _curText;
    rt::Float widthOfWords = 0;
    rt::Float yMulti = 1;
    rt::Ref<AlphaCharacter> lastSprite;
    bool xPosResetted = false;
    bool lastWasSpace = false;
    std::vector<rt::Ref<AlphaCharacter>> listOAlphabets;
    std::vector<std::string> splitWords;
    bool isBold = false;
    rt::Float pastX = 0;
    rt::Float pastY = 0;
    std::string personTalking = "gf";

    void construct(rt::Float x = 0, rt::Float y = 0, const std::string& text = "", bool bold = false, bool typed = false,
                   bool shouldMove = false);

    void reType(const std::string& newText);
    void addText();
    void doSplitWords();
    void startTypedText();
    void update(rt::Float elapsed) override;
    // Stops the typing too: the timer belongs to the global manager, not to the text.
    void destroy() override;

private:
    void typeNext();
    rt::Ref<zazovu::util::FlxTimer> typingTimer_;
    size_t typedIndex_ = 0;
    rt::Float typedX_ = 0;
    rt::Int typedRow_ = 0;
};
