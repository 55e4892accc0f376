/*
 * Produces repeatable random integers, floats, picks, colours and normal values from one number,
 * internalSeed. Nearly every result comes from generate, which advances that state by one step, so
 * the order and number of draws decide all later results. Calls that return without drawing, such
 * as int_ with equal bounds, leave the sequence where it was. A separate process-wide engine
 * serves only to choose starting seeds.
 */
#include "engine/math/FlxRandom.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "runtime/Failure.h"

namespace zazovu::math {

using util::FlxColor;

namespace {
// The process-wide uniform source in [0, 1) that unseeded generators start from.
std::mt19937_64& processSource() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}
double processRandom() { return std::uniform_real_distribution<double>(0.0, 1.0)(processSource()); }
}  // namespace

void FlxRandom::seedProcessSource(std::uint64_t seed) { processSource().seed(seed); }

// A seed of 0 still counts as given and is raised to 1 by rangeBound.
void FlxRandom::construct(std::optional<rt::Int> seed) {
    if (seed)
        set_initialSeed(*seed);
    else
        resetInitialSeed();
}

// The product stays below about 1.04e14, which a double holds exactly, so fmod loses nothing. From
// seed 1 the states are 48271, then 182605794.
double FlxRandom::generate() { return internalSeed = std::fmod(internalSeed * MULTIPLIER, static_cast<double>(MODULUS)); }

// Keeps seeds off 0 and MODULUS, from which generate would return 0 for ever. All seeds below 1
// give the same sequence as 1.
rt::Int FlxRandom::rangeBound(rt::Int value) { return value < 1 ? 1 : value > MODULUS - 1 ? MODULUS - 1 : value; }

rt::Int FlxRandom::set_initialSeed(rt::Int value) { return initialSeed = set_currentSeed(rangeBound(value)); }

rt::Int FlxRandom::set_currentSeed(rt::Int value) {
    internalSeed = rangeBound(value);
    return rt::num::toInt(internalSeed);
}

rt::Int FlxRandom::resetInitialSeed() {
    set_initialSeed(rangeBound(rt::num::toInt(processRandom() * MODULUS)));
    return initialSeed;
}

rt::Int FlxRandom::int_(rt::Int min, rt::Int max, const std::optional<std::vector<rt::Int>>& excludes) {
    if (min == 0 && max == MODULUS && !excludes) return rt::num::toInt(generate());
    if (min == max) return min;
    rt::Int lo = std::min(min, max), hi = std::max(min, max);
    // Computed as a double because the count of values in a wide range can exceed what rt::Int
    // holds. For 1 to 6 the span is 6, and a unit of 0.5 gives 4.
    double span = static_cast<double>(hi) - lo + 1;
    if (!excludes) return rt::num::toInt(std::floor(unit() * span + lo));
    // A list shorter than the span cannot cover it. A longer one may hold duplicates or values
    // outside the range: {1, 1, 2} over 1 to 3 still leaves 3.
    if (static_cast<double>(excludes->size()) >= span) {
        std::set<rt::Int> excluded;
        for (rt::Int v : *excludes)
            if (v >= lo && v <= hi) excluded.insert(v);
        if (static_cast<double>(excluded.size()) >= span)
            rt::fail("FlxRandom.int: every value from " + rt::num::format(lo) + " to " + rt::num::format(hi) + " is excluded");
    }
    rt::Int result;
    // Each rejected value costs a draw, so exclusions also change how far the sequence advances.
    do {
        result = rt::num::toInt(std::floor(unit() * span + lo));
    } while (std::find(excludes->begin(), excludes->end(), result) != excludes->end());
    return result;
}

double FlxRandom::float_(double min, double max, const std::optional<std::vector<double>>& excludes) {
    if (min == 0 && max == 1 && !excludes) return unit();
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    double span = max - min;
    if (!excludes) return unit() * span + min;
    auto excluded = [&](double v) { return std::find(excludes->begin(), excludes->end(), v) != excludes->end(); };
    // Only a range holding no more doubles than the list can be covered by it.
    bool covered = true;
    // The walk over neighbouring doubles stops at the first value not in the list, and after at
    // most one step more than the list's size, however wide the range is.
    size_t visited = 0;
    for (double v = min; covered && v <= max; v = std::nextafter(v, INFINITY)) {
        if (++visited > excludes->size() || !excluded(v)) covered = false;
    }
    if (covered) rt::fail("FlxRandom.float: every value from " + rt::num::format(min) + " to " + rt::num::format(max) + " is excluded");
    double result;
    do {
        result = unit() * span + min;
    } while (excluded(result));
    return result;
}

