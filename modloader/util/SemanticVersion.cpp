/*
 * Parses version text of the form major.minor.patch, with an optional pre-release part and "*"
 * wildcards, and ranks the results. fromString checks the text piece by piece and fails on the
 * first broken rule, so a returned version has all its numbers set, with -1 for a wildcard.
 * checkCompatibility grades another version against this one, and compare orders two of them,
 * falling back on the pre-release identifiers when the numbers are equal. Both depend on
 * fromString having spread wildcards downwards and refused leading zeroes.
 */
#include "modloader/util/SemanticVersion.h"

#include <algorithm>
#include <optional>

#include "modloader/util/Util.h"

namespace modlayer::util {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a version piece's leading digits; none when it begins with no digit or does
// not fit 32 bits.
std::optional<rt::Int> leadingNumber(const std::string& piece) {
    // -1 cannot come from digits, so it is free to mark a wildcard.
    if (piece == "*") return -1;
    if (piece.empty() || !isDigit(piece[0])) return std::nullopt;
    long long value = 0;
    for (char c : piece) {
        if (!isDigit(c)) break;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the 64-bit value never grows past about ten times the limit
        // and cannot overflow however long the piece is.
        if (value > 2147483647LL) return std::nullopt;
    }
    return static_cast<rt::Int>(value);
}

bool isNumericIdentifier(const std::string& id) { return !id.empty() && std::all_of(id.begin(), id.end(), isDigit); }

// Pre-release identifiers by the usual precedence: numbers by value, below any other text;
// other texts by character codes. -1 when a is the later one.
int compareIdentifiers(const std::string& a, const std::string& b) {
    bool numericA = isNumericIdentifier(a), numericB = isNumericIdentifier(b);
    if (numericA && numericB) {
        // No leading zeroes are allowed, so the longer number is the larger.
        if (a.size() != b.size()) return a.size() > b.size() ? -1 : 1;
        int order = a.compare(b);
        return order == 0 ? 0 : order > 0 ? -1 : 1;
    }
    if (numericA != numericB) return numericA ? 1 : -1;
    int order = a.compare(b);
    return order == 0 ? 0 : order > 0 ? -1 : 1;
}

}  // namespace

rt::Ref<SemanticVersion> SemanticVersion::fromString(const std::string& input) {
    auto version = rt::make<SemanticVersion>();
    version->original = input;
    if (input.empty()) rt::fail("SemanticVersion: string is empty!");

    std::string text = input;
    // Cut before the search for '-', so that a dash in the part after '+', as in "1.0.0+a-b", does
    // not start a pre-release.
    if (size_t plus = text.find('+'); plus != std::string::npos) text = text.substr(0, plus);
    std::string preText;
    if (text.find('-') != std::string::npos) {
        auto pieces = Util::uSplit(text, "-");
        text = pieces[0];
        preText = pieces[1];
    }
    // Reads text when called, so messages quote the version without its '+' and '-' parts.
    auto quoted = [&] { return ":\"" + text + "\""; };

    auto pieces = Util::uSplit(text, ".");
    if (pieces.size() < 3) rt::fail("SemanticVersion: needs major, minor, and patch versions! " + quoted());
    static const char* const names[] = {"major", "minor", "patch"};
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        // A lone "0" passes, while "01" and "00" fail.
        if (piece.size() >= 2 && piece[0] == '0') rt::fail("SemanticVersion: no leading zeroes allowed! " + quoted());
        for (char c : piece)
            if (c != '*' && !isDigit(c))
                rt::fail(std::string("SemanticVersion: couldn't parse ") + (i < 3 ? names[i] : "") + " version! " + quoted());
    }
    std::optional<rt::Int> values[3];
    for (size_t i = 0; i < 3; ++i) values[i] = leadingNumber(pieces[i]);
    // Catches what the character checks let through: an empty piece, as in "1..2", and a number
    // too large for 32 bits.
    for (size_t i = 0; i < 3; ++i)
        if (!values[i]) rt::fail(std::string("SemanticVersion: couldn't parse ") + names[i] + " version! " + quoted());

    rt::Int major = *values[0], minor = *values[1], patch = *values[2];
    // A wildcard makes everything below it a wildcard too: "1.*.3" becomes 1, -1, -1. The
    // comparisons can then stop at the first -1 without missing a fixed number further down.
    if (major == -1)
        minor = patch = -1;
    else if (minor == -1)
        patch = -1;
    version->major = major;
    version->minor = minor;
    version->patch = patch;

    bool wildcard = major == -1 || minor == -1 || patch == -1;
    // With a wildcard present the pre-release text is dropped unchecked, leaving preRelease empty.
    if (!wildcard && !preText.empty()) {
        // "0.9.0-beta" and "1.0.0-beta" pass; "1.0.1-beta" and "2.0.0-beta" fail.
        if (major > 1 || (major == 1 && (minor > 0 || patch > 0)))
            rt::fail("SemanticVersion: pre-release version not allowed post 1.0.0! " + quoted());
        for (auto& id : Util::uSplit(preText, ".")) {
            // compareIdentifiers ranks numbers by their length first, which holds only while
            // leading zeroes are refused here.
            if (!id.empty() && isDigit(id[0]) && id.size() > 1 && id[0] == '0')
                rt::fail("SemanticVersion: no leading zeroes allowed! " + quoted());
            version->preRelease.push_back(id);
        }
    }
    // Rebuilt from the parsed numbers, so a wildcard shows as -1: "1.*.3" gives "1.-1.-1".
    version->effective = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    if (!version->preRelease.empty()) version->effective += "-" + Util::uJoin(version->preRelease, ".");
    return version;
}

