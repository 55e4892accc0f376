// Fuzz target: the replay file reader and what reads its record: the version check, the hit
// window, playback of every recorded note and the results screen's summary. Any text either
// fails with a message or gives a record every reader takes without failing, and each note
// record a play can be shown from reads back the same once written again.
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzDriver.h"
#include "runtime/Failure.h"
#include "source/results/ResultsScreen.h"
#include "source/song/Replay.h"
#include "source/song/ReplayNote.h"
#include "source/song/ReplayPlayback.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::Dynamic record;
    try {
        record = Replay::readRecord(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const rt::Failure&) {
        return 0;
    }
    auto rep = rt::make<Replay>("na");
    rep->replay = record;
    rep->isCurrent();
    Replay::hitWindowOf(record);
    ResultsScreen::summarize(record);
    ReplayPlayback playback(record);
    if (auto notes = record.field("songNotes").arr()) {
        for (auto& stored : *notes) {
            const ReplayNote note = ReplayNote::fromDynamic(stored);
            playback.take(note.strumTime, note.lane, note.holdPiece());
            // A record a play can be shown from reads the same once written again.
            if (!note.playable) continue;
            const ReplayNote again = ReplayNote::fromDynamic(note.toDynamic());
            if (!again.playable || again.strumTime != note.strumTime || again.lane != note.lane || again.holdPiece() != note.holdPiece() ||
                !(again.offset == note.offset || (std::isnan(again.offset) && std::isnan(note.offset))))
                std::abort();
        }
    }
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    return {
        R"({"timestamp":"2021-06-29 21:53:20","noteSpeed":1.5,"replayGameVer":"1.2","songNotes":[[1000,0,2,-12.5],[1041.1522633744856,-1,2,3],[3000,0,1,166]],"sf":10,"ana":{"anaArray":[{"hitTime":988,"nearestNote":[1000,2,0],"hit":true,"hitJudge":"sick","key":2}]},"isDownscroll":false,"songDiff":2,"songName":"Tutorial","songJudgements":["sick","good","miss"]})",
        R"({"songNotes":[[1,2],"x",[null,null,null,null]],"songJudgements":[1,null],"sf":1e308})",
        R"({"sf":-2147483649,"songNotes":[[1e400,0,3,1]]})",
        "",
        "{}",
        "[]",
        "null",
    };
}

std::vector<std::string> dictionary() {
    return {"\"songNotes\"",
            "\"songJudgements\"",
            "\"sf\"",
            "\"ana\"",
            "\"anaArray\"",
            "\"hitTime\"",
            "\"key\"",
            "\"hit\"",
            "\"replayGameVer\"",
            "\"1.2\"",
            "\"miss\"",
            "\"sick\"",
            "-1",
            "0",
            "166",
            "1e400",
            "-0",
            "[",
            "]",
            "{",
            "}",
            ",",
            ":",
            "null"};
}

}  // namespace fuzz
