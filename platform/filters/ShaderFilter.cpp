/*
 * A filter that carries a shader and four extension sizes, and copies them by hand when cloned.
 */
#include "platform/filters/ShaderFilter.h"

namespace platform::filters {

void ShaderFilter::construct(const rt::Ref<display::Shader>& value) {
    BitmapFilter::construct();
    shader = value;
}

rt::Ref<BitmapFilter> ShaderFilter::clone() {
    // The constructor takes the shader alone, so the extensions are set one by one; a field added
    // later needs its line here too. The copy refers to the same shader object.
    auto copy = rt::make<ShaderFilter>(shader);
    copy->bottomExtension = bottomExtension;
    copy->leftExtension = leftExtension;
    copy->rightExtension = rightExtension;
    copy->topExtension = topExtension;
    return copy;
}

}  // namespace platform::filters

using platform::filters::ShaderFilter;
RT_REGISTER(platform::filters::ShaderFilter, "platform.filters.ShaderFilter", platform::filters::BitmapFilter) {
    RT_FIELD(c, shader);
    RT_FIELD(c, bottomExtension);
    RT_FIELD(c, leftExtension);
    RT_FIELD(c, rightExtension);
    RT_FIELD(c, topExtension);
    RT_METHOD(c, clone);
    c.factory([](const std::vector<rt::Dynamic>& v) -> rt::Ref<rt::Object> {
        // Without arguments the filter starts with a null shader.
        return rt::make<ShaderFilter>(v.empty() ? nullptr : rt::Convert<rt::Ref<platform::display::Shader>>::from(v[0]));
    });
}
