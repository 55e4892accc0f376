#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/util/FlxColor.h"
#include "runtime/Reflect.h"

namespace zazovu::math {

// The engine's seeded generator (the Park-Miller multiplicative congruential generator with
// multiplier 48271 and modulus 2^31 - 1): the whole sequence is a function of the seed, so
// recording currentSeed and assigning it back later repeats the same results for the same calls.
// The by-name table (which reads lists of sounds) is in engine/MathByName.cpp.
class FlxRandom : public rt::Object {
    RT_CLASS(FlxRandom)
public:
    static constexpr double MULTIPLIER = 48271.0;
    static constexpr rt::Int MODULUS = 2147483647;
    // The weight slice of the last getObject call.
    inline static std::optional<std::vector<double>> _arrayFloatHelper;

    rt::Int initialSeed = 1;
    bool _hasFloatNormalSpare = false;
    double _floatNormalRand1 = 0;
    double _floatNormalRand2 = 0;
    double _twoPI = 3.141592653589793 * 2;
    double _floatNormalRho = 0;
    double internalSeed = 1;

    // Without a seed the generator starts from the process-wide random source.
    void construct(std::optional<rt::Int> seed = std::nullopt);

    double generate();
    // Exclusions that leave no value of the range fail with an error instead of drawing for ever.
    rt::Int int_(rt::Int min = 0, rt::Int max = MODULUS, const std::optional<std::vector<rt::Int>>& excludes = std::nullopt);
    double float_(double min = 0, double max = 1, const std::optional<std::vector<double>>& excludes = std::nullopt);
    bool bool_(double chance = 50);
    rt::Int sign(double chance = 50);
    rt::Int weightedPick(const std::vector<double>& weights);
    // An element picked by weight between the start and end indexes; T{} (null) for an empty list.
    template <class T>
    T getObject(const std::vector<T>& objects, std::optional<std::vector<double>> weights = std::nullopt, rt::Int startIndex = 0,
                std::optional<rt::Int> endIndex = std::nullopt);
    util::FlxColor color(std::optional<util::FlxColor> min = std::nullopt, std::optional<util::FlxColor> max = std::nullopt,
                         std::optional<rt::Int> alpha = std::nullopt, bool greyScale = false);
    double floatNormal(double mean = 0, double standardDeviation = 1);
    rt::Int resetInitialSeed();
    // Restarts the process-wide source that unseeded generators and resetInitialSeed draw from
    // (a run that must repeat itself, such as --fixed-step, starts it from a constant).
    static void seedProcessSource(std::uint64_t seed);

    rt::Int set_initialSeed(rt::Int value);
    rt::Int get_currentSeed() const { return rt::num::toInt(internalSeed); }
    rt::Int set_currentSeed(rt::Int value);

    static rt::Int rangeBound(rt::Int value);

private:
    double unit() { return generate() / MODULUS; }
    // Start and length of the weight slice; the slice goes to _arrayFloatHelper.
    rt::Int pickIndex(size_t count, std::optional<std::vector<double>>& weights, rt::Int startIndex, std::optional<rt::Int> endIndex);
};

template <class T>
T FlxRandom::getObject(const std::vector<T>& objects, std::optional<std::vector<double>> weights, rt::Int startIndex,
                       std::optional<rt::Int> endIndex) {
    if (objects.empty()) return T{};
    rt::Int index = pickIndex(objects.size(), weights, startIndex, endIndex);
    if (index < 0 || static_cast<size_t>(index) >= objects.size()) return T{};
    return objects[static_cast<size_t>(index)];
}

}  // namespace zazovu::math
