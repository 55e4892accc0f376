#include "platform/display/ShaderInput.h"

namespace platform::display {

void ShaderInput::construct(const std::string& inputName, rt::Int unit) {
    name = inputName;
    index = unit;
}

}  // namespace platform::display

using platform::display::ShaderInput;
RT_REGISTER(platform::display::ShaderInput, "platform.display.ShaderInput", rt::Object) {
    c.field("name", &ShaderInput::name);
    c.field("input", &ShaderInput::input);
    c.field("filter", &ShaderInput::filter);
    c.field("index", &ShaderInput::index);
}
