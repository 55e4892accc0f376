// Songs (instrumental, vocals, a chart per difficulty, the empty offset file), music and sounds.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Music.h"

namespace contentgen {

namespace {

// The cast matters because `tolower` is undefined for negative values, which a plain `char` can
// hold for bytes outside ASCII.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string dashed(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '-');
    return lower(s);
}

// Makes a JSON string, putting a backslash before quotes and backslashes so they cannot end it
// early.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Rounds to three decimals and drops what is not needed: 1.5 gives "1.5" and 100 gives "100". The
// format always writes a point, so the first loop stops there and cannot eat the zeros of 100
// itself.
std::string num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Whether a sung note is kept at a difficulty: every note on hard, the notes on eighths on
// normal, and on easy those on beats and the long ones.
bool keeps(const SungNote& n, int difficulty) {
    // There are four steps to a beat, so a short note on step 6 is kept on normal and hard but not
    // on easy.
    if (difficulty == 2) return true;
    if (difficulty == 1) return n.step % 2 == 0;
    return n.step % 4 == 0 || n.length >= 4;
}

// Writes one difficulty's chart as JSON. The plan is the same for all three, and only the speed
// and the choice of notes differ.
std::string chartText(const Json& song, const Plan& plan, int difficulty) {
    std::string name = text(song, "name");
    const int arrowOf[7] = {0, 1, 2, 3, 2, 1, 3};
    // The speed moves by 0.2 per difficulty around the song's own: a base of 1.5 gives 1.3, 1.5
    // and 1.7. The opening tempo is that of section 0, so the plan needs at least one section.
    std::string out = "{\"song\": {\n  \"song\": " + quoted(name) + ",\n  \"bpm\": " + num(plan.sectionBpm[0]) +
                      ",\n  \"needsVoices\": true,\n  \"speed\": " + num(number(song, "speed", 1.5) + 0.2 * (difficulty - 1)) +
                      ",\n  \"player1\": " + quoted(text(song, "player1", "bf")) +
                      ",\n  \"player2\": " + quoted(text(song, "player2", "dad")) +
                      ",\n  \"gfVersion\": " + quoted(text(song, "gfVersion", "gf"));
    if (has(song, "noteStyle")) out += ",\n  \"noteStyle\": " + quoted(text(song, "noteStyle"));
    if (has(song, "stage")) out += ",\n  \"stage\": " + quoted(text(song, "stage"));
    out += ",\n  \"validScore\": true,\n  \"notes\": [";
    int noteType = integer(song, "noteType", 0), typeEvery = integer(song, "noteTypeEvery", 0);
    // Runs on through all sections, so the spacing of special notes does not start again at each
    // one.
    int counted = 0;
    for (int s = 0; s < plan.sections; ++s) {
        int who = plan.singerOf[size_t(s)];
        bool mustHit = who != 0;
        out += s ? ",\n    {" : "\n    {";
        out += "\"lengthInSteps\": 16, \"typeOfSection\": 0, \"mustHitSection\": " + std::string(mustHit ? "true" : "false");
        // The first section has no predecessor to compare with and never counts as a change.
        bool change = s > 0 && plan.sectionBpm[size_t(s)] != plan.sectionBpm[size_t(s - 1)];
        out += ", \"bpm\": " + num(plan.sectionBpm[size_t(s)]) + ", \"changeBPM\": " + (change ? "true" : "false") + ", \"altAnim\": false";
        out += ", \"sectionNotes\": [";
        bool first = true;
        for (auto& n : plan.notes) {
            // A section covers 16 steps, so steps 16 to 31 belong to section 1.
            if (n.step / 16 != s || !keeps(n, difficulty)) continue;
            double at = plan.stepStart[size_t(n.step)] * 1000;
            // Measured from this step to the next, so it follows tempo changes. `stepStart`
            // therefore needs an entry past the last note's step.
            double stepMs = (plan.stepStart[size_t(n.step + 1)] - plan.stepStart[size_t(n.step)]) * 1000;
            // Wraps the degree into 0 to 6, also below zero: -1 becomes 6 and takes arrow 3.
            int arrow = arrowOf[((n.degree % 7) + 7) % 7];
            // Lanes 0 to 3 belong to the side the section is set to, 4 to 7 to the other. Arrow 2
            // of singer 1 is lane 2 in a must-hit section and lane 6 otherwise.
            int lane = (n.singer == 1) == mustHit ? arrow : arrow + 4;
            // Notes under three steps are plain taps. Longer ones are held one step less than they
            // are sung: 4 steps of 100 ms give 300.
            double sustain = n.length >= 3 ? (n.length - 1) * stepMs : 0;
            out += first ? "" : ", ";
            first = false;
            out += "[" + num(at) + ", " + std::to_string(lane) + ", " + num(sustain);
            ++counted;
            // The count includes both singers' kept notes, but only singer 1's can be marked. A
            // turn that falls on the other singer passes unused.
            if (noteType && typeEvery && counted % typeEvery == 0 && n.singer == 1) out += ", " + std::to_string(noteType);
            out += "]";
        }
        out += "]}";
    }
    out += "\n  ]\n}}\n";
    return out;
}

}  // namespace

