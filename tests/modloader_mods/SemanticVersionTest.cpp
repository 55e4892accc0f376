/*
 * Pins down how version text is parsed, matched and ordered. One table covers good and bad input
 * alike, because readVersion turns either a parsed version or the failure's message into a single
 * string. The other tests build versions with v() and hand them in pairs to checkCompatibility and
 * compare. Wildcards run through all of it: they are stored as -1 and match whatever they meet.
 */
#include <gtest/gtest.h>

#include "modloader/util/SemanticVersion.h"
#include "tests/support/Failures.h"

using modlayer::util::SemanticVersion;
using testsupport::failureOf;

namespace {

// "major.minor.patch" with the pre-release identifiers after "-", or the failure's message.
std::string readVersion(const std::string& text) {
    // Filled inside the lambda and returned only if nothing failed. The layout is the three
    // numbers, the pre-release parts in brackets, the effective text, and the original text in
    // angle brackets.
    std::string result;
    std::string failure = failureOf([&] {
        auto v = SemanticVersion::fromString(text);
        result = std::to_string(v->major) + " " + std::to_string(v->minor) + " " + std::to_string(v->patch) + " [";
        for (size_t i = 0; i < v->preRelease.size(); ++i) result += (i ? "," : "") + v->preRelease[i];
        result += "] " + v->effective + " <" + v->original + ">";
    });
    return failure == testsupport::noFailure ? result : failure;
}

rt::Ref<SemanticVersion> v(const std::string& text) { return SemanticVersion::fromString(text); }

}  // namespace

TEST(SemanticVersion, ParsesOrSaysWhy) {
    struct Case {
        const char *text, *expected;
    };
    for (auto c : {
             Case{"1.2.3", "1 2 3 [] 1.2.3 <1.2.3>"},
             Case{"1.2.3.4", "1 2 3 [] 1.2.3 <1.2.3.4>"},
             Case{"1.2", "SemanticVersion: needs major, minor, and patch versions! :\"1.2\""},
             Case{"1.02.3", "SemanticVersion: no leading zeroes allowed! :\"1.02.3\""},
             Case{"1.0.3", "1 0 3 [] 1.0.3 <1.0.3>"},
             Case{"1.x.3", "SemanticVersion: couldn't parse minor version! :\"1.x.3\""},
             Case{"1.2.3.x", "SemanticVersion: couldn't parse  version! :\"1.2.3.x\""},
             Case{"1..3", "SemanticVersion: couldn't parse minor version! :\"1..3\""},
             Case{"*.5.5", "-1 -1 -1 [] -1.-1.-1 <*.5.5>"},
             Case{"1.*.7", "1 -1 -1 [] 1.-1.-1 <1.*.7>"},
             Case{"1.2.*", "1 2 -1 [] 1.2.-1 <1.2.*>"},
             Case{"*.*.*", "-1 -1 -1 [] -1.-1.-1 <*.*.*>"},
             Case{"1.2.*-beta", "1 2 -1 [] 1.2.-1 <1.2.*-beta>"},
             Case{"0.3.0-beta.2", "0 3 0 [beta,2] 0.3.0-beta.2 <0.3.0-beta.2>"},
             Case{"1.0.0-rc", "1 0 0 [rc] 1.0.0-rc <1.0.0-rc>"},
             Case{"1.0.1-rc", "SemanticVersion: pre-release version not allowed post 1.0.0! :\"1.0.1\""},
             Case{"2.0.0-rc", "SemanticVersion: pre-release version not allowed post 1.0.0! :\"2.0.0\""},
             Case{"0.1.0-alpha.0", "0 1 0 [alpha,0] 0.1.0-alpha.0 <0.1.0-alpha.0>"},
             Case{"0.1.0-alpha.01", "SemanticVersion: no leading zeroes allowed! :\"0.1.0\""},
             Case{"1.0.0+build.5", "1 0 0 [] 1.0.0 <1.0.0+build.5>"},
             Case{"+5", "SemanticVersion: needs major, minor, and patch versions! :\"\""},
             Case{"1.0.0-a-b", "1 0 0 [a] 1.0.0-a <1.0.0-a-b>"},
             Case{"", "SemanticVersion: string is empty!"},
             Case{"99999999999.0.0", "SemanticVersion: couldn't parse major version! :\"99999999999.0.0\""},
         })
        EXPECT_EQ(readVersion(c.text), c.expected) << c.text;
}

TEST(SemanticVersion, CompatibilityOfACandidateWithAPattern) {
    struct Case {
        const char *pattern, *candidate;
        int expected;
    };
    // The pattern is the receiver, the candidate the argument. 0 means another major, 1 an older
    // minor (1.1.9 for 1.2.0), 2 the same minor with an older patch (1.2.4 for 1.2.5), and 3
    // compatible. Swapping the two changes the result.
    for (auto c : {Case{"1.2.0", "1.1.9", 1}, Case{"2.0.0", "1.9.9", 0}, Case{"*.*.*", "7.3.1", 3}, Case{"1.2.0", "1.3.0", 3},
                   Case{"1.2.0", "1.2.7", 3}, Case{"1.2.5", "1.2.4", 2}, Case{"1.*.*", "1.9.0", 3}, Case{"1.2.0", "*.*.*", 3},
                   // A higher minor is compatible whatever its patch.
                   Case{"1.2.5", "1.3.0", 3}})
        EXPECT_EQ(v(c.pattern)->checkCompatibility(v(c.candidate)), c.expected) << c.pattern << " vs " << c.candidate;
}

TEST(SemanticVersion, OrderFollowsTheUsualPrecedence) {
    // Each version is later than every one before it.
    const char* ascending[] = {
        "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1", "1.0.0", "1.0.1",
        "1.2.0",       "2.0.0"};
    for (size_t i = 0; i < std::size(ascending); ++i)
        for (size_t j = 0; j < std::size(ascending); ++j) {
            // The sign is the reverse of the usual comparison: -1 means that the receiver is the
            // later version. With i at "1.0.0" and j at "1.0.0-rc.1" the result is -1. Numeric
            // identifiers compare as numbers, so beta.2 comes before beta.11.
            int expected = i == j ? 0 : i > j ? -1 : 1;
            EXPECT_EQ(v(ascending[i])->compare(v(ascending[j])), expected) << ascending[i] << " vs " << ascending[j];
        }
    // Wildcard parts count as equal, so 0 does not mean that both texts are the same.
    EXPECT_EQ(v("1.2.0")->compare(v("1.*.*")), 0);
    EXPECT_TRUE(v("1.2.0")->isEqualTo(v("1.*.*")));
    EXPECT_TRUE(v("1.0.0")->isNewerThan(v("1.0.0-alpha")));
    EXPECT_FALSE(v("0.9.0")->isNewerThan(v("1.0.0")));
}
