/*
 * Builds, copies, prints and orders pairs of a name and a label, with one comparison for each of
 * the two texts.
 */
#include "engine/ui/StrNameLabel.h"

#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace zazovu::ui {

void StrNameLabel::construct(const std::optional<std::string>& nameArg, const std::optional<std::string>& labelArg) {
    name = nameArg.value_or("");
    label = labelArg.value_or("");
}

rt::Ref<StrNameLabel> StrNameLabel::copy() { return rt::make<StrNameLabel>(name, label); }

std::string StrNameLabel::toString() {
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString(
        {LabelValuePair::weak("name", rt::Dynamic(name)), LabelValuePair::weak("label", rt::Dynamic(label))});
}

namespace {
// std::string::compare promises only the sign of its result, so it is narrowed here to the exact
// -1, 0 or 1 that the sort methods answer.
rt::Int order(const std::string& a, const std::string& b) {
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
}  // namespace

// Null entries order first, so a list holding one still sorts.
rt::Int StrNameLabel::sortByName(const rt::Ref<StrNameLabel>& a, const rt::Ref<StrNameLabel>& b) {
    // Handles the cases with at least one null before either pointer is followed: only a present
    // gives 1, only b present gives -1, two nulls give 0.
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    return order(a->name, b->name);
}

rt::Int StrNameLabel::sortByLabel(const rt::Ref<StrNameLabel>& a, const rt::Ref<StrNameLabel>& b) {
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    return order(a->label, b->label);
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::StrNameLabel, "zazovu.ui.StrNameLabel", rt::Object) {
    RT_FIELD(c, name);
    RT_FIELD(c, label);
    RT_METHOD(c, copy);
    RT_METHOD(c, toString);
    RT_STATIC_METHOD(c, sortByName);
    RT_STATIC_METHOD(c, sortByLabel);
}
