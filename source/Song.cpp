/*
 * Registers Song with the reflection system without listing any members.
 */
#include "source/Song.h"
RT_REGISTER(Song, "Song", rt::Object) {}
