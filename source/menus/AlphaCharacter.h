#pragma once
// One letter sprite of an Alphabet text: picks its atlas animation for a character and sets
// its own vertical place.
#include <string>

#include "engine/FlxSprite.h"

class AlphaCharacter : public zazovu::FlxSprite {
    RT_CLASS(AlphaCharacter)
public:
    static inline std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    static inline std::string numbers = "1234567890";
    static inline std::string symbols = "|~#$%()*+-:;<=>@[]^_.,'!? ";

    // The line of typed text the letter sits on.
    rt::Int row = 0;

    void construct(rt::Float x = 0, rt::Float y = 0);

    void createBold(const std::string& letter);
    void createLetter(const std::string& letter);
    void createNumber(const std::string& letter);
    void createSymbol(const std::string& letter);

    // The atlas prefix a symbol plays, empty for a symbol without a glyph.
    static std::string symbolPrefix(const std::string& symbol);

private:
    void playPrefix(const std::string& name, const std::string& prefix);
};
