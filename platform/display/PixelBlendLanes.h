#pragma once
// The vector loops of PixelBlendRows, written once for any register width. Included by one
// source file per instruction set, inside an anonymous namespace, after that file has defined:
//   PIXEL_LANES        the attributes of every function: inlined, with the instruction set
//                      where it is beyond the baseline
//   Lanes, Floats      the integer and float register types; kPixels pixels fill one register
//   bitsOf, kAllBits   the byte mask of a register, and that mask with every byte set
//   the lane operations used below (load, store, add16, ...), one line each.
// A register of packed pixels is unpacked into two of 16-bit lanes, one channel a lane (blue,
// green, red, alpha); every product of two channels fits a lane, since 255 × 255 < 65536.
// Unpacking, packing and shuffles work within each 128-bit half, the same way both ways, so
// the pixels come back where they were.

PIXEL_LANES bool allSet(Lanes mask) { return bitsOf(mask) == kAllBits; }

PIXEL_LANES Lanes choose(Lanes mask, Lanes ifSet, Lanes ifClear) { return or_(and_(mask, ifSet), andNot(mask, ifClear)); }

// Rounded v / 255 in each lane for v up to 65025: (v + 128) × 257 / 65536, the same value as
// div255's (v + 128 + ((v + 128) >> 8)) >> 8.
PIXEL_LANES Lanes div255Lanes(Lanes v) { return mulHigh16(add16(v, splat16(128)), splat16(257)); }

// Each pixel's alpha copied into its four lanes.
PIXEL_LANES Lanes spreadAlpha(Lanes wide) { return shuffleHigh16(shuffleLow16(wide)); }

// Exact quotient of lanes holding a numerator of at most 65535 by a divisor of 1..255: the
// float quotient, below 257, lies well within half a float step of the true one, which is
// either whole or at least 1/255 from the next whole number, so truncating it floors exactly.
PIXEL_LANES Lanes divideLanes(Lanes numerator, Lanes divisor) {
    Lanes z = zero();
    Floats low = divide(toFloats(unpackLow16(numerator, z)), toFloats(unpackLow16(divisor, z)));
    Floats high = divide(toFloats(unpackHigh16(numerator, z)), toFloats(unpackHigh16(divisor, z)));
    return packSigned32(truncate(low), truncate(high));  // past 32767 only where 255 follows anyway
}

// overOpaque of unpacked pixels.
PIXEL_LANES Lanes overOpaqueWide(Lanes s, Lanes d) {
    Lanes sa = spreadAlpha(s);
    return div255Lanes(add16(mulLow16(s, sa), mulLow16(d, sub16(splat16(255), sa))));
}

// The general case of over for unpacked pixels. Where the scalar code takes a shortcut (source
// or target opaque, target clear) this sum gives the same value; only a clear source differs,
// and the caller keeps the target there.
PIXEL_LANES Lanes overWide(Lanes s, Lanes d) {
    Lanes sa = spreadAlpha(s), da = spreadAlpha(d);
    Lanes keep = div255Lanes(mulLow16(da, sub16(splat16(255), sa)));
    Lanes oa = add16(sa, keep);
    Lanes sum = add16(add16(mulLow16(s, sa), mulLow16(d, keep)), halve16(oa));
    return choose(alphaLanes(), oa, divideLanes(sum, max16(oa, splat16(1))));
}

PIXEL_LANES Lanes premultiplyWide(Lanes p) { return choose(alphaLanes(), p, div255Lanes(mulLow16(p, spreadAlpha(p)))); }

PIXEL_LANES Lanes unpremultiplyWide(Lanes p) {
    Lanes a = spreadAlpha(p);
    Lanes scaled = add16(mulLow16(p, splat16(255)), halve16(a));
    return choose(alphaLanes(), p, divideLanes(scaled, max16(a, splat16(1))));
}

PIXEL_LANES bool lanesOverRow(const uint32_t* source, uint32_t* target, size_t count, bool opaqueTarget) {
    const Lanes z = zero(), alpha = splat32(0xFF000000u);
    bool seen = false;
    size_t i = 0;
    for (; i + kPixels <= count; i += kPixels) {
        Lanes s = load(source + i);
        Lanes sa = and_(s, alpha);
        Lanes clear = equal32(sa, z);
        int clearBits = bitsOf(clear);
        if (clearBits == kAllBits) continue;
        seen = true;
        if (allSet(equal32(sa, alpha))) {
            store(target + i, s);
            continue;
        }
        Lanes d = load(target + i);
        Lanes mixed;
        if (opaqueTarget || allSet(equal32(and_(d, alpha), alpha)))
            mixed = or_(
                packUnsigned16(overOpaqueWide(unpackLow8(s, z), unpackLow8(d, z)), overOpaqueWide(unpackHigh8(s, z), unpackHigh8(d, z))),
                alpha);
        else
            mixed = packUnsigned16(overWide(unpackLow8(s, z), unpackLow8(d, z)), overWide(unpackHigh8(s, z), unpackHigh8(d, z)));
        store(target + i, clearBits ? choose(clear, d, mixed) : mixed);
    }
    return overRowScalar(source + i, target + i, count - i, opaqueTarget) || seen;
}

PIXEL_LANES void lanesPremultiplyRow(uint32_t* pixels, size_t count) {
    const Lanes z = zero(), alpha = splat32(0xFF000000u);
    size_t i = 0;
    for (; i + kPixels <= count; i += kPixels) {
        Lanes p = load(pixels + i);
        if (allSet(equal32(and_(p, alpha), alpha))) continue;
        store(pixels + i, packUnsigned16(premultiplyWide(unpackLow8(p, z)), premultiplyWide(unpackHigh8(p, z))));
    }
    premultiplyRowScalar(pixels + i, count - i);
}

PIXEL_LANES void lanesUnpremultiplyRow(uint32_t* pixels, size_t count) {
    const Lanes z = zero(), alpha = splat32(0xFF000000u);
    size_t i = 0;
    for (; i + kPixels <= count; i += kPixels) {
        Lanes p = load(pixels + i);
        Lanes a = and_(p, alpha);
        Lanes keep = or_(equal32(a, z), equal32(a, alpha));
        if (allSet(keep)) continue;
        store(pixels + i, choose(keep, p, packUnsigned16(unpremultiplyWide(unpackLow8(p, z)), unpremultiplyWide(unpackHigh8(p, z)))));
    }
    unpremultiplyRowScalar(pixels + i, count - i);
}
