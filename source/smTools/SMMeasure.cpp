/*
 * Registers the note and measure types so that the runtime reaches their fields by name.
 */
#include "source/smTools/SMMeasure.h"

namespace smTools {

RT_REGISTER(SMNote, "smTools.SMNote", rt::Object) {
    RT_FIELD(c, time);
    RT_FIELD(c, data);
    RT_FIELD(c, length);
}

RT_REGISTER(SMMeasure, "smTools.SMMeasure", rt::Object) {
    RT_FIELD(c, _measure);
    RT_FIELD(c, notes);
}

}  // namespace smTools
