/*
 * Exposes the four numbers of a mouse record to reflection by name.
 */
#include "engine/system/replay/MouseRecord.h"

RT_REGISTER(zazovu::system::replay::MouseRecord, "zazovu.system.replay.MouseRecord", rt::Object) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, button);
    RT_FIELD(c, wheel);
}
