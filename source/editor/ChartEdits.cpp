/*
 * Edits a chart in memory and makes the deep copies that undo relies on. Copies go member by
 * member through the chart record's member list, so an assigned chart keeps its identity while its
 * contents are replaced. copySection asks copyTarget which section to write and moves the notes by
 * the gap between section starts, and shiftNotes gathers the notes and deals them out again by
 * time. Both take their section times from charttiming, so tempo changes inside the chart are
 * counted.
 */
#include "source/editor/ChartEdits.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/Trace.h"
#include "source/editor/ChartTiming.h"
#include "source/song/Song.h"

namespace chartedit {

rt::Ref<Section> makeSection(rt::Int lengthInSteps, double bpm, bool mustHitSection, bool altAnim) {
    auto section = rt::make<Section>(lengthInSteps);
    section->bpm = bpm;
    section->changeBPM = false;
    section->mustHitSection = mustHitSection;
    section->typeOfSection = 0;
    section->altAnim = altAnim;
    // Marks each member as given, not just the ones set above.
    section->present = chartrecord::allMembers<Section>();
    return section;
}

void assign(Section& to, const Section& from) {
    chartrecord::forEachMember<Section>([&](const auto& member) { to.*member.field = from.*member.field; });
    to.present = from.present;
}

rt::Ref<Section> copyOf(const Section& section) {
    auto copy = rt::make<Section>();
    assign(*copy, section);
    return copy;
}

void assign(Song& to, const Song& from) {
    chartrecord::forEachMember<Song>([&](const auto& member) {
        // The section list holds references, so plain assignment would leave both charts editing
        // the same sections. Each section is copied instead, and an empty slot stays empty to keep
        // the indexes in line.
        if constexpr (std::is_same_v<chartrecord::TypeOf<decltype(member)>, std::vector<rt::Ref<Section>>>) {
            std::vector<rt::Ref<Section>> sections;
            sections.reserve((from.*member.field).size());
            for (auto& section : from.*member.field) sections.push_back(section ? copyOf(*section) : nullptr);
            to.*member.field = std::move(sections);
        } else {
            to.*member.field = from.*member.field;
        }
    });
    to.present = from.present;
}

rt::Ref<Song> copyOf(const Song& song) {
    auto copy = rt::make<Song>();
    assign(*copy, song);
    return copy;
}

std::optional<size_t> copyTarget(const Song& song, size_t currentSection, rt::Int n, std::string* why) {
    auto refuse = [&](const std::string& reason) -> std::optional<size_t> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (n == 0) return refuse("0 sections back is the section itself: nothing to copy");
    // With section 5 current, n = 2 reads 3 and writes 5, and n = -2 reads 7 and writes 5. With
    // section 1 current, n = 4 gives dest 4 and source 0, so the source cannot fall below 0 for a
    // positive n.
    const long long dest = std::max<long long>(static_cast<long long>(currentSection), n);
    const long long source = dest - n;
    const long long count = static_cast<long long>(song.notes.size());
    if (source < 0 || source >= count || !song.notes[size_t(source)])
        return refuse("there is no section " + std::to_string(source) + " to copy");
    if (dest >= count || !song.notes[size_t(dest)]) return refuse("there is no section " + std::to_string(dest) + " to copy into");
    return size_t(dest);
}

std::string copySection(Song& song, size_t currentSection, rt::Int n) {
    std::string why;
    auto dest = copyTarget(song, currentSection, n, &why);
    if (!dest) return why;
    const size_t source = size_t(static_cast<long long>(*dest) - n);
    // Taken from the real section starts rather than n times a fixed length, since sections may
    // differ in steps and tempo. It is negative when the source lies after the destination.
    const double offset = charttiming::sectionStart(song, *dest) - charttiming::sectionStart(song, source);
    // A copy of the source's list: the destination may be the list being read.
    const std::vector<SongNote> notes = song.notes[source]->sectionNotes;
    auto& into = song.notes[*dest]->sectionNotes;
    for (const SongNote& note : notes) {
        SongNote copy;
        copy.strumTime = note.strumTime + offset;
        copy.lane = note.lane;
        copy.sustainLength = note.sustainLength;
        copy.count = 3;
        into.push_back(copy);
    }
    return {};
}

void swapSides(Section& section) {
    // Adding 4 modulo 8 is its own inverse: lane 2 becomes 6, and lane 6 becomes 10, then 2.
    for (SongNote& note : section.sectionNotes) note.lane = std::fmod(note.lane + 4, 8);
}

void shiftNotes(Song& song, rt::Int sections, rt::Int steps, double ms) {
    // Written as a negated test so that a NaN tempo is turned away along with 0 and negative ones,
    // before the division below.
    if (!(song.bpm > 0)) return;
    const double beat = 60000 / song.bpm;
    const double shift = (sections * 4 + steps * 0.25) * beat + ms;
    // At 150 bpm a beat is 400 ms, so 1 section and 2 steps shift by 4.5 * 400 = 1800 ms, and 1800
    // / 400 * 0.25 = 1.125 gives one whole section.
    const rt::Int whole = rt::num::toInt(shift / beat * 0.25);
    platform::log::trace(rt::num::format(shift) + "," + rt::num::format(whole));

    if (shift > 0 && whole > 0) {
        std::vector<rt::Ref<Section>> front;
        for (rt::Int i = 0; i < whole; ++i) front.push_back(makeSection(16, song.bpm, false, false));
        song.notes.insert(song.notes.begin(), front.begin(), front.end());
    }
    // Notes are all taken out before any is put back; dealing them out during this loop could
    // place one in a later section, where it would be shifted a second time.
    std::vector<SongNote> moved;
    for (auto& section : song.notes) {
        if (!section) continue;
        for (SongNote note : section->sectionNotes) {
            note.strumTime = std::max(0.0, note.strumTime + shift);
            moved.push_back(note);
        }
        section->sectionNotes.clear();
    }
    for (const SongNote& note : moved) {
        // An index equal to the section count gives the chart's end. A note exactly on that end
        // needs one more section, hence >=, and each added section has a positive length, so the
        // loop moves towards the note.
        while (song.notes.empty() || note.strumTime >= charttiming::sectionStart(song, song.notes.size()))
            song.notes.push_back(makeSection(16, song.bpm, true, false));
        size_t index = charttiming::sectionAt(song, note.strumTime);
        if (!song.notes[index]) song.notes[index] = makeSection(16, song.bpm, true, false);
        song.notes[index]->sectionNotes.push_back(note);
    }
}

}  // namespace chartedit
