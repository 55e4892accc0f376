#pragma once
// The chart editor's edits of whole sections and of the whole chart, on the chart model alone,
// and the copies of charts and sections the editor keeps to undo them.
#include <cstddef>
#include <optional>
#include <string>

#include "runtime/Num.h"
#include "runtime/Ref.h"

class Section;
class Song;

namespace chartedit {

// A section as the editor makes one, every member given: empty, not changing the tempo, of
// section type 0.
rt::Ref<Section> makeSection(rt::Int lengthInSteps, double bpm, bool mustHitSection, bool altAnim);

// Copies that share nothing with the original.
rt::Ref<Section> copyOf(const Section& section);
rt::Ref<Song> copyOf(const Song& song);
// Gives `to` every member of `from` (sections copied), keeping `to` the same object, since the
// play screen and the editor hold the one chart.
void assign(Section& to, const Section& from);
void assign(Song& to, const Song& from);

// The section copySection writes into; nothing, with the reason in `why`, when it would copy
// nothing (`n` 0, or a section that is not there).
std::optional<size_t> copyTarget(const Song& song, size_t currentSection, rt::Int n, std::string* why = nullptr);

// Copies the notes of the section `n` places before the current one (after it, for a negative
// `n`; section 0 into section `n` when `n` is past the current one) into the later of the two,
// each moved by the time between the two sections' starts and keeping only its time, lane and
// sustain. Answers why nothing was copied (`n` 0, or a section that is not there), else "".
std::string copySection(Song& song, size_t currentSection, rt::Int n);

// Moves every note of the section to the other side: lanes 0-3 and 4-7 trade places.
void swapSides(Section& section);

// Moves every note by `sections` four-beat sections, `steps` steps and `ms` at the song's
// tempo; forward by a whole section or more, as many empty sections are put in front. Notes
// then go to the section their new time falls in (empty sections are added at the end for
// notes past it); every section keeps its own settings. A note moved before the start lands
// at 0.
void shiftNotes(Song& song, rt::Int sections, rt::Int steps, double ms);

}  // namespace chartedit
