#pragma once
// The keys the platform delivers, by the engine's key names: each name's key code and the
// character codes the key types without and with Shift (0 for keys that type nothing).
// Printable keys always carry a non-zero character code, whatever other modifier is held,
// so the engine's correction table (which treats character code 0 as a special case)
// never rewrites a key code that this platform already delivers correctly.
#include <optional>
#include <string>
#include <vector>

#include "runtime/Num.h"

namespace platform::ui {

struct KeyDescription {
    std::string name;  // "LEFT", "A", "NUMPADZERO"; empty for keys the engine has no name for
    rt::Int keyCode = 0;
    rt::Int charCode = 0;         // without Shift
    rt::Int shiftedCharCode = 0;  // with Shift
    rt::Int location = 0;         // KeyLocation
};

class KeyTable {
public:
    static const std::vector<KeyDescription>& all();
    // Exact, upper-case names only.
    static std::optional<KeyDescription> byName(const std::string& name);
    static std::optional<KeyDescription> byKeyCode(rt::Int keyCode);
    // The character code typed with these modifiers (Caps Lock flips letters only).
    static rt::Int charCodeFor(const KeyDescription& key, bool shift, bool capsLock);
};

}  // namespace platform::ui
