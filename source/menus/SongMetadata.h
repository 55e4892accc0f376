#pragma once
// One song of the free-play list: its name, the story week it belongs to, and the character
// whose icon stands beside it.
#include <string>

#include "runtime/Object.h"
#include "runtime/Reflect.h"

class SongMetadata : public rt::Object {
    RT_CLASS(SongMetadata)
public:
    std::string songName;
    rt::Int week = 0;
    std::string songCharacter;

    void construct(const std::string& song = "", rt::Int week = 0, const std::string& songCharacter = "");
};
