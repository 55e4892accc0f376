/*
 * Records a sampler's name and texture unit, while its bitmap and filter keep their defaults until
 * other code assigns them.
 */
#include "platform/display/ShaderInput.h"

namespace platform::display {

void ShaderInput::construct(const std::string& inputName, rt::Int unit) {
    name = inputName;
    index = unit;
}

}  // namespace platform::display

using platform::display::ShaderInput;
RT_REGISTER(platform::display::ShaderInput, "platform.display.ShaderInput", rt::Object) {
    RT_FIELD(c, name);
    RT_FIELD(c, input);
    RT_FIELD(c, filter);
    RT_FIELD(c, index);
}
