/*
 * Formats a tracker profile as text and registers the watch window, the tracker window derived
 * from it and the profile for reflection.
 */
#include "engine/system/debug/watch/Watch.h"
#include "engine/system/debug/watch/Tracker.h"
#include "engine/system/debug/watch/TrackerProfile.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace zazovu::system::debug::watch {

std::string TrackerProfile::toString() {
    using util::LabelValuePair;
    // Extensions are optional, so a null reference is passed on as a null value.
    return util::FlxStringUtil::getDebugString({LabelValuePair::weak("variables", rt::toDynamic(variables)),
                                                LabelValuePair::weak("extensions", extensions ? rt::Dynamic(extensions) : rt::Dynamic())});
}

}  // namespace zazovu::system::debug::watch

using namespace zazovu::system::debug::watch;

RT_REGISTER(Watch, "zazovu.system.debug.watch.Watch", zazovu::system::debug::Window) {}
RT_REGISTER(Tracker, "zazovu.system.debug.watch.Tracker", zazovu::system::debug::watch::Watch) {}

RT_REGISTER(TrackerProfile, "zazovu.system.debug.watch.TrackerProfile", rt::Object) {
    // The class is a raw pointer to type information, so it needs its own accessors: the getter
    // turns a null pointer into a null value, the setter takes the class out of the value.
    c.fieldBy(
        "objectClass", [](TrackerProfile& p) { return p.objectClass ? rt::Dynamic(p.objectClass) : rt::Dynamic(); },
        [](TrackerProfile& p, const rt::Dynamic& v) { p.objectClass = v.classValue(); });
    RT_FIELD(c, variables);
    RT_FIELD(c, extensions);
}
