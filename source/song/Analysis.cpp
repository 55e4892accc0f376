/*
 * Holds a play's presses in two stages: plain records wait in later_ until presses() is called,
 * which appends them in order to anaArray_ as Ana records and empties later_. Each press is
 * therefore converted once, and the total is the sum of both sizes.
 */
#include "source/song/Analysis.h"

namespace {
rt::Ref<Ana> anaOf(const PressRecord& press) {
    rt::Dynamic nearest;
    if (press.hasNearest) nearest = rt::Dynamic::array({press.nearestTime, rt::Dynamic(press.nearestLane), press.nearestSustain});
    return rt::make<Ana>(press.hitTime, std::move(nearest), press.hit, press.hitJudge, press.key);
}
}  // namespace

const rt::List<rt::Ref<Ana>>& Analysis::presses() {
    if (!later_.empty()) {
        anaArray_->reserve(anaArray_->size() + later_.size());
        for (const PressRecord& press : later_) anaArray_->push_back(anaOf(press));
        later_.clear();
    }
    return anaArray_;
}

void Analysis::replacePresses(rt::List<rt::Ref<Ana>> list) {
    // Moves the waiting presses into the old list first; otherwise the next read would append them
    // to the new one.
    presses();
    anaArray_ = list ? std::move(list) : rt::newList<rt::Ref<Ana>>();
}

void Analysis::reserve(size_t more) { later_.reserve(later_.size() + more); }

void Analysis::record(const PressRecord& press) { later_.push_back(press); }

RT_REGISTER(Analysis, "Analysis", rt::Object) {
    c.fieldBy(
        "anaArray", [](Analysis& a) { return rt::toDynamic(a.presses()); },
        [](Analysis& a, const rt::Dynamic& v) { a.replacePresses(rt::fromDynamic<rt::List<rt::Ref<Ana>>>(v)); });
}
