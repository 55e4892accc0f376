/*
 * Exposes the list helpers to by-name callers through adapters on untyped arrays. Most adapters
 * forward to the header's templates, so changes reach the caller's own list, and one adapter can
 * serve several registered names.
 */
#include "engine/util/FlxArrayUtil.h"

namespace zazovu::util {

namespace {
// By name the helpers work on loose arrays, which are shared like typed lists, so the
// in-place effects are kept.
using Loose = rt::Ref<rt::Array>;

Loose setLengthLoose(Loose list, rt::Int newLength) { return FlxArrayUtil::setLength(list, newLength); }
Loose fastSpliceLoose(Loose list, rt::Dynamic element) { return FlxArrayUtil::fastSplice(list, element); }
Loose swapAndPopLoose(Loose list, rt::Int index) { return FlxArrayUtil::swapAndPop(list, index); }
Loose clearArrayLoose(Loose list, bool recursive = false) { return FlxArrayUtil::clearArray(list, recursive); }
// Written out here because the rows arrive as Dynamic values, not as the typed lists
// flatten2DArray takes. Entries that hold no array are skipped, and the result is a new list even
// when rows is null.
Loose flattenLoose(Loose rows) {
    auto out = std::make_shared<rt::Array>();
    if (!rows) return out;
    for (auto& row : *rows)
        if (auto r = row.arr()) out->insert(out->end(), r->begin(), r->end());
    return out;
}
bool equalsLoose(Loose list1, Loose list2) { return FlxArrayUtil::equals(list1, list2); }
rt::Dynamic lastLoose(Loose list) { return FlxArrayUtil::last(list); }
// A null list is replaced by a new one, so the caller must keep the returned list.
Loose safePushLoose(Loose list, rt::Dynamic element) { return FlxArrayUtil::safePush(list, element); }
bool containsLoose(Loose list, rt::Dynamic element) { return FlxArrayUtil::contains(list, element); }
}  // namespace

}  // namespace zazovu::util

using namespace zazovu::util;

RT_REGISTER(zazovu::util::FlxArrayUtil, "zazovu.util.FlxArrayUtil", rt::Object) {
    c.staticMethod("setLength_Int", &setLengthLoose);
    c.staticMethod("setLength_zazovu_group_FlxTypedGroup_T", &setLengthLoose);
    c.staticMethod("setLength_cacheValue_T", &setLengthLoose);
    c.staticMethod("fastSplice_zazovu_util_FlxTimer", &fastSpliceLoose);
    c.staticMethod("fastSplice_zazovu_tweens_FlxTween", &fastSpliceLoose);
    // Despite its registered name, this entry takes an index, not an element to search for.
    c.staticMethod("swapAndPop_fastSplice_T", &swapAndPopLoose);
    RT_STATIC_METHOD_AS(c, "clearArray", clearArrayLoose);
    c.staticMethod("flatten2DArray_Int", &flattenLoose);
    c.staticMethod("equals", &equalsLoose);
    c.staticMethod("last", &lastLoose);
    c.staticMethod("safePush", &safePushLoose);
    c.staticMethod("contains", &containsLoose);
}