// The draw lies strictly between 0 and 100, so a chance of 0 is never true and 100 always is.
bool FlxRandom::bool_(double chance) { return chance > float_(0, 100); }

rt::Int FlxRandom::sign(double chance) { return bool_(chance) ? 1 : -1; }

// Walks the weights, taking each off r until one exceeds what remains. With {1, 3, 6} and r 3.5,
// the first leaves 2.5 and 3 exceeds that, giving index 1. An empty or all-zero list gives 0.
rt::Int FlxRandom::weightedPick(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    double r = float_(0, total);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > r) return static_cast<rt::Int>(i);
        r -= weights[i];
    }
    return 0;
}

rt::Int FlxRandom::pickIndex(size_t count, std::optional<std::vector<double>>& weights, rt::Int startIndex,
                             std::optional<rt::Int> endIndex) {
    if (!weights) weights = std::vector<double>(count, 1.0);
    auto last = static_cast<rt::Int>(count) - 1;
    rt::Int end = endIndex ? *endIndex : last;
    // Needs a count of at least 1, or the clamp bounds would cross; getObject returns early for an
    // empty list.
    rt::Int start = std::clamp(startIndex, 0, last);
    end = std::clamp(end, 0, last);
    if (end < start) std::swap(start, end);
    auto lastWeight = static_cast<rt::Int>(weights->size()) - 1;
    // Elements beyond the last weight cannot be picked. If start lies past it too, the slice is
    // empty and start itself is returned.
    if (end > lastWeight) end = lastWeight;
    std::vector<double> slice;
    for (rt::Int i = start; i <= end; ++i) slice.push_back((*weights)[static_cast<size_t>(i)]);
    _arrayFloatHelper = slice;
    return start + weightedPick(slice);
}

FlxColor FlxRandom::color(std::optional<FlxColor> min, std::optional<FlxColor> max, std::optional<rt::Int> alpha, bool greyScale) {
    rt::Int red, green, blue, alphaValue;
    if (!min && !max) {
        red = int_(0, 255);
        green = int_(0, 255);
        blue = int_(0, 255);
        alphaValue = alpha ? *alpha : int_(0, 255);
    } else {
        FlxColor low = min ? *min : FlxColor(0);
        FlxColor high = max ? *max : FlxColor(-1);  // every channel 255
        // Drawing into locals one by one fixes the channel order, which C++ would leave open among
        // call arguments.
        red = int_(low.get_red(), high.get_red());
        green = greyScale ? red : int_(low.get_green(), high.get_green());
        blue = greyScale ? red : int_(low.get_blue(), high.get_blue());
        alphaValue = alpha ? *alpha : int_(low.get_alpha(), high.get_alpha());
    }
    return FlxColor::fromRGB(red, green, blue, alphaValue);
}

// Box-Muller method: two uniform draws yield two normal values, the second kept for the next call.
// That call draws nothing and applies its own mean and deviation to the spare.
double FlxRandom::floatNormal(double mean, double standardDeviation) {
    if (_hasFloatNormalSpare) {
        _hasFloatNormalSpare = false;
        double scale = standardDeviation * _floatNormalRho;
        return mean + scale * _floatNormalRand2;
    }
    _hasFloatNormalSpare = true;
    double theta = _twoPI * unit();
    // unit() stays below 1 for a bounded seed, so the logarithm never receives 0.
    _floatNormalRho = std::sqrt(-2 * std::log(1 - unit()));
    double scale = standardDeviation * _floatNormalRho;
    _floatNormalRand1 = std::cos(theta);
    _floatNormalRand2 = std::sin(theta);
    return mean + scale * _floatNormalRand1;
}

}  // namespace zazovu::math
