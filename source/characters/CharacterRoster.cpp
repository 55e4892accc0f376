/*
 * Builds a fixed table of characters on first use and looks rows up in it by exact name. The rows
 * are aggregates filled by position, and helper functions make the animation lists that rows share
 * or that differ in a few offsets. On null from find, a caller can ask fallbackFor for a
 * substitute, whose three possible answers are themselves row names.
 */
#include "source/characters/CharacterRoster.h"

namespace {
// Counts upwards, so a start above the end yields an empty list, which a CharacterAnimation takes
// to mean the whole prefix. range(15, 29) gives 15 indices.
std::vector<rt::Int> range(rt::Int from, rt::Int to) {  // from..to, both included
    std::vector<rt::Int> out;
    for (rt::Int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

// Frame 30 leads in, then 0 to 14 follow: 16 indices in all. danceRight takes 15 to 29 of the same
// prefix, so the two dances together use each of the 31 frames once.
std::vector<rt::Int> gfDanceLeft() {
    std::vector<rt::Int> out{30};
    for (rt::Int i : range(0, 14)) out.push_back(i);
    return out;
}

// The first twelve animations of the player, with their death offsets given apart.
std::vector<CharacterAnimation> playerAnimations(bool full, rt::Float deathX[3], rt::Float deathY[3]) {
    // The 0 that ends the four sing prefixes is the first digit of the frame number; without it
    // "BF NOTE UP" would match the "BF NOTE UP MISS" frames too.
    std::vector<CharacterAnimation> list = {
        {"idle", "BF idle dance", {}, false, -5, 0},
        {"singUP", "BF NOTE UP0", {}, false, -29, 27},
        {"singLEFT", "BF NOTE LEFT0", {}, false, 12, -6},
        {"singRIGHT", "BF NOTE RIGHT0", {}, false, -38, -7},
        {"singDOWN", "BF NOTE DOWN0", {}, false, -10, -50},
        {"singUPmiss", "BF NOTE UP MISS", {}, false, -29, 27},
        {"singLEFTmiss", "BF NOTE LEFT MISS", {}, false, 12, 24},
        {"singRIGHTmiss", "BF NOTE RIGHT MISS", {}, false, -30, 21},
        {"singDOWNmiss", "BF NOTE DOWN MISS", {}, false, -11, -19},
    };
    if (full) {
        list.push_back({"hey", "BF HEY", {}, false, 7, 4});
        list.push_back({"attack", "boyfriend attack", {}, false, -292, 270});
        list.push_back({"ow", "BF hit", {}, false, -5, 0});
    }
    // The death arrays run in the order first, loop, confirm. As array parameters they are plain
    // pointers, so the caller must supply three elements in each. With the pendo arrays firstDeath
    // gets the offset 231, 39.
    list.push_back({"firstDeath", "BF dies", {}, false, deathX[0], deathY[0]});
    list.push_back({"deathLoop", "BF Dead Loop", {}, true, deathX[1], deathY[1]});
    list.push_back({"deathConfirm", "BF Dead confirm", {}, false, deathX[2], deathY[2]});
    // A full list ends up with 16 animations, a short one with 12.
    if (full) list.push_back({"scared", "BF idle shaking", {}, true, -4, 0});
    return list;
}

std::vector<CharacterRow> buildRows() {
    rt::Float bfDeathX[3] = {37, 37, 37}, bfDeathY[3] = {11, 5, 69};
    rt::Float pendoDeathX[3] = {231, 102, 111}, pendoDeathY[3] = {39, 52, 59};
    // Kept apart from the gf list because gf-chair has just these two, while gf copies them in by
    // position: 0 is the left dance, 1 the right.
    std::vector<CharacterAnimation> gfDances = {
        {"danceLeft", "GF Dancing Beat", gfDanceLeft(), false, 0, -9},
        {"danceRight", "GF Dancing Beat", range(15, 29), false, 0, -9},
    };
    std::vector<CharacterAnimation> gf = {
        {"cheer", "GF Cheer", {}, false, 0, 0},
        {"singLEFT", "GF left note", {}, false, 0, -19},
        {"singRIGHT", "GF Right Note", {}, false, 0, -20},
        {"singUP", "GF Up Note", {}, false, 0, 4},
        {"singDOWN", "GF Down Note", {}, false, 0, -20},
        {"sad", "gf sad", range(0, 12), false, -2, -2},
        gfDances[0],
        gfDances[1],
        {"hairBlow", "GF Dancing Beat Hair blowing", range(0, 3), true, 45, -8},
        {"hairFall", "GF Dancing Beat Hair Landing", range(0, 11), false, 0, -9},
        {"scared", "GF FEAR", {}, true, -2, -17},
    };
    return {
        {"wendo",
         "da schoolhouse/sprites/WENDO",
         "shared",
         "00DD3B",
         {{"idle", "idle", {}, true, 0, 0},
          {"singUP", "up", {}, true, 265, 83},
          {"singRIGHT", "right", {}, true, 91, -106},
          {"singDOWN", "down", {}, true, 36, -397},
          {"singLEFT", "left", {}, true, 79, 30}},
         "idle",
         false,
         false},
        {"wendohappy",
         "da schoolhouse/sprites/wendohappy",
         "shared",
         "00DD3B",
         {{"idle", "idle", {}, true, 0, 0},
          {"singUP", "up", {}, true, 165, 74},
          {"singRIGHT", "right", {}, true, 78, 88},
          {"singDOWN", "down", {}, true, 189, -63},
          {"singLEFT", "left", {}, true, 101, 84},
          {"math", "math", {}, true, 11, 4},
          {"good", "good", {}, true, -4, 4}},
         "idle",
         false,
         false},
        {"bf", "characters/BOYFRIEND", "shared", nullptr, playerAnimations(true, bfDeathX, bfDeathY), "idle", true, true},
        {"bf-pendo", "da schoolhouse/sprites/BOYFRIENDPENDO", "shared", nullptr, playerAnimations(false, pendoDeathX, pendoDeathY), "idle",
         true, true},
        {"dad",
         "characters/DADDY_DEAREST",
         "shared",
         nullptr,
         {{"idle", "Dad idle dance", {}, true, 0, 0},
          {"singUP", "Dad Sing Note UP", {}, true, -6, 50},
          {"singRIGHT", "Dad Sing Note RIGHT", {}, true, 0, 27},
          {"singDOWN", "Dad Sing Note DOWN", {}, true, 0, -30},
          {"singLEFT", "Dad Sing Note LEFT", {}, true, -10, 10}},
         "idle",
         false,
         false},
        {"gf", "characters/GF_assets", std::nullopt, nullptr, gf, "danceRight", false, false},
        {"gf-chair", "da schoolhouse/sprites/gfchair", "shared", nullptr, gfDances, "danceRight", false, false},
        {"parents-christmas",
         "characters/mom_dad_christmas_assets",
         std::nullopt,
         nullptr,
         {{"idle", "Parent Christmas Idle", {}, false, 0, 0},
          {"singUP", "Parent Up Note Dad", {}, false, -47, 24},
          {"singDOWN", "Parent Down Note Dad", {}, false, -31, -29},
          {"singLEFT", "Parent Left Note Dad", {}, false, -30, 16},
          {"singRIGHT", "Parent Right Note Dad", {}, false, -1, -23},
          {"singUP-alt", "Parent Up Note Mom", {}, false, -47, 24},
          {"singDOWN-alt", "Parent Down Note Mom", {}, false, -30, -27},
          {"singLEFT-alt", "Parent Left Note Mom", {}, false, -30, 15},
          {"singRIGHT-alt", "Parent Right Note Mom", {}, false, -1, -24}},
         "idle",
         false,
         false},
        {"redwend",
         "da schoolhouse/sprites/redwend",
         "shared",
         "FF2300",
         {{"idle", "idle instance", {}, true, 0, 0},
          {"singUP", "up instance", {}, true, -157, 358},
          {"singRIGHT", "right instance", {}, true, 38, 314},
          {"singDOWN", "down instance", {}, true, -3, 230},
          {"singLEFT", "left instance", {}, true, 50, 163}},
         "idle",
         false,
         false},
    };
}
}  // namespace

// The function-local static is built by the first call and never changed afterwards, so the
// pointers that find hands out stay valid for the rest of the run.
const std::vector<CharacterRow>& CharacterRoster::rows() {
    static const std::vector<CharacterRow> table = buildRows();
    return table;
}

// Compares whole names, case included: "gf" is found, while "gf-pixel" gives null, which the
// caller must handle.
const CharacterRow* CharacterRoster::find(std::string_view name) {
    for (const CharacterRow& row : rows())
        if (name == row.name) return &row;
    return nullptr;
}

const char* CharacterRoster::fallbackFor(std::string_view name, bool isPlayer) {
    if (isPlayer) return "bf";
    if (name.starts_with("gf")) return "gf";
    return "dad";
}