// Gives the folder for a song: its dashed name, except for two songs whose folders are named
// differently.
std::string folderKey(const std::string& song) {
    std::string key = dashed(song);
    if (key == "dad-battle") return "vivuririr";
    if (key == "philly-nice") return "philly";
    return key;
}

// Queues two jobs per song, one for the audio and one for the charts. Each plans the music again
// from the same entry, so the notes fit the vocals only as long as `planMusic` gives the same plan
// both times.
void songJobs(const Json& description, std::vector<Job>& jobs) {
    if (!has(description, "songs")) return;
    for (auto& entry : member(description, "songs").GetArray()) {
        const Json* song = &entry;
        std::string name = text(entry, "name");
        std::string folder = folderKey(name);
        std::uint64_t seed = std::uint64_t(integer(entry, "seed", 1));
        // The two tracks play together, so they are levelled together.
        jobs.push_back([song, folder, seed, name] {
            Plan plan = planMusic(*song);
            Samples inst = renderInstrumental(plan, false, seed), vocals = renderVocals(plan, seed);
            scaleTogether(inst, vocals, SONG_PEAK);
            return std::vector<Output>{{"assets/songs/" + folder + "/Inst.ogg", encodeOgg(inst, name + " (instrumental)")},
                                       {"assets/songs/" + folder + "/Voices.ogg", encodeOgg(vocals, name + " (vocals)")}};
        });
        jobs.push_back([song, folder, name] {
            Plan plan = planMusic(*song);
            std::vector<Output> out;
            const char* suffix[3] = {"-easy", "", "-hard"};
            // "Dad Battle" gets three names, dashed, with a space and by its folder, so nine
            // charts. A one-word song gets one name and three charts. The checks keep a file from
            // being written twice.
            std::vector<std::string> chartNames = {dashed(name)};
            if (lower(name) != dashed(name)) chartNames.push_back(lower(name));
            // The menus ask for the charts of the two renamed songs by their folder's name.
            if (folder != dashed(name)) chartNames.push_back(folder);
            for (auto& chart : chartNames)
                for (int d = 0; d < 3; ++d)
                    out.push_back({"assets/data/" + folder + "/" + chart + suffix[d] + ".json", textBytes(chartText(*song, plan, d))});
            out.push_back({"assets/data/" + folder + "/0.offset", {}});
            return out;
        });
    }
}

void soundJobs(const Json& description, std::vector<Job>& jobs) {
    if (has(description, "sounds"))
        for (auto& entry : member(description, "sounds").GetArray()) {
            const Json* e = &entry;
            jobs.push_back([e] {
                std::string path = text(*e, "path");
                try {
                    Samples s = synthesise(*e);
                    // "volume" is passed as the level to normalise to, and it has to be applied
                    // before encoding.
                    normalise(s, number(*e, "volume", EFFECT_PEAK));
                    return std::vector<Output>{{path, encodeOgg(s, path.substr(path.rfind('/') + 1))}};
                } catch (const std::exception& error) {
                    throw std::runtime_error(path + ": " + error.what());
                }
            });
        }
    if (has(description, "music"))
        for (auto& entry : member(description, "music").GetArray()) {
            const Json* e = &entry;
            jobs.push_back([e] {
                std::string path = text(*e, "path");
                Plan plan = planMusic(*e);
                // The seed comes from the entry or is 1, so the same description gives the same
                // music on each run.
                Samples music = renderInstrumental(plan, true, std::uint64_t(integer(*e, "seed", 1)));
                scaleToPeak(music, MUSIC_PEAK);
                return std::vector<Output>{{path, encodeOgg(music, path.substr(path.rfind('/') + 1))}};
            });
        }
}

}  // namespace contentgen
