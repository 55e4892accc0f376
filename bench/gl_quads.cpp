// Moving textured sprites drawn per frame by the stage renderer (one sprite's recorded quads,
// rebuilt every frame) against a plain GL ES program drawing the same vertices in the same
// context and run, repetitions interleaved. Prints the ratio of the median frame rates;
// llvmpipe times say little about a GPU, the ratio says what the recording and batching cost.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/HeadlessWindow.h"
#include "bench/RatioReporter.h"
#include "platform/Lib.h"
#include "platform/app/Application.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/system/System.h"

namespace {

using bench::headless;
using bench::place;

// The quads are built before the timed loop, so each iteration measures drawFrame() alone.
void BM_StageQuads(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    bench::StageQuads quads(count, 16);
    for (auto _ : state) quads.drawFrame();
    // kIsRate divides the iteration count by the elapsed time, which is wall time here because the
    // benchmark is registered with UseRealTime.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlainGlQuads(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    headless();
    // Maps pixels of the 640×360 viewport to clip space with y pointing down: x 0, 320, 640 become
    // -1, 0, 1, and y 0, 180, 360 become 1, 0, -1.
    const char* vs =
        "#version 100\nattribute vec2 p; attribute vec2 t; varying vec2 v; void main(){ v = t; gl_Position = vec4(p.x / 320.0 - 1.0, 1.0 - "
        "p.y / 180.0, 0.0, 1.0); }";
    const char* fs =
        "#version 100\nprecision mediump float; uniform sampler2D s; varying vec2 v; void main(){ gl_FragColor = texture2D(s, v); }";
    GLuint program = glCreateProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion, so it lives until the program is deleted
        // after the loop.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLuint texture, buffer;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    std::vector<uint32_t> pixels(16 * 16, 0xFF4080FFu);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps: without this
    // line the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &buffer);
    // Six vertices a sprite, four floats each (x, y, u, v): 10000 sprites take 240000 floats.
    // Allocated once and overwritten every frame.
    std::vector<float> vertices(static_cast<size_t>(count) * 6 * 4);
    int frame = 0;
    for (auto _ : state) {
        glViewport(0, 0, 640, 360);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        float* out = vertices.data();
        for (int i = 0; i < count; ++i) {
            double x, y;
            place(i, frame, x, y);
            // Two triangles, (0,0) (16,0) (0,16) and (16,0) (16,16) (0,16), sharing a diagonal.
            // Dividing the same offsets by 16 gives texture coordinates of 0 or 1.
            const float xs[6] = {0, 16, 0, 16, 16, 0}, ys[6] = {0, 0, 16, 0, 16, 16};
            for (int k = 0; k < 6; ++k) {
                *out++ = static_cast<float>(x + xs[k]);
                *out++ = static_cast<float>(y + ys[k]);
                *out++ = xs[k] / 16;
                *out++ = ys[k] / 16;
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Respecifies the whole store each frame, so the driver can supply fresh memory instead of
        // waiting for draws that still read the old one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STREAM_DRAW);
        GLint p = glGetAttribLocation(program, "p"), t = glGetAttribLocation(program, "t");
        glEnableVertexAttribArray(static_cast<GLuint>(p));
        glEnableVertexAttribArray(static_cast<GLuint>(t));
        // The stride of 16 bytes is one vertex of four floats, with the texture coordinates 8
        // bytes in. These pointers are offsets into the buffer bound above, so the bind has to
        // come first.
        glVertexAttribPointer(static_cast<GLuint>(p), 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glVertexAttribPointer(static_cast<GLuint>(t), 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, 0, count * 6);
        // Waits until the frame is really drawn; otherwise an iteration could time little more
        // than queuing the commands.
        glFinish();
        ++frame;
    }
    glDeleteBuffers(1, &buffer);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

// The counts must match those main loops over, and UseRealTime adds the "/real_time" suffix that
// main's median lookups spell out.
BENCHMARK(BM_StageQuads)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainGlQuads)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs both, repetitions interleaved, and prints the ratio of the median frame times for each
// sprite count.
int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    for (int sprites : {10000, 50000}) {
        // Both calls are made before the test below, so a failure of the first doesn't skip the
        // second.
        const bool oursRan = reporter.require("BM_StageQuads/" + std::to_string(sprites)),
                   peerRan = reporter.require("BM_PlainGlQuads/" + std::to_string(sprites));
        if (!oursRan || !peerRan) continue;
        auto ours = reporter.median.find("BM_StageQuads/" + std::to_string(sprites) + "/real_time");
        auto peer = reporter.median.find("BM_PlainGlQuads/" + std::to_string(sprites) + "/real_time");
        // A rate is the inverse of a time, so the peer's time goes on top: 20 ms for ours against
        // 10 ms for the peer prints 0.50. The check on ours also keeps the divisor above zero.
        if (ours != reporter.median.end() && peer != reporter.median.end() && ours->second > 0)
            std::printf("%d sprites: stage renderer runs at %.2f of the plain GL rate (medians)\n", sprites, peer->second / ours->second);
    }
    benchmark::Shutdown();
    return reporter.exitStatus();
}
