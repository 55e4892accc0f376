/*
 * A filter without settings of its own; cloning it just makes a new one, so filters with fields
 * override clone.
 */
#include "platform/filters/BitmapFilter.h"

namespace platform::filters {

rt::Ref<BitmapFilter> BitmapFilter::clone() { return rt::make<BitmapFilter>(); }

}  // namespace platform::filters

using platform::filters::BitmapFilter;
RT_REGISTER(platform::filters::BitmapFilter, "platform.filters.BitmapFilter", rt::Object) { RT_METHOD(c, clone); }
