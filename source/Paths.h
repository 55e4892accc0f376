#pragma once
#include <string>
class Paths {
public:
    static std::string music(const std::string& key) { return "assets/music/" + key + ".ogg"; }
};
