/*
 * Registers the PixelSnapping enum, whose names are given in the header.
 */
#include "platform/display/PixelSnapping.h"

RT_REGISTER_ENUM(platform::display::PixelSnapping)
