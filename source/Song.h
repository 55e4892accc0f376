#pragma once
#include <string>
#include "runtime/Object.h"
#include "runtime/Reflect.h"
// Least form until the chart model lands.
class Song : public rt::Object {
    RT_CLASS(Song)
public:
    std::string song;
    double speed = 1;
    static rt::Ref<Song> loadFromJson(const std::string&, const std::string&, std::string* = nullptr) { return nullptr; }
};
