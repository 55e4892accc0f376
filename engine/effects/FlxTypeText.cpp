/*
 * Reveals or removes text by moving _length, a count of characters, over _finalText. start and
 * erase only set flags and options; update does the work: it gathers time in _timer, turns whole
 * delays into steps, composes prefix, visible part and cursor, and ends a run through onComplete
 * or onErased. onComplete can begin a wait, and update turns the end of that wait into erasing.
 * Lengths count code points while std::string counts bytes, so each cut goes through
 * rt::utf8::byteOffset.
 */
#include "engine/effects/FlxTypeText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/FlxG.h"
#include "engine/effects/TypeSound.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "platform/text/TextField.h"
#include "runtime/Utf8.h"

namespace zazovu::effects {

using system::FlxSound;

namespace {

// Whole delays in the timer. A delay of 0 or less (which callers should not give) counts as
// endless steps, so the whole text is typed or erased at once instead of dividing by zero.
double stepsIn(double timer, double delay) {
    if (delay <= 0) return std::numeric_limits<double>::infinity();
    return std::trunc(timer / delay);
}

}  // namespace

void FlxTypeText::construct(rt::Float x, rt::Float y, rt::Int width, const std::string& textArg, rt::Int size, bool embeddedFont) {
    delay = 0.05;
    eraseDelay = 0.02;
    showCursor = false;
    cursorCharacter = "|";
    cursorBlinkSpeed = 0.5;
    prefix.clear();
    autoErase = false;
    waitTime = 1.0;
    paused = false;
    sounds = nullptr;
    useDefaultSound = false;
    finishSounds = false;
    skipKeys = rt::newList<rt::Int>();
    completeCallback = nullptr;
    eraseCallback = nullptr;
    _timer = 0;
    _waitTimer = 0;
    _length = 0;
    _typing = _erasing = _waiting = false;
    _cursorTimer = 0;
    _typingVariation = false;
    _typeVarPercent = 0.5;
    _sound = nullptr;
    // The base gets an empty string; the text to type is held back in _finalText.
    FlxText::construct(x, y, width, std::string(), size, embeddedFont);
    _finalText = textArg;
}

void FlxTypeText::start(std::optional<rt::Float> newDelay, bool forceRestart, bool newAutoErase, const rt::List<rt::Int>& newSkipKeys,
                        Callback callback) {
    if (newDelay) delay = *newDelay;
    _typing = true;
    _erasing = false;
    paused = false;
    _waiting = false;
    // Without a restart _length stays. If it already covers the whole text, or the text is empty,
    // the next update completes the run.
    if (forceRestart) {
        set_text("");
        _length = 0;
    }
    // autoErase and completeCallback are replaced on each call, so a call with default arguments
    // turns both off, whereas a missing delay or key list keeps the old one.
    autoErase = newAutoErase;
    if (newSkipKeys) skipKeys = newSkipKeys;
    completeCallback = std::move(callback);
    // Needs the final text in place; it puts the shown text back when done.
    insertBreakLines();
    if (useDefaultSound) loadDefaultSound();
}

void FlxTypeText::erase(std::optional<rt::Float> newEraseDelay, bool forceRestart, const rt::List<rt::Int>& newSkipKeys,
                        Callback callback) {
    _erasing = true;
    _typing = false;
    paused = false;
    _waiting = false;
    if (newEraseDelay) eraseDelay = *newEraseDelay;
    if (forceRestart) {
        // Starts from the full text, whatever was typed so far. The prefix is missing here and
        // returns when the next update composes the text.
        _length = static_cast<rt::Int>(rt::utf8::length(_finalText));
        set_text(_finalText);
    }
    if (newSkipKeys) skipKeys = newSkipKeys;
    eraseCallback = std::move(callback);
    if (useDefaultSound) loadDefaultSound();
}

void FlxTypeText::resetText(const std::string& given) {
    // Copied first: the argument may be this sprite's own shown text, emptied just below.
    std::string value = given;
    set_text("");
    _finalText = std::move(value);
    // Clearing the flags stops any run, so update changes nothing more in _length until start or
    // erase is called.
    _typing = _erasing = paused = _waiting = false;
    _length = 0;
}

void FlxTypeText::skip() {
    if (_erasing || _waiting) {
        _length = 0;
        _waiting = false;
    } else if (_typing) {
        // Only the length moves. update's closing check then calls onComplete, within the same
        // update when a skip key led here, and even while paused.
        _length = static_cast<rt::Int>(rt::utf8::length(_finalText));
    }
}

void FlxTypeText::setTypingVariation(rt::Float amount, bool on) {
    _typingVariation = on;
    _typeVarPercent = std::clamp(amount, 0.0, 1.0);
}

rt::Ref<text::FlxText> FlxTypeText::applyMarkup(const std::string& input,
                                                const std::vector<rt::Ref<text::FlxTextFormatMarkerPair>>& rules) {
    FlxText::applyMarkup(input, rules);
    // The base leaves the text stripped of its markers in `text`, which becomes the text to type.
    // resetText also clears _typing, so start must be called to type it.
    resetText(text);
    return self<FlxText>();
}

void FlxTypeText::loadDefaultSound() {
    if (!FlxG::sound) return;
    _sound = FlxG::sound->load(rt::toDynamic(rt::make<TypeSound>()));
}

// Tries the spaces from last to first, keeping a line break where it leaves the line count
// unchanged. In a field ten characters wide, "hello wide world" takes two lines: a break at the
// second space still gives two and stays, one at the first space gives three and is dropped.
void FlxTypeText::insertBreakLines() {
    if (!textField) return;
    std::string shown = text;
    // Spaces are single bytes in UTF-8, so byte positions find and replace them exactly.
    size_t last = _finalText.rfind(' ');
    // Stopping at 0 keeps `last - 1` from wrapping around; a leading space is therefore not tried.
    while (last != std::string::npos && last > 0) {
        // The prefix is measured too, because it takes up room ahead of the text and moves the
        // wrap points.
        set_text(prefix + _finalText);
        rt::Int linesBefore = textField->get_numLines();
        std::string candidate = _finalText;
        candidate[last] = '\n';
        set_text(prefix + candidate);
        rt::Int linesAfter = textField->get_numLines();
        // The space was a wrap point: the explicit break changes nothing in the layout.
        if (linesBefore == linesAfter) _finalText = candidate;
        last = _finalText.rfind(' ', last - 1);
    }
    // Measuring overwrote the field's text, so what was visible before is put back.
    set_text(shown);
}

void FlxTypeText::update(rt::Float elapsed) {
    // Handled first, so the length set by skip is already used in this update.
    if (skipKeys && !skipKeys->empty() && FlxG::keys && FlxG::keys->checkKeyArrayState(skipKeys, input::FlxInputState::JUST_PRESSED))
        skip();

    bool stillWaiting = false;
    if (_waiting) {
        if (!paused) _waitTimer -= elapsed;
        if (!paused && _waitTimer <= 0) {
            // stillWaiting stays false here, so the update that ends the wait already counts its
            // time towards the first erased character.
            _waiting = false;
            _erasing = true;
        } else {
            stillWaiting = true;
        }
    }

    auto finalLength = static_cast<rt::Int>(rt::utf8::length(_finalText));
    if (!stillWaiting && !paused) {
        // Time is gathered only while characters remain to be typed.
        if (_typing && _length < finalLength) _timer += elapsed;
        if (_erasing && _length > 0) _timer += elapsed;
    }

    // A slow update may take several steps: with delay 0.05 and _timer 0.12 two characters appear.
    // The limit is applied in double because stepsIn may be infinite, which must not reach the
    // integer cast.
    if (_typing && _timer >= delay) _length = static_cast<rt::Int>(std::min<double>(finalLength, _length + stepsIn(_timer, delay)));
    if (_erasing && _timer >= eraseDelay) _length = static_cast<rt::Int>(std::max<double>(0, _length - stepsIn(_timer, eraseDelay)));

    if ((_typing && _timer >= delay) || (_erasing && _timer >= eraseDelay)) {
        rt::Float step = _typing ? delay : eraseDelay;
        if (_typingVariation) {
            // With delay 0.05 and _typeVarPercent 0.5 the spread is 0.0125, so the next character
            // takes between 0.0375 and 0.0625 seconds. The remainder of the timer is given up.
            rt::Float spread = step * _typeVarPercent / 2;
            _timer = FlxG::random->float_(-spread, spread);
        } else {
            // Keeps the unused time: 0.12 with step 0.05 leaves 0.02. A step of 0 must not reach
            // fmod, whose result would be NaN.
            _timer = step > 0 ? std::fmod(_timer, step) : 0;
        }
        // Once per update, however many characters the steps covered.
        playStepSound();
    }

    // Composed in place, so a steady text allocates nothing per update.
    helperString.assign(prefix);
    helperString.append(_finalText, 0, rt::utf8::byteOffset(_finalText, static_cast<size_t>(_length)));
    if (showCursor) {
        _cursorTimer += elapsed;
        // The character after the shown part: never draw the cursor just before a line break.
        auto next = rt::utf8::codePointAt(_finalText, static_cast<size_t>(_length));
        bool beforeBreak = next && *next == U'\n';
        // The cursor shows in the second half of its period: at 0.5 it is hidden up to 0.25
        // seconds, then visible until the timer passes 0.5 and restarts.
        if (_cursorTimer > cursorBlinkSpeed / 2 && !beforeBreak)
            helperString.append(cursorCharacter, 0, rt::utf8::byteOffset(cursorCharacter, 1));
        if (_cursorTimer > cursorBlinkSpeed) _cursorTimer = 0;
    }
    // Setting the text only on a change spares the field needless work.
    if (helperString != text) set_text(helperString);

    // Checked after the text is set, so a callback finds the finished text on display.
    if (_length >= finalLength && _typing && !_waiting && !_erasing) onComplete();
    if (_length == 0 && _erasing && !_typing && !_waiting) onErased();

    FlxSprite::update(elapsed);
}

void FlxTypeText::playStepSound() {
    if (useDefaultSound) {
        // play's argument asks for a restart: unless sounds may finish, the click begins anew at
        // each step.
        if (_sound) _sound->play(!finishSounds);
        return;
    }
    if (!sounds) return;
    // The next pick may be a different sound, so all are stopped, not just the one about to play.
    if (!finishSounds)
        for (const auto& sound : *sounds)
            if (sound) sound->stop();
    if (sounds->empty() || !FlxG::random) return;
    auto picked = FlxG::random->getObject(*sounds);
    if (picked) picked->play(!finishSounds);
}

void FlxTypeText::stopTypingSounds() {
    if (useDefaultSound) {
        if (_sound) _sound->stop();
    } else if (sounds) {
        for (const auto& sound : *sounds)
            if (sound) sound->stop();
    }
}

void FlxTypeText::onComplete() {
    _timer = 0;
    // Cleared before the callback runs, so a callback that calls start is not undone here.
    _typing = false;
    stopTypingSounds();
    if (completeCallback) completeCallback();
    // Read after the callback, which may still change autoErase or waitTime.
    if (autoErase) {
        if (waitTime <= 0) {
            _erasing = true;
        } else {
            _waitTimer = waitTime;
            _waiting = true;
        }
    }
}

void FlxTypeText::onErased() {
    _timer = 0;
    // Cleared first, so the callback may call start for the next text.
    _erasing = false;
    if (eraseCallback) eraseCallback();
}

}  // namespace zazovu::effects

