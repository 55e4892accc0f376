/*
 * Scores a single hit on a curve and counts the entries of the current chart. wife3 uses erf for
 * the falling part of its curve, while the counters share one walk over PlaySession::SONG and give
 * 0 when no song is set.
 */
#include "source/song/EtternaFunctions.h"

#include <cmath>

#include "platform/log/Trace.h"
#include "runtime/Json.h"
#include "runtime/Num.h"
#include "source/session/PlaySession.h"
#include "source/song/Song.h"

// The approximation is evaluated for the absolute value and the sign put back, since the error
// function is odd.
double EtternaFunctions::erf(double x) {
    double sign = x < 0 ? -1 : 1;
    double a = std::fabs(x);
    double t = 1.0 / (1.0 + p * a);
    double y = 1.0 - (((((a5 * t + a4) * t) + a3) * t + a2) * t + a1) * t * std::exp(-a * a);
    return sign * y;
}

// Full points up to ridic, then an error-function fall to 0 at zero, then a straight line down to
// miss_weight. With ts 1 the bounds are 5, 65 and 180 ms: 42.3 ms gives erf(1), about 0.84, and
// 122.5 ms gives -2.75. Both middle branches give 0 at zero, so the curve has no jump there.
double EtternaFunctions::wife3(double maxms, double ts) {
    double max_points = 1.0;
    double miss_weight = -5.5;
    double ridic = 5 * ts;
    double max_boo_weight = 180 * ts;
    double ts_pow = 0.75;
    double zero = 65 * std::pow(ts, ts_pow);
    double dev = 22.7 * std::pow(ts, ts_pow);
    // A late hit arrives as a negative distance; it is worth what an early one of the same size is.
    double distance = std::fabs(maxms);
    if (std::isnan(distance)) return miss_weight;
    if (distance <= ridic) return max_points;
    if (distance <= zero) return max_points * erf((zero - distance) / dev);
    if (distance <= max_boo_weight) return (distance - zero) * miss_weight / (max_boo_weight - zero);
    return miss_weight;
}

namespace {

// Counts the chart's entries whose sustain length (position 2) passes `test`.
template <class Test>
rt::Int countEntries(Test test, bool traced) {
    rt::Int count = 0;
    if (!PlaySession::SONG) return 0;
    for (const auto& section : PlaySession::SONG->notes) {
        if (!section) continue;
        // Tracing writes out each section and each of its entries, so a traced count costs far
        // more than a plain one.
        if (traced) platform::log::trace(rt::Json::stringify(section->toDynamic()));
        for (const SongNote& note : section->sectionNotes) {
            if (traced) platform::log::trace(rt::Json::stringify(note.toDynamic()));
            if (test(note)) count = rt::num::add(count, 1);
        }
    }
    return count;
}

}  // namespace

rt::Int EtternaFunctions::getNotes() {
    // An entry with fewer than three values carries no sustain length, so count is tested before
    // the length is.
    return countEntries([](const SongNote& note) { return note.count < 3 || note.sustainLength <= 0; }, false);
}

rt::Int EtternaFunctions::getHolds() {
    return countEntries([](const SongNote& note) { return note.count >= 3 && note.sustainLength > 0; }, true);
}

rt::Int EtternaFunctions::getMapMaxScore() { return rt::num::mul(getNotes(), 350); }

RT_REGISTER(EtternaFunctions, "EtternaFunctions", rt::Object) {
    RT_STATIC(c, a1);
    RT_STATIC(c, a2);
    RT_STATIC(c, a3);
    RT_STATIC(c, a4);
    RT_STATIC(c, a5);
    RT_STATIC(c, p);
    RT_STATIC_METHOD(c, erf);
    RT_STATIC_METHOD(c, wife3);
    RT_STATIC_METHOD(c, getNotes);
    RT_STATIC_METHOD(c, getHolds);
    RT_STATIC_METHOD(c, getMapMaxScore);
}
