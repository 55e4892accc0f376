/*
 * Sets up one input for each named key, corrects native key codes, and saves and restores the keys
 * that are down. construct puts the same input objects into the manager's array and its code map,
 * so a state changed through one is seen through the other. record walks the array, while playback
 * finds its inputs by code.
 */
#include "engine/input/keyboard/FlxKeyboard.h"

#include "platform/events/KeyboardEvent.h"

namespace zazovu::input::keyboard {

using platform::events::KeyboardEvent;
using system::replay::CodeValuePair;

// Added top to bottom: the letters that come with no character code, the shifted symbols,
// the function keys, the digits with their native codes and the number pad.
const std::pair<const char*, rt::Int> nativeCorrections[] = {
    {"0_64", 45},     {"0_65", 35},   {"0_67", 34},   {"0_69", -1},   {"0_73", 33},   {"0_266", 46},  {"123_222", 219}, {"125_187", 221},
    {"126_233", 192}, {"0_80", 112},  {"0_81", 113},  {"0_82", 114},  {"0_83", 115},  {"0_84", 116},  {"0_85", 117},    {"0_86", 118},
    {"0_87", 119},    {"0_88", 120},  {"0_89", 121},  {"0_90", 122},  {"48_224", 48}, {"49_38", 49},  {"50_233", 50},   {"51_34", 51},
    {"52_222", 52},   {"53_40", 53},  {"54_189", 54}, {"55_232", 55}, {"56_95", 56},  {"57_231", 57}, {"48_64", 96},    {"49_65", 97},
    {"50_66", 98},    {"51_67", 99},  {"52_68", 100}, {"53_69", 101}, {"54_70", 102}, {"55_71", 103}, {"56_72", 104},   {"57_73", 105},
    {"43_75", 107},   {"45_77", 109}, {"47_79", 191}, {"46_78", 110}, {"42_74", 106},
};

void FlxKeyboard::construct() {
    // The base is constructed first: the loop below writes to the array and the map without a null
    // check. The function passed in makes the key lists for a given status.
    FlxKeyManager::construct([](rt::Int status, const rt::Ref<FlxKeyManager>& manager) { return rt::make<FlxKeyList>(status, manager); });
    for (auto& [name, code] : FlxKey::names()) {
        // ANY is in the names but stands for no single key, so it gets no input.
        if (code == FlxKey::ANY || code == FlxKey::NONE) continue;
        auto input = rt::make<FlxInput>(code);
        _keyListArray->push_back(input);
        (*_keyListMap)[code] = input;
    }
    for (auto& [key, code] : nativeCorrections) _nativeCorrection.emplace(key, code);
}

void FlxKeyboard::onKeyUp(const rt::Ref<KeyboardEvent>& event) { FlxKeyManager::onKeyUp(event); }

void FlxKeyboard::onKeyDown(const rt::Ref<KeyboardEvent>& event) { FlxKeyManager::onKeyDown(event); }

rt::Int FlxKeyboard::resolveKeyCode(const rt::Ref<KeyboardEvent>& event) {
    // NONE is the code of no key, so a null event matches no input.
    if (!event) return FlxKey::NONE;
    // Character code 47 with key code 79 builds "47_79" and gives 191, the code of SLASH. Codes 97
    // and 65 build "97_65", which has no entry, so 65 passes through unchanged.
    auto found = _nativeCorrection.find(std::to_string(event->charCode) + "_" + std::to_string(event->keyCode));
    return found == _nativeCorrection.end() ? event->keyCode : found->second;
}

rt::List<rt::Ref<CodeValuePair>> FlxKeyboard::record() {
    rt::List<rt::Ref<CodeValuePair>> data;
    if (!_keyListArray) return data;
    for (auto& input : *_keyListArray) {
        if (!input || (input->current != FlxInputState::PRESSED && input->current != FlxInputState::JUST_PRESSED)) continue;
        // Made at the first key found down, which is how an idle keyboard gives null and not an
        // empty list.
        if (!data) data = rt::newList<rt::Ref<CodeValuePair>>();
        data->push_back(rt::make<CodeValuePair>(input->ID, input->current));
    }
    return data;
}

void FlxKeyboard::playback(const rt::List<rt::Ref<CodeValuePair>>& record) {
    if (!record) return;
    // The recorded state is written straight over the input's own, so JUST_PRESSED comes back as
    // JUST_PRESSED without any key event.
    for (auto& pair : *record)
        if (pair)
            if (auto input = inputFor(pair->code)) input->current = pair->value;
}

}  // namespace zazovu::input::keyboard

using zazovu::input::keyboard::FlxKeyboard;

RT_REGISTER(zazovu::input::keyboard::FlxKeyboard, "zazovu.input.keyboard.FlxKeyboard", zazovu::input::FlxKeyManager) {
    // Each read builds a new map, so changing the returned map leaves the correction table as it
    // was.
    c.fieldBy("_nativeCorrection", [](FlxKeyboard& k) {
        auto map = std::make_shared<rt::StringMap>();
        // In the order the entries were added; entries added later by code follow.
        for (auto& [key, code] : zazovu::input::keyboard::nativeCorrections)
            if (auto found = k._nativeCorrection.find(key); found != k._nativeCorrection.end()) map->set(key, rt::Dynamic(found->second));
        // The order among these later entries is unspecified, since it comes from an unordered
        // map.
        for (auto& [key, code] : k._nativeCorrection)
            if (!map->has(key)) map->set(key, rt::Dynamic(code));
        return rt::Dynamic(map);
    });
    // onKeyUp, onKeyDown and resolveKeyCode are reached through the manager's entries, which call the overrides.
    RT_METHOD(c, record);
    RT_METHOD(c, playback);
}
