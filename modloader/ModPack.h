#pragma once
// A mod pack's list: folder names and the version patterns they must match, paired by position.
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace modlayer {

class ModPack : public rt::Object {
    RT_CLASS(ModPack)
public:
    std::vector<std::string> mods;
    std::vector<std::string> versions;

    void construct() {}
};

}  // namespace modlayer
