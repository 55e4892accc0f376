#include "engine/ui/StrNameLabel.h"

namespace zazovu::ui {

void StrNameLabel::construct(const std::optional<std::string>& nameArg, const std::optional<std::string>& labelArg) {
    name = nameArg.value_or("");
    label = labelArg.value_or("");
}

rt::Ref<StrNameLabel> StrNameLabel::copy() { return rt::make<StrNameLabel>(name, label); }

std::string StrNameLabel::toString() { return "{name:" + name + ",label:" + label + "}"; }

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::StrNameLabel, "zazovu.ui.StrNameLabel", rt::Object) {
    RT_FIELD(c, name);
    RT_FIELD(c, label);
    RT_METHOD(c, copy);
}
