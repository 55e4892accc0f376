/*
 * Converts a replay note to and from its stored list of four positions, noting in `count`, `timed`
 * and `playable` how much of a loosely read list was usable.
 */
#include "source/song/ReplayNote.h"

#include <algorithm>
#include <cmath>
#include <memory>

void ReplayNote::writeTo(rt::Array& entry) const {
    entry.assign({rt::Dynamic(strumTime), rt::Dynamic(sustainLength), rt::Dynamic(lane), rt::Dynamic(offset)});
}

rt::Dynamic ReplayNote::toDynamic() const {
    auto entry = std::make_shared<rt::Array>();
    writeTo(*entry);
    return rt::Dynamic(std::move(entry));
}

ReplayNote ReplayNote::fromDynamic(const rt::Dynamic& value) {
    ReplayNote note;
    note.count = 0;
    note.timed = note.playable = false;
    auto entry = value.arr();
    if (!entry) return note;
    const rt::Array& at = *entry;
    // Positions past the fourth are ignored.
    note.count = static_cast<std::uint8_t>(std::min<size_t>(at.size(), 4));
    if (note.count > 0) {
        note.strumTime = at[0].asFloat();
        note.timed = at[0].isNumber();
    }
    if (note.count > 1) note.sustainLength = at[1].asFloat();
    bool wholeLane = false;
    if (note.count > 2) {
        const double lane = at[2].asFloat();
        // NaN fails the equality and infinity the bound, so the cast below is defined. A lane of
        // 2.5 leaves `lane` at 0 and the note not playable.
        wholeLane = at[2].isNumber() && lane == std::floor(lane) && std::fabs(lane) <= 2147483647.0;
        if (wholeLane) note.lane = static_cast<rt::Int>(lane);
    }
    if (note.count > 3) note.offset = at[3].asFloat();
    note.playable = note.count >= 3 && note.timed && std::isfinite(note.strumTime) && wholeLane;
    return note;
}
