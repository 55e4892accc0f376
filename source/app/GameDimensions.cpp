/*
 * Registers the logical screen's width and height as static properties.
 */
#include "source/app/GameDimensions.h"

RT_REGISTER(GameDimensions, "GameDimensions", rt::Object) {
    RT_STATIC(c, width);
    RT_STATIC(c, height);
}
