#pragma once
// The tags of a loaded sound: its TITLE and ARTIST comments (null when absent).
#include <optional>
#include <string>

#include "runtime/Reflect.h"

namespace platform::sound {

class ID3Info : public rt::Object {
    RT_CLASS(ID3Info)
public:
    std::optional<std::string> songName;
    std::optional<std::string> artist;

    void construct() {}
};

}  // namespace platform::sound
