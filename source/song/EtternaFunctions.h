#pragma once
// The accuracy curve of one hit (points from 1 down to -5.5 by distance) with its error-function
// approximation, and counters over the current chart.
#include "runtime/Object.h"
#include "runtime/Reflect.h"

class EtternaFunctions : public rt::Object {
    RT_CLASS(EtternaFunctions)
public:
    // Coefficients of the rational approximation of the error function (maximum error 1.5e-7).
    static inline double a1 = 0.254829592;
    static inline double a2 = -0.284496736;
    static inline double a3 = 1.421413741;
    static inline double a4 = -1.453152027;
    static inline double a5 = 1.061405429;
    static inline double p = 0.3275911;

    static double erf(double x);
    // The points of a hit `maxms` from its note, early or late alike; -5.5 when not a number.
    static double wife3(double maxms, double ts);
    // Over PlaySession::SONG: the plain notes (no sustain), the held notes, and 350 per plain note.
    static rt::Int getNotes();
    static rt::Int getHolds();
    static rt::Int getMapMaxScore();
};
