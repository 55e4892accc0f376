/*
 * Checks the matrix's turns and point transforms, and the helpers that test and set the parts of a
 * colour transform. Exact quarter and half turns are compared bit for bit, because they must bring
 * a matrix back without rounding. The turns change the matrix in place and return it, so calls
 * chain and later checks see the result of earlier ones. The colour helpers work on a transform
 * passed in and reject a null one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/math/FlxMatrix.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "runtime/Failure.h"

using zazovu::math::FlxMatrix;
using zazovu::util::FlxColorTransformUtil;

namespace {
// Takes the values in the order a, b, c, d, tx, ty. Comparing bytes tells -0.0 from 0.0, which
// EXPECT_EQ on doubles would let pass.
void expectBits(const FlxMatrix& m, const double (&v)[6]) {
    const double got[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::memcmp(&got[i], &v[i], sizeof(double)), 0) << "value " << i << ": " << got[i] << " vs " << v[i];
}
}  // namespace

TEST(FlxMatrix, QuarterTurnsUndoThemselvesBitForBit) {
    // Values such as 0.1 and 1/3 have no exact binary form, so a turn that computed with them
    // instead of swapping and negating could show in the last bits.
    auto m = rt::make<FlxMatrix>(0.1, -0.3, 1.0 / 3, 7.25, 10.7, -0.2);
    const double start[6] = {0.1, -0.3, 1.0 / 3, 7.25, 10.7, -0.2};
    m->rotateByPositive90().rotateByNegative90();
    expectBits(*m, start);
    m->rotateBy180().rotateBy180();
    expectBits(*m, start);
    m->rotateByNegative90().rotateByPositive90();
    expectBits(*m, start);
}

TEST(FlxMatrix, RotationsActAfterTheHeldTransform) {
    auto m = rt::make<FlxMatrix>(1, 0, 0, 1, 10, 0);
    m->rotateByPositive90();
    // The held offset (10, 0) is turned as well and becomes (0, 10); a turn put before the held
    // transform would leave it at (10, 0).
    EXPECT_EQ(m->tx, 0);
    EXPECT_EQ(m->ty, 10);
    EXPECT_EQ(m->a, 0);
    EXPECT_EQ(m->b, 1);
    EXPECT_EQ(m->c, -1);
    EXPECT_EQ(m->d, 0);

    auto same = rt::make<FlxMatrix>(2, 3, 4, 5, 6, 7);
    // The cosine comes first and the sine second, so (1, 0) is no turn and (0, 1) below is the
    // positive quarter turn.
    same->rotateWithTrig(1, 0);
    const double unchanged[6] = {2, 3, 4, 5, 6, 7};
    expectBits(*same, unchanged);

    auto turned = rt::make<FlxMatrix>();
    turned->rotateWithTrig(0, 1);
    EXPECT_EQ(turned->a, 0);
    EXPECT_EQ(turned->b, 1);
    EXPECT_EQ(turned->c, -1);
    EXPECT_EQ(turned->d, 0);

    // The same turn through rotateWithTrig and the exact form agree on a general matrix.
    auto general = rt::make<FlxMatrix>(1.5, -2, 0.25, 3, -4, 9);
    auto exact = rt::make<FlxMatrix>(1.5, -2, 0.25, 3, -4, 9);
    // Cosine 0 and sine -1 give a = 1.5·0 - (-2)·(-1) = -2, the old b, just as the exact form
    // does.
    general->rotateWithTrig(0, -1);
    exact->rotateByNegative90();
    EXPECT_TRUE(general->equals(exact));
    EXPECT_EQ(&exact->rotateBy180(), exact.get());
}

TEST(FlxMatrix, TransformsSingleCoordinates) {
    auto m = rt::make<FlxMatrix>(2, 3, 4, 5, 6, 7);
    EXPECT_EQ(m->transformX(0, 0), 6);
    EXPECT_EQ(m->transformY(0, 0), 7);
    // x uses a, c and tx: 2·1 + 4·2 + 6 = 16. Mixing up b and c would give 14, which is why the
    // six values all differ.
    EXPECT_EQ(m->transformX(1, 2), 2 + 8 + 6);
    EXPECT_EQ(m->transformY(1, 2), 3 + 10 + 7);
}

TEST(FlxMatrix, ReachableByName) {
    auto m = rt::make<FlxMatrix>(1, 0, 0, 1, 10, 0);
    auto back = m->getFieldByName("rotateByPositive90")({});
    EXPECT_EQ(back.object().get(), m.get());
    EXPECT_EQ(m->ty, 10);
    EXPECT_EQ(m->getFieldByName("transformX")({rt::Dynamic(1), rt::Dynamic(0)}).asFloat(), m->transformX(1, 0));
}

TEST(FlxColorTransformUtil, ChannelTests) {
    using CT = platform::geom::ColorTransform;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double rm, gm, bm, am, ro, go, bo, ao;
        bool rgbMul, rgbaMul, rgbOff, rgbaOff;
    };
    // Each row holds four multipliers, four offsets and the four expected answers. Alpha counts
    // only in the RGBA tests, so a changed colour channel sets both flags and a changed alpha just
    // one. NaN differs from every number, so it counts as changed, where a check for a distance
    // above some tolerance would miss it.
    for (auto c : {Case{"fresh", 1, 1, 1, 1, 0, 0, 0, 0, false, false, false, false},
                   Case{"alpha offset only", 1, 1, 1, 1, 0, 0, 0, 5, false, false, false, true},
                   Case{"alpha multiplier only", 1, 1, 1, 0.5, 0, 0, 0, 0, false, true, false, false},
                   Case{"red multiplier", 0.5, 1, 1, 1, 0, 0, 0, 0, true, true, false, false},
                   Case{"blue offset", 1, 1, 1, 1, 0, 0, -3, 0, false, false, true, true},
                   Case{"NaN green counts as changed", 1, nan, 1, 1, 0, nan, 0, 0, true, true, true, true}}) {
        auto t = rt::make<CT>(c.rm, c.gm, c.bm, c.am, c.ro, c.go, c.bo, c.ao);
        EXPECT_EQ(FlxColorTransformUtil::hasRGBMultipliers(t), c.rgbMul) << c.name;
        EXPECT_EQ(FlxColorTransformUtil::hasRGBAMultipliers(t), c.rgbaMul) << c.name;
        EXPECT_EQ(FlxColorTransformUtil::hasRGBOffsets(t), c.rgbOff) << c.name;
        EXPECT_EQ(FlxColorTransformUtil::hasRGBAOffsets(t), c.rgbaOff) << c.name;
    }
}

TEST(FlxColorTransformUtil, SettersChangeTheGivenTransform) {
    auto t = rt::make<platform::geom::ColorTransform>();
    EXPECT_EQ(FlxColorTransformUtil::setMultipliers(t, 0.1, 0.2, 0.3, 0.4), t);
    EXPECT_EQ(t->redMultiplier, 0.1);
    EXPECT_EQ(t->alphaMultiplier, 0.4);
    EXPECT_EQ(FlxColorTransformUtil::setOffsets(t, 0, 0, 0, 5), t);
    EXPECT_FALSE(FlxColorTransformUtil::hasRGBOffsets(t));
    EXPECT_TRUE(FlxColorTransformUtil::hasRGBAOffsets(t));
    EXPECT_EQ(t->alphaOffset, 5.0);
    // Setters and tests alike report a null transform as rt::Failure, so callers can catch it.
    EXPECT_THROW(FlxColorTransformUtil::setOffsets(nullptr, 1, 2, 3, 4), rt::Failure);
    EXPECT_THROW(FlxColorTransformUtil::hasRGBOffsets(rt::Ref<platform::geom::ColorTransform>()), rt::Failure);
}
