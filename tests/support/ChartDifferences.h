/*
 * Walks the member lists that chartrecord supplies for Song and Section, so a member added to
 * those lists is compared with no change here, and gathers every mismatch into one string.
 */
#pragma once
// Two charts compared member by member, every section and note entry included: what differs,
// or "" when they agree.
#include <algorithm>
#include <sstream>
#include <string>
#include <type_traits>

#include "source/song/Song.h"

namespace testsupport {

inline std::string chartDifferences(const Song& a, const Song& b) {
    std::ostringstream out;
    auto check = [&](bool same, const std::string& what) {
        if (!same) out << what << "; ";
    };
    chartrecord::forEachMember<Song>([&](const auto& member) {
        // The section list is skipped here because it holds references; the loop below compares
        // what they point to.
        if constexpr (!std::is_same_v<chartrecord::TypeOf<decltype(member)>, std::vector<rt::Ref<Section>>>)
            check(a.*member.field == b.*member.field, member.name);
    });
    check(a.present == b.present, "members given");
    check(a.notes.size() == b.notes.size(), "section count");
    // Stops at the shorter list: with 3 sections against 5, sections 0 to 2 are compared and the
    // other two show only as "section count".
    for (size_t i = 0; i < std::min(a.notes.size(), b.notes.size()); ++i) {
        const Section& x = *a.notes[i];
        const Section& y = *b.notes[i];
        const std::string at = "section " + std::to_string(i) + " ";
        chartrecord::forEachMember<Section>([&](const auto& member) { check(x.*member.field == y.*member.field, at + member.name); });
        check(x.present == y.present, at + "members given");
    }
    return out.str();
}

}  // namespace testsupport
