#pragma once
// A version text of the mod loader: major.minor.patch, each possibly the wildcard "*" (held as
// -1), with an optional pre-release part allowed only up to 1.0.0. Compatibility of a version
// with a pattern decides the loader's conflict reports; `compare` orders versions.
#include <string>
#include <vector>

#include "runtime/Reflect.h"

namespace modlayer::util {

class SemanticVersion : public rt::Object {
    RT_CLASS(SemanticVersion)
public:
    std::string original;
    std::string effective;
    rt::Int major = 0;
    rt::Int minor = 0;
    rt::Int patch = 0;
    std::vector<std::string> preRelease;

    void construct() {}

    // Fails (rt::TextFailure) with the exact reason when the text is not a version.
    static rt::Ref<SemanticVersion> fromString(const std::string& input);

    // Called on the pattern with the candidate: 0 other major, 1 older minor, 2 older patch,
    // 3 compatible. A higher minor is compatible whatever its patch.
    rt::Int checkCompatibility(const rt::Ref<SemanticVersion>& other);
    // -1 when this version is newer, 1 when older, 0 when equal or a wildcard decides nothing.
    rt::Int compare(const rt::Ref<SemanticVersion>& other);
    bool isEqualTo(const rt::Ref<SemanticVersion>& other) { return compare(other) == 0; }
    bool isNewerThan(const rt::Ref<SemanticVersion>& other) { return compare(other) == -1; }
    std::string toString() override { return effective; }
};

}  // namespace modlayer::util
