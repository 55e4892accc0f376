/*
 * Registers the pack's two parallel lists for access by name.
 */
#include "modloader/ModPack.h"

RT_REGISTER(modlayer::ModPack, "modlayer.ModPack", rt::Object) {
    RT_FIELD(c, mods);
    RT_FIELD(c, versions);
}
