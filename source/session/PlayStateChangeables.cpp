/*
 * Registers the settings of one play as statics the runtime reaches by name.
 */
#include "source/session/PlayStateChangeables.h"

RT_REGISTER(PlayStateChangeables, "PlayStateChangeables", rt::Object) {
    RT_STATIC(c, useDownscroll);
    RT_STATIC(c, safeFrames);
    RT_STATIC(c, scrollSpeed);
    RT_STATIC(c, botPlay);
    RT_STATIC(c, Optimize);
}
