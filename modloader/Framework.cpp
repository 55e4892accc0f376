/*
 * Registers the framework enum with the runtime's reflection by name.
 */
#include "modloader/Framework.h"

RT_REGISTER_ENUM(modlayer::Framework)
