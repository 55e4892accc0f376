#pragma once
// The chart records' members, described once: each member's name (the chart file's and the
// scripts' name for it), where it is stored, and its bit in the record's `present` mask. The
// readers, writers, copies and by-name tables of the records walk the description in order.
//
// A record lists its members in one macro of rows `X(FLAG, type, name, initial, inNew)`: FLAG
// the member's bit (in the record's `Member` enumeration), `initial` what a new record holds,
// `inNew` whether a new record has the member (one it lacks stays absent until written). The
// macros below turn the rows into the enumeration, the fields and the description.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace chartrecord {

template <class Record, class T>
struct Member {
    using Type = T;
    const char* name;
    T Record::*field;
    std::uint32_t bit;
};

// The stored type of a member of the description (`decltype(member)` of a visit).
template <class M>
using TypeOf = typename std::decay_t<M>::Type;

// The record's description: a tuple of its `Member`s.
template <class Record>
inline constexpr auto members = Record::describeMembers();

template <class Record>
inline constexpr size_t memberCount = std::tuple_size_v<std::remove_const_t<decltype(members<Record>)>>;

// Calls `visit` with each member, in the record's order.
template <class Record, class Visit>
constexpr void forEachMember(Visit&& visit) {
    std::apply([&](const auto&... member) { (visit(member), ...); }, members<Record>);
}

// Calls `visit` with the member at `index`; nothing when there is none.
template <class Record, class Visit>
constexpr void visitMember(size_t index, Visit&& visit) {
    std::apply(
        [&](const auto&... member) {
            size_t at = 0;
            ((at++ == index ? (visit(member), 0) : 0), ...);
        },
        members<Record>);
}

// The members' names, by index.
template <class Record>
constexpr std::array<std::string_view, memberCount<Record>> memberNames() {
    return std::apply([](const auto&... member) { return std::array<std::string_view, memberCount<Record>>{member.name...}; },
                      members<Record>);
}

// The name of the member whose bit is `bit` (one of the record's `Member` flags).
template <class Record>
constexpr const char* memberName(std::uint32_t bit) {
    const char* name = nullptr;
    forEachMember<Record>([&](const auto& member) {
        if (member.bit == bit) name = member.name;
    });
    return name;
}

// The index of the member called `name`, or -1.
template <class Record>
int memberIndex(std::string_view name) {
    static constexpr auto names = memberNames<Record>();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// The mask of every member present.
template <class Record>
constexpr std::uint32_t allMembers() {
    static_assert(memberCount<Record> <= 32, "a record's members must fit its mask");
    constexpr std::uint64_t pastLast = std::uint64_t(1) << memberCount<Record>;
    return std::uint32_t(pastLast - 1);
}

// Every member at the value a loose read of an absent one gives (0, false, empty), none present.
template <class Record>
void clearMembers(Record& record) {
    forEachMember<Record>([&](const auto& member) { record.*member.field = {}; });
    record.present = 0;
}

}  // namespace chartrecord

// Helpers for the rows of a record's member list.
#define CHART_MEMBER_INDEX(FLAG, T, name, initial, inNew) FLAG,
#define CHART_MEMBER_FLAG(FLAG, T, name, initial, inNew) FLAG = 1u << MemberIndex::FLAG,
#define CHART_MEMBER_FIELD(FLAG, T, name, initial, inNew) T name = initial;
#define CHART_MEMBER_IN_NEW(FLAG, T, name, initial, inNew) | ((inNew) ? FLAG : 0u)
#define CHART_MEMBER_ENTRY(FLAG, T, name, initial, inNew) chartrecord::Member<Record, T>{#name, &Record::name, FLAG},

// Declares a record's `MemberIndex`, `Member` flags, fields, `present` mask and description from
// its member list `LIST`, inside the record's class.
#define CHART_RECORD_MEMBERS(RecordType, LIST)               \
    struct MemberIndex {                                     \
        enum : unsigned { LIST(CHART_MEMBER_INDEX) count };  \
    };                                                       \
    enum Member : std::uint32_t { LIST(CHART_MEMBER_FLAG) }; \
    LIST(CHART_MEMBER_FIELD)                                 \
    std::uint32_t present = 0u LIST(CHART_MEMBER_IN_NEW);    \
    static constexpr auto describeMembers() {                \
        using Record = RecordType;                           \
        return std::tuple{LIST(CHART_MEMBER_ENTRY)};         \
    }                                                        \
    bool has(Member member) const { return (present & member) != 0; }
