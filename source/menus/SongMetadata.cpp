/*
 * Fills one plain record from its three arguments and registers its fields by name for reflection.
 */
#include "source/menus/SongMetadata.h"

void SongMetadata::construct(const std::string& song, rt::Int week_, const std::string& songCharacter_) {
    songName = song;
    week = week_;
    songCharacter = songCharacter_;
}

RT_REGISTER(SongMetadata, "SongMetadata", rt::Object) {
    RT_FIELD(c, songName);
    RT_FIELD(c, week);
    RT_FIELD(c, songCharacter);
}