using zazovu::effects::FlxTypeText;

RT_REGISTER(zazovu::effects::FlxTypeText, "zazovu.effects.FlxTypeText", zazovu::text::FlxText) {
    RT_FIELD(c, delay);
    RT_FIELD(c, eraseDelay);
    RT_FIELD(c, showCursor);
    RT_FIELD(c, cursorCharacter);
    RT_FIELD(c, cursorBlinkSpeed);
    RT_FIELD(c, prefix);
    RT_FIELD(c, autoErase);
    RT_FIELD(c, waitTime);
    RT_FIELD(c, paused);
    RT_FIELD(c, sounds);
    RT_FIELD(c, useDefaultSound);
    RT_FIELD(c, finishSounds);
    RT_FIELD(c, skipKeys);
    RT_FIELD(c, completeCallback);
    RT_FIELD(c, eraseCallback);
    RT_FIELD(c, _finalText);
    RT_FIELD(c, _timer);
    RT_FIELD(c, _waitTimer);
    RT_FIELD(c, _length);
    RT_FIELD(c, _typing);
    RT_FIELD(c, _erasing);
    RT_FIELD(c, _waiting);
    RT_FIELD(c, _cursorTimer);
    RT_FIELD(c, _typingVariation);
    RT_FIELD(c, _typeVarPercent);
    RT_FIELD(c, _sound);
    // One buffer shared by all typing texts. update overwrites it from the beginning each time, so
    // its content means nothing between updates.
    RT_STATIC(c, helperString);

    RT_METHOD(c, update);
    RT_METHOD(c, applyMarkup);
    RT_METHOD(c, start);
    RT_METHOD(c, erase);
    RT_METHOD(c, resetText);
    RT_METHOD(c, skip);
    RT_METHOD(c, setTypingVariation);
    RT_METHOD(c, insertBreakLines);
    RT_METHOD(c, loadDefaultSound);
    RT_METHOD(c, onComplete);
    RT_METHOD(c, onErased);
}
