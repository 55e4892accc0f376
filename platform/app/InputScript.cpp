/*
 * Turns the text of a scripted run into a list of key, mouse, focus and resize actions sorted by
 * frame, and finds one frame's share of it by binary search. load reads the file and hands its
 * text to parse, which goes line by line, fails on the first line it cannot read and sorts once at
 * the end. actionsAt depends on that sorting.
 */
#include "platform/app/InputScript.h"

#include <algorithm>
#include <sstream>

#include "platform/storage/PlainFile.h"
#include "runtime/Failure.h"

namespace platform::app {

namespace {

// Takes a word only when the whole of it is a decimal number within low..high; out keeps its old
// value otherwise.
bool readWhole(const std::string& word, long long low, long long high, rt::Int& out) {
    if (word.empty()) return false;
    size_t used = 0;
    long long value = 0;
    // stoll throws both for a word without digits and for a number too large for long long; either
    // way the word is refused.
    try {
        value = std::stoll(word, &used, 10);
    } catch (...) {
        return false;
    }
    // stoll stops at the first stray character: "12x" leaves used at 2 against a size of 3. The
    // range is tested before the cast narrows the value.
    if (used != word.size() || value < low || value > high) return false;
    out = static_cast<rt::Int>(value);
    return true;
}

}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& source) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The code after a call counts on it not returning: words[1] and *key are read right after
        // their checks.
        auto bad = [&](const std::string& why) {
            rt::fail("input script \"" + source + "\": line " + std::to_string(number) + ": " + why);
        };
        // Cut before the split, so "5 down A # jump" gives three words and a line holding only a
        // comment gives none.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;
        ScriptedAction action;
        // The upper limit leaves room for "press", whose release goes to the next frame, at most
        // 0x7fffffff.
        if (!readWhole(words[0], 1, 0x7ffffffe, action.frame)) bad("\"" + words[0] + "\" is not a frame number from 1");
        if (words.size() < 2) bad("an action must follow the frame number");
        const std::string& verb = words[1];
        // count includes the frame and the verb, so expect(4) asks for two arguments.
        auto expect = [&](size_t count) {
            if (words.size() != count) bad("\"" + verb + "\" takes " + std::to_string(count - 2) + " argument" + (count == 3 ? "" : "s"));
        };
        if (verb == "down" || verb == "up" || verb == "press") {
            expect(3);
            auto key = ui::KeyTable::byName(words[2]);
            if (!key) bad("unknown key name \"" + words[2] + "\"");
            action.key = *key;
            action.kind = verb == "up" ? ScriptedAction::Kind::KeyUp : ScriptedAction::Kind::KeyDown;
            script.actions_.push_back(action);
            // A press becomes two actions: "30 press ENTER" stores KeyDown at 30 and KeyUp at 31,
            // and the final sort moves the release to its place.
            if (verb == "press") {
                ScriptedAction release = action;
                release.kind = ScriptedAction::Kind::KeyUp;
                release.frame = action.frame + 1;
                script.actions_.push_back(release);
            }
            continue;
        }
        if (verb == "deactivate" || verb == "activate") {
            expect(2);
            action.kind = verb == "activate" ? ScriptedAction::Kind::Activate : ScriptedAction::Kind::Deactivate;
        } else if (verb == "resize") {
            expect(4);
            action.kind = ScriptedAction::Kind::Resize;
            if (!readWhole(words[2], 1, 16384, action.a) || !readWhole(words[3], 1, 16384, action.b))
                bad("a size is two whole numbers from 1 to 16384");
        } else if (verb == "mousemove" || verb == "mousedown" || verb == "mouseup") {
            expect(4);
            action.kind = verb == "mousemove"   ? ScriptedAction::Kind::MouseMove
                          : verb == "mousedown" ? ScriptedAction::Kind::MouseDown
                                                : ScriptedAction::Kind::MouseUp;
            if (!readWhole(words[2], -65536, 65536, action.a) || !readWhole(words[3], -65536, 65536, action.b))
                bad("a position is two whole numbers");
        } else {
            bad("unknown action \"" + verb + "\"");
        }
        script.actions_.push_back(action);
    }
    // Lines may come in any frame order. Stability keeps file order within a frame: the release of
    // "30 press A" stays ahead of a "31 down A" written below it.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const ScriptedAction& l, const ScriptedAction& r) { return l.frame < r.frame; });
    return script;
}

InputScript InputScript::load(const std::string& path) {
    return parse(storage::PlainFile::read(path, "input script", MAX_FILE_SIZE), path);
}

// With actions at frames 5, 7, 7 and 9, asking for 7 spans the middle two, and asking for 8 gives
// an empty span because both searches stop at the 9.
std::span<const ScriptedAction> InputScript::actionsAt(rt::Int frame) const {
    auto from = std::lower_bound(actions_.begin(), actions_.end(), frame, [](const ScriptedAction& a, rt::Int f) { return a.frame < f; });
    auto to = std::upper_bound(from, actions_.end(), frame, [](rt::Int f, const ScriptedAction& a) { return f < a.frame; });
    return {from, to};
}

}  // namespace platform::app
