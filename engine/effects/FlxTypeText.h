#pragma once
// A text sprite that types its text out one character at a time and can erase it the same
// way: a sound per step, an optional blinking cursor after the typed part, skip keys, and an
// optional wait-then-erase once fully typed. Before typing it turns the spaces where the field
// wraps the whole text into line breaks, so a partly typed text breaks where the whole one does.
#include <functional>
#include <optional>
#include <string>

#include "engine/text/FlxText.h"
#include "runtime/List.h"

namespace zazovu::system {
class FlxSound;
}

namespace zazovu::effects {

class FlxTypeText : public text::FlxText {
    RT_CLASS(FlxTypeText)
public:
    using Callback = std::function<void()>;
    using FlxSound = system::FlxSound;

    // Seconds per typed and per erased character; both must be above 0.
    rt::Float delay = 0.05;
    rt::Float eraseDelay = 0.02;
    bool showCursor = false;
    // Only its first character is drawn.
    std::string cursorCharacter = "|";
    rt::Float cursorBlinkSpeed = 0.5;
    // Always shown before the typed part; never typed or erased.
    std::string prefix;
    bool autoErase = false;
    // Seconds between completion and the automatic erase.
    rt::Float waitTime = 1.0;
    // Freezes the typing, waiting and erasing timers (not the cursor or the skip keys).
    bool paused = false;
    // One picked at random per step.
    rt::List<rt::Ref<FlxSound>> sounds;
    bool useDefaultSound = false;
    // Lets a playing typing sound finish instead of restarting it.
    bool finishSounds = false;
    rt::List<rt::Int> skipKeys = rt::newList<rt::Int>();
    Callback completeCallback;
    Callback eraseCallback;
    std::string _finalText;
    rt::Float _timer = 0;
    rt::Float _waitTimer = 0;
    // Characters of _finalText shown.
    rt::Int _length = 0;
    // Never more than one of these three at once.
    bool _typing = false;
    bool _erasing = false;
    bool _waiting = false;
    rt::Float _cursorTimer = 0;
    bool _typingVariation = false;
    rt::Float _typeVarPercent = 0.5;
    rt::Ref<FlxSound> _sound;

    // Where update composes the visible text.
    static inline std::string helperString;

    // None of `text` shows until typing starts.
    void construct(rt::Float x = 0, rt::Float y = 0, rt::Int width = 0, const std::string& text = "", rt::Int size = 8,
                   bool embeddedFont = true);

    void update(rt::Float elapsed) override;
    // The text's markup, then typing starts over with the plain result.
    rt::Ref<FlxText> applyMarkup(const std::string& input, const std::vector<rt::Ref<text::FlxTextFormatMarkerPair>>& rules) override;

    // Without forceRestart typing resumes from the characters already shown; null skip keys
    // keep the current ones.
    void start(std::optional<rt::Float> delay = std::nullopt, bool forceRestart = false, bool autoErase = false,
               const rt::List<rt::Int>& skipKeys = nullptr, Callback callback = {});
    void erase(std::optional<rt::Float> eraseDelay = std::nullopt, bool forceRestart = false, const rt::List<rt::Int>& skipKeys = nullptr,
               Callback callback = {});
    // Empties the shown text and makes `text` the one to type; typing does not start.
    void resetText(const std::string& text);
    // Typing: shows everything. Waiting or erasing: shows nothing. The completion or the end of
    // erasing follows in update.
    void skip();
    // `amount` is clamped to 0 … 1.
    void setTypingVariation(rt::Float amount = 0.5, bool on = true);

    void insertBreakLines();
    void loadDefaultSound();
    void onComplete();
    void onErased();

private:
    void stopTypingSounds();
    void playStepSound();
};

}  // namespace zazovu::effects
