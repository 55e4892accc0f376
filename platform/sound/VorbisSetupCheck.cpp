/*
 * Walks the code books at the start of a setup packet bit by bit with libogg's reader and answers
 * with the first problem found as text, or an empty string. For each book it reads the size, adds
 * up the code word lengths, then steps over the table of lookup values. Books lie back to back
 * with no index, so every field must be consumed at its exact width or the next book is read from
 * the wrong bit. Nothing is kept between calls.
 */
#include "platform/sound/VorbisSetupCheck.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::sound {

namespace {

// Counts the binary digits of a value: 0 gives 0, 5 gives 3, 8 gives 4. It serves both the size
// bound and the width of the run lengths below.
int bitsFor(std::uint64_t value) {
    int bits = 0;
    for (; value > 0; value >>= 1) ++bits;
    return bits;
}

// The greatest r with r^dimensions <= entries: the values a lattice book holds in each place.
std::uint64_t latticeValues(std::uint64_t entries, std::uint64_t dimensions) {
    // The search below never goes under 1, so an empty book needs its own answer. Dimensions must
    // not be 0, or the upward search would never end; the caller has refused that already.
    if (entries == 0) return 0;
    auto fits = [&](std::uint64_t base) {
        std::uint64_t product = 1;
        for (std::uint64_t i = 0; i < dimensions; ++i) {
            product *= base;
            if (product > entries) return false;
        }
        return true;
    };
    // A guess in floating point, made exact in integers.
    std::uint64_t r = std::max<std::uint64_t>(1, std::uint64_t(std::pow(double(entries), 1.0 / double(dimensions))));
    while (r > 1 && !fits(r)) --r;
    while (fits(r + 1)) ++r;
    // For 81 entries and 4 dimensions the power may come out just under 3 and be cut to 2; 3^4 =
    // 81 still fits and 4^4 = 256 does not, so the answer is 3.
    return r;
}

}  // namespace

std::string vorbisSetupProblem(const std::uint8_t* packet, std::size_t size) {
    if (!packet || size < 7 || packet[0] != 5 || std::memcmp(packet + 1, "vorbis", 6) != 0) return "not a Vorbis setup header";
    // Keeps the size within the int that the reader takes.
    if (size > std::size_t(1) << 30) return "the Vorbis setup header is too large";
    oggpack_buffer bits;
    oggpack_readinit(&bits, const_cast<unsigned char*>(packet + 7), int(size - 7));
    const std::string cut = "the Vorbis setup header is cut short";
    // The stored number is one less than the count of books, hence the `<=` in the loop: 0 means
    // one book. A read past the end gives -1.
    long count = oggpack_read(&bits, 8);
    if (count < 0) return cut;
    for (long book = 0; book <= count; ++book) {
        const std::string name = "code book " + std::to_string(book);
        if (oggpack_read(&bits, 24) != 0x564342) return name + " of the Vorbis setup header is broken";
        long dimensions = oggpack_read(&bits, 16), entries = oggpack_read(&bits, 24);
        // Once a read has run past the end, later ones fail too, so testing the last of the two
        // covers both.
        if (entries < 0) return cut;
        if (dimensions == 0) return name + " of the Vorbis setup header has no dimensions";
        // The library refuses larger books itself; keeping to its bound keeps the sums below exact.
        if (bitsFor(std::uint64_t(dimensions)) + bitsFor(std::uint64_t(entries)) > 24)
            return name + " of the Vorbis setup header is too large";
        // The code word lengths, summed as in a prefix code's inequality, in units of 2^-32.
        std::uint64_t sum = 0, used = 0;
        // A word of length 1 takes half of the code space and adds 2^31; one of length 32 adds 1.
        // Lengths 1, 2 and 2 give 2^31 + 2^30 + 2^30 = 2^32, a full tree. Lengths must lie in 1 to
        // 32 for the shift to hold.
        auto add = [&](long length, std::uint64_t times) {
            sum += times << (32 - length);
            used += times;
        };
        long ordered = oggpack_read(&bits, 1);
        if (ordered < 0) return cut;
        if (ordered == 0) {
            long sparse = oggpack_read(&bits, 1);
            if (sparse < 0) return cut;
            for (long entry = 0; entry < entries; ++entry) {
                if (sparse) {
                    long present = oggpack_read(&bits, 1);
                    if (present < 0) return cut;
                    // An absent entry has no length in the stream and does not count as used.
                    if (!present) continue;
                }
                long length = oggpack_read(&bits, 5);
                if (length < 0) return cut;
                // Five bits hold 0 to 31, standing for lengths 1 to 32.
                add(length + 1, 1);
            }
        } else {
            long length = oggpack_read(&bits, 5);
            if (length < 0) return cut;
            ++length;
            for (long entry = 0; entry < entries; ++length) {
                // Ordered books store how many entries share each length, with the length growing
                // by one per run. The field is just wide enough for the entries left: 4 bits for
                // 8, then 3 bits for 5 after a run of 3. A run of 0 is valid, and the bound on the
                // length ends a row of them.
                long run = oggpack_read(&bits, bitsFor(std::uint64_t(entries - entry)));
                if (run < 0) return cut;
                if (length > 32 || run > entries - entry) return name + " of the Vorbis setup header is broken";
                add(length, std::uint64_t(run));
                entry += run;
            }
        }
        // One word alone needs no tree; two or more must fill it exactly, neither short of it nor past it.
        if (used > 1 && sum != std::uint64_t(1) << 32) return name + " of the Vorbis setup header is not a complete prefix code";
        long lookup = oggpack_read(&bits, 4);
        if (lookup < 0) return cut;
        if (lookup == 1 || lookup == 2) {
            long minimum = oggpack_read(&bits, 32), step = oggpack_read(&bits, 32);  // the lattice's
            long valueBits = oggpack_read(&bits, 4);
            if (minimum < 0 || step < 0 || valueBits < 0 || oggpack_read(&bits, 1) < 0) return cut;
            // Kind 1 shares one short list among all dimensions, kind 2 stores a value for each
            // entry in each dimension: 81 entries of 4 dimensions need 3 values or 324.
            std::uint64_t values = lookup == 1 ? latticeValues(std::uint64_t(entries), std::uint64_t(dimensions))
                                               : std::uint64_t(entries) * std::uint64_t(dimensions);
            std::uint64_t skip = values * std::uint64_t(valueBits + 1);
            std::uint64_t left = std::uint64_t(size - 7) * 8 - std::uint64_t(oggpack_bits(&bits));
            // Tested before moving on, since the advance returns no result that would show it had
            // passed the end.
            if (skip > left) return cut;
            for (; skip > 0;) {
                int step = int(std::min<std::uint64_t>(skip, 1 << 20));
                oggpack_adv(&bits, step);
                skip -= std::uint64_t(step);
            }
        } else if (lookup != 0) {
            return name + " of the Vorbis setup header is broken";
        }
    }
    return "";
}

}  // namespace platform::sound
