#pragma once
// The order of the layers, checked over every #include "..." of the tree, each resolved from
// the repository root:
//  - A file of a layer includes files of its own layer or of those below it, never of one
//    above. Low to high: runtime, platform, engine, modloader, source (the game). Build tools,
//    tests and benchmarks (tools/, tests/, bench/) stand outside the order and may include any
//    layer; a layer includes none of them.
//  - The engine's values sit below the rest of the engine: engine/math/ and the value part of
//    engine/util/, which is all of util/ but its timers (FlxTimer and FlxTimerManager, which the
//    frame loop ticks as a plugin). engine/math/ includes only the values, runtime/ and the
//    platform's geometry (platform/geom/); the values of util/ include only the values,
//    runtime/ and platform/. Headers in angle brackets (the standard library and the libraries)
//    are the library seam's concern (SeamRules.h).
//  - In the game, the model sits below the screens: source/song/ (charts, the clock, judgement,
//    high scores, replays) and source/session/ (the song session the screens hand on) include
//    nothing of the play screen, the menus, the results screen or the chart editor
//    (source/play/, source/menus/, source/results/, source/editor/). The screens read the
//    model; the model never names a screen.
//  - The results screen and the chart editor go round the play screen: of source/play/ they
//    include only PlayScreen.h (a new play screen to switch to) and Note.h (the note sprite,
//    which the editor's grid draws too); what a play leaves them is in the session.
//  - The start-up (source/startup/: the entry, the root object, the pre-cache screen) stands
//    above every screen: nothing of the game includes it but the program (source/main.cpp)
//    and the start-up itself.
// What needs sprites, the mouse, cameras or FlxG sits one level up, in engine/ (the by-name
// tables of the value classes among them).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/seam/SeamRules.h"

namespace seam {

// The layer of a file by its path from the repository root ("engine/FlxG.h": "engine"); empty
// for a file outside the order.
std::string layerOf(const std::string& relativePath);

// Whether the file is one of the engine's values.
bool isEngineValue(const std::string& relativePath);

// Every include of one file's text that breaks the order; `exists` tells whether a path from
// the repository root names a file of the tree.
std::vector<Breach> layerBreachesIn(const std::string& relativePath, const std::string& text,
                                    const std::function<bool(const std::string&)>& exists);

// Every such breach in the files below `root`.
std::vector<Breach> layerBreachesUnder(const std::filesystem::path& root);

}  // namespace seam
