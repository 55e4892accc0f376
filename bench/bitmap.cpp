// Software bitmap work against pixman doing the same pixels in the same run: a plain copy,
// a source-over copy and a turned, scaled draw of a 256×256 bitmap. Each runs five times,
// interleaved with the others in random order unless flags say otherwise; prints the ratio of
// each pair's medians.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

using namespace platform::display;
using namespace platform::geom;

namespace {

// The copied square lands at 100 and ends at 356, well inside the target. The turned, scaled
// square reaches 128 × 1.5 × (cos 30° + sin 30°) ≈ 262 pixels from the centre, so its corner tips
// fall just past the target's 256.
constexpr int kSide = 256;
constexpr int kTarget = 512;

// A source with opaque, half-transparent and clear areas.
std::vector<uint32_t> sourcePixels() {
    std::vector<uint32_t> p(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Diagonal bands of 32-pixel blocks: x = 40, y = 70 gives 1 + 2 = 3, remainder 0, so
            // opaque; x = 40, y = 0 gives 1, so half transparent.
            uint32_t a = (x / 32 + y / 32) % 3 == 0 ? 0xFF : (x / 32 + y / 32) % 3 == 1 ? 0x80 : 0x00;
            // Colour is stored straight, even under zero alpha. x and y must stay below 256, or
            // they would spill into the next channel.
            p[y * kSide + x] = (a << 24) | (x << 16) | (y << 8) | ((x ^ y) & 0xFF);
        }
    return p;
}

std::vector<uint32_t> premultiplied(std::vector<uint32_t> p) {
    for (auto& v : p) {
        uint32_t a = v >> 24;
        // Adding 127 rounds to nearest: a channel of 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100.
        auto pm = [&](int s) { return ((((v >> s) & 0xFF) * a) + 127) / 255; };
        v = (a << 24) | (pm(16) << 16) | (pm(8) << 8) | pm(0);
    }
    return p;
}

// Centres the bitmap on the origin first, so that it turns and grows about its own middle, which
// ends at (256, 256). Both sides of the draw benchmark start from this matrix.
rt::Ref<Matrix> turnAndScale() {
    auto m = rt::make<Matrix>();
    m->translate(-kSide / 2.0, -kSide / 2.0);
    m->rotate(M_PI / 6);
    m->scale(1.5, 1.5);
    m->translate(kTarget / 2.0, kTarget / 2.0);
    return m;
}

void BM_CopyPixels_Ours(benchmark::State& state) {
    auto src = BitmapData::fromPixels(kSide, kSide, sourcePixels());
    auto dst = rt::make<BitmapData>(kTarget, kTarget, true, 0xFF202020);
    auto rect = src->get_rect();
    auto at = rt::make<Point>(100, 100);
    bool merge = state.range(0) != 0;
    for (auto _ : state) {
        // The target is not reset between rounds, here or in the pixman run, so a merged copy
        // blends over the previous round's result.
        dst->copyPixels(src, rect, at, nullptr, nullptr, merge);
        benchmark::DoNotOptimize(dst->pixels());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_CopyPixels_Pixman(benchmark::State& state) {
    bool merge = state.range(0) != 0;
    // The over operator expects premultiplied colour, while the plain copy moves the bits as they
    // are. The target is opaque, where both forms are equal.
    std::vector<uint32_t> srcPixels = merge ? premultiplied(sourcePixels()) : sourcePixels();
    std::vector<uint32_t> dstPixels(kTarget * kTarget, 0xFF202020);
    // The image borrows the vector's memory, so the vector must outlive it. The stride is in
    // bytes, 1024 for a row of 256.
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, srcPixels.data(), kSide * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kTarget, kTarget, dstPixels.data(), kTarget * 4);
    for (auto _ : state) {
        pixman_image_composite32(merge ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 100, 100, kSide, kSide);
        benchmark::DoNotOptimize(dstPixels.data());
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_DrawTransformed_Ours(benchmark::State& state) {
    auto src = BitmapData::fromPixels(kSide, kSide, sourcePixels());
    auto dst = rt::make<BitmapData>(kTarget, kTarget, true, 0xFF202020);
    auto m = turnAndScale();
    bool smooth = state.range(0) != 0;
    for (auto _ : state) {
        dst->draw(src, m, nullptr, std::nullopt, nullptr, smooth);
        benchmark::DoNotOptimize(dst->pixels());
    }
    // Counts source pixels, as the pixman run does, not the larger area drawn. The printed ratios
    // use times and don't depend on it.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// pixman's own transformed source-over of the same pixels (premultiplied, as it needs).
void BM_DrawTransformed_Pixman(benchmark::State& state) {
    std::vector<uint32_t> srcPixels = premultiplied(sourcePixels());
    std::vector<uint32_t> dstPixels(kTarget * kTarget, 0xFF202020);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, srcPixels.data(), kSide * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kTarget, kTarget, dstPixels.data(), kTarget * 4);
    auto m = turnAndScale();
    // pixman maps target positions back to source positions, so it needs the inverse; the values
    // are stored as 16.16 fixed point.
    auto inv = m->clone();
    inv->invert();
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(inv->a);
    t.matrix[0][1] = pixman_double_to_fixed(inv->c);
    t.matrix[0][2] = pixman_double_to_fixed(inv->tx);
    t.matrix[1][0] = pixman_double_to_fixed(inv->b);
    t.matrix[1][1] = pixman_double_to_fixed(inv->d);
    t.matrix[1][2] = pixman_double_to_fixed(inv->ty);
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, state.range(0) ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        // Covers the whole target; positions that map outside the source read as transparent and
        // leave the target unchanged.
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kTarget, kTarget);
        benchmark::DoNotOptimize(dstPixels.data());
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// The argument becomes the name's suffix, as in "BM_CopyPixels_Ours/1", by which main looks up the
// times.
BENCHMARK(BM_CopyPixels_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_CopyPixels_Pixman)->Arg(0)->Arg(1);
BENCHMARK(BM_DrawTransformed_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_DrawTransformed_Pixman)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
    // Defaults first, so that flags given on the command line win.
    std::vector<char*> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=5", interleave = "--benchmark_enable_random_interleaving=true",
                aggregates = "--benchmark_display_aggregates_only=true";
    // The arguments point into these strings, which must stay alive and unmoved while the
    // arguments are in use.
    for (std::string* flag : {&repetitions, &interleave, &aggregates}) args.push_back(flag->data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nours / pixman (time ratio of medians, lower is better):\n");
    // In the order the loops below visit the pairs: the second benchmark with "/0" is index 2,
    // "nearest".
    const char* labels[] = {"replace", "source-over", "nearest", "bilinear"};
    int index = 0;
    for (const char* pair : {"BM_CopyPixels", "BM_DrawTransformed"})
        for (const char* arg : {"/0", "/1"}) {
            std::string ours = std::string(pair) + "_Ours" + arg, peer = std::string(pair) + "_Pixman" + arg;
            // Skipping three characters drops the "BM_" prefix from the printed name.
            reporter.printRatio("  " + std::string(pair + 3) + " " + labels[index++], ours, peer);
        }
    benchmark::Shutdown();
    return reporter.exitStatus();
}