// Grades other from 0, no match, to 3, full match, treating this version as the one asked for. For
// 1.2.3, 2.0.0 gives 0, 1.1.9 gives 1, 1.2.2 gives 2, and both 1.2.5 and 1.3.0 give 3. A wildcard
// on either side skips its test, and a null other gives 0. Pre-release identifiers play no part.
rt::Int SemanticVersion::checkCompatibility(const rt::Ref<SemanticVersion>& other) {
    if (!other) return 0;
    auto known = [](rt::Int a, rt::Int b) { return a != -1 && b != -1; };
    if (known(major, other->major) && major != other->major) return 0;
    if (known(minor, other->minor)) {
        if (other->minor < minor) return 1;
        if (other->minor > minor) return 3;
    }
    return other->patch >= patch || !known(patch, other->patch) ? 3 : 2;
}

rt::Int SemanticVersion::compare(const rt::Ref<SemanticVersion>& other) {
    if (!other) return 0;
    for (auto [mine, theirs] : {std::pair{major, other->major}, std::pair{minor, other->minor}, std::pair{patch, other->patch}}) {
        if (mine == -1 || theirs == -1) return 0;
        if (mine != theirs) return mine > theirs ? -1 : 1;
    }
    // A release is later than its pre-releases; among pre-releases, the first differing
    // identifier decides, and with every shared one equal the longer list is the later.
    if (preRelease.empty() || other->preRelease.empty()) {
        if (preRelease.empty() == other->preRelease.empty()) return 0;
        return preRelease.empty() ? -1 : 1;
    }
    size_t shared = std::min(preRelease.size(), other->preRelease.size());
    for (size_t i = 0; i < shared; ++i)
        if (int order = compareIdentifiers(preRelease[i], other->preRelease[i])) return order;
    // "0.1.0-alpha" against "0.1.0-alpha.1" shares one equal identifier, so the lengths 1 and 2
    // decide: the result is 1 and the second is later.
    if (preRelease.size() == other->preRelease.size()) return 0;
    return preRelease.size() > other->preRelease.size() ? -1 : 1;
}

}  // namespace modlayer::util

RT_REGISTER(modlayer::util::SemanticVersion, "modlayer.util.SemanticVersion", rt::Object) {
    RT_FIELD(c, original);
    RT_FIELD(c, effective);
    RT_FIELD(c, major);
    RT_FIELD(c, minor);
    RT_FIELD(c, patch);
    RT_FIELD(c, preRelease);
    RT_STATIC_METHOD(c, fromString);
    RT_METHOD(c, checkCompatibility);
    RT_METHOD(c, compare);
    RT_METHOD(c, isEqualTo);
    RT_METHOD(c, isNewerThan);
    RT_METHOD(c, toString);
}
