/*
 * Fills the record of one key press and registers it by name, with a factory for loosely typed
 * arguments.
 */
#include "source/song/Ana.h"

void Ana::construct(double hitTime_, rt::Dynamic nearestNote_, bool hit_, std::string hitJudge_, rt::Int key_) {
    hitTime = hitTime_;
    nearestNote = std::move(nearestNote_);
    hit = hit_;
    hitJudge = std::move(hitJudge_);
    key = key_;
}

// Registered in declaration order: the replay file writes the fields in this order.
RT_REGISTER(Ana, "Ana", rt::Object) {
    RT_FIELD(c, hitTime);
    RT_FIELD(c, nearestNote);
    RT_FIELD(c, hit);
    RT_FIELD(c, hitJudge);
    RT_FIELD(c, key);
    // Each size check guards its index, so a short list still builds a record: missing arguments
    // become 0, null, false or an empty string.
    c.factory([](const std::vector<rt::Dynamic>& a) {
        return rt::make<Ana>(a.size() > 0 ? a[0].asFloat() : 0.0, a.size() > 1 ? a[1] : rt::Dynamic(), a.size() > 2 && a[2].asBool(),
                             a.size() > 3 ? a[3].toString() : std::string(), a.size() > 4 ? a[4].asInt() : 0);
    });
}
