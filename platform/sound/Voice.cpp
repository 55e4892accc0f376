/*
 * Mixes one voice's source samples into the output's stereo buffer and remembers enough to tell
 * later what was being heard. `mixInto` moves a cursor with 32 fraction bits through the source,
 * taking samples straight from decoded memory or from a sliding buffer filled by the reader. Each
 * unbroken stretch goes into a ring of marks, which `sourceFrameAt` and `peaksAt` search with the
 * output's played count, since that may trail the mix. A voice is put to rest only once the mix no
 * longer reaches it.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sound/MixerCore.h"

namespace platform::sound {

namespace {
constexpr std::int64_t READ_CHUNK = 2048;

// Adds `run` frames of `in` times the gains into the interleaved stereo `to` and raises the
// mark's peaks; a frame is STRIDE samples, its right channel RIGHT samples after its left.
template <int STRIDE, int RIGHT, class Sample>
void addRun(float* to, const Sample* in, std::int64_t run, float gainL, float gainR, VoiceMark& mark) {
    float peakLeft = mark.peakLeft, peakRight = mark.peakRight;
    for (std::int64_t i = 0; i < run; ++i) {
        float left = static_cast<float>(in[i * STRIDE]) * gainL, right = static_cast<float>(in[i * STRIDE + RIGHT]) * gainR;
        to[i * 2] += left;
        to[i * 2 + 1] += right;
        // Peaks measure this voice alone, after its gains; `to` may already hold other voices.
        peakLeft = std::max(peakLeft, std::fabs(left));
        peakRight = std::max(peakRight, std::fabs(right));
    }
    mark.peakLeft = peakLeft;
    mark.peakRight = peakRight;
}
}  // namespace

// Slides the buffer forward until it covers `first` to `last`; false when `first` is already
// behind it or the reader ends too early. With frames 0 to 2047 held, asking for 2047 and 2048
// moves frame 2047 to the front and reads up to 2048 more after it. Pointers into the buffer do
// not survive a call.
bool Voice::haveFrames(std::int64_t first, std::int64_t last) {
    if (first < bufferStart) return false;
    while (last >= bufferStart + bufferFrames) {
        if (readerDone) return false;
        // Keep the frames from `first` on (resampling may still need them), then read on.
        std::int64_t end = bufferStart + bufferFrames;
        // A fast step can put `first` past the end; nothing is kept then, and the skipped frames
        // are still read, as the reader goes in order.
        std::int64_t keepFrom = std::min(first, end);
        std::int64_t keep = end - keepFrom;
        if (keep > 0 && keepFrom > bufferStart)
            std::memmove(buffer.data(), buffer.data() + (keepFrom - bufferStart) * 2, static_cast<size_t>(keep) * 2 * sizeof(float));
        bufferStart = keepFrom;
        bufferFrames = keep;
        if (buffer.size() < static_cast<size_t>((keep + READ_CHUNK) * 2)) buffer.resize(static_cast<size_t>((keep + READ_CHUNK) * 2));
        std::int64_t n = reader->read(buffer.data() + keep * 2, READ_CHUNK);
        if (n < READ_CHUNK) readerDone = true;
        bufferFrames += n;
    }
    return true;
}

// Back to the defaults, but with the buffer's capacity and the reader carried over for the next
// playing.
void Voice::clear() {
    auto keptBuffer = std::move(buffer);
    auto keptReader = std::move(reader);
    *this = Voice();
    keptBuffer.clear();
    buffer = std::move(keptBuffer);
    reader = std::move(keptReader);
}

// A reader that can let go of its data stays with the voice; another is set aside in the data if a
// slot is free, or destroyed. The data goes last, since the slots are in it and a reader may point
// to it without holding it.
void Voice::rest() {
    if (reader && !reader->retarget(nullptr)) {
        if (data && reader->parkable())
            for (auto& spare : data->spareReaders)
                if (!spare) {
                    spare = std::move(reader);
                    break;
                }
        reader.reset();
    }
    data.reset();
}

bool Voice::direct() const { return !data->streamed() && !data->fed() && step == 1ull << 32; }

bool Voice::available(std::int64_t frame) {
    if (direct()) return frame >= 0 && frame < data->frames;
    return haveFrames(frame, frame);
}

// The 16-bit scale is folded into the gains, so each sample is multiplied once. Mono reads the
// same sample for both sides.
void Voice::mixDirect(float* to, std::int64_t frame, std::int64_t run, VoiceMark& mark) const {
    constexpr float scale = 1.0f / 32768.0f;
    const float gainL = gainLeft * scale, gainR = gainRight * scale;
    if (data->channels == 2)
        addRun<2, 1>(to, data->pcm.data() + frame * 2, run, gainL, gainR, mark);
    else
        addRun<1, 0>(to, data->pcm.data() + frame, run, gainL, gainR, mark);
}

// Once the ring is full, the newest mark replaces the oldest.
void Voice::pushMark(const VoiceMark& mark) {
    if (mark.frames <= 0) return;
    marks[static_cast<size_t>(markNext)] = mark;
    markNext = (markNext + 1) % static_cast<int>(marks.size());
    markCount = std::min<int>(markCount + 1, static_cast<int>(marks.size()));
}

// Adds to `out`, which the caller has cleared; `device` is the output frame that `out` begins at.
// Each outer pass makes one mark, and a loop jump starts another, because positions inside a mark
// are worked out as a straight line from its cursor.
void Voice::mixInto(float* out, std::int64_t device, std::int64_t frames) {
    std::int64_t done = 0;
    while (done < frames && !ended) {
        VoiceMark mark;
        mark.device = device + done;
        mark.cursor = cursor;
        while (done < frames) {
            auto frame = static_cast<std::int64_t>(cursor >> 32);
            if (!available(frame)) {
                // The jump uses up no output frame: the next pass fills the same one from
                // `loopStart`, so loops join without a gap.
                if (loopsLeft > 0) {
                    --loopsLeft;
                    reader->seek(loopStart);
                    readerDone = false;
                    bufferStart = loopStart;
                    bufferFrames = 0;
                    cursor = static_cast<std::uint64_t>(loopStart) << 32;
                } else {
                    ended = true;
                    endDevice = device + done;
                    endCursor = cursor;
                }
                break;
            }
            if (direct()) {
                // Decoded samples at the mix's own rate: summed straight from memory.
                std::int64_t run = std::min(frames - done, data->frames - frame);
                mixDirect(out + done * 2, frame, run, mark);
                cursor += static_cast<std::uint64_t>(run) << 32;
                done += run;
                mark.frames += run;
                continue;
            }
            const float* at = buffer.data() + (frame - bufferStart) * 2;
            if (step == 1ull << 32 && (cursor & 0xffffffffu) == 0) {
                // Same rate as the mix: a straight run over what the buffer holds.
                std::int64_t run = std::min(frames - done, bufferStart + bufferFrames - frame);
                addRun<2, 1>(out + done * 2, at, run, gainLeft, gainRight, mark);
                cursor += static_cast<std::uint64_t>(run) << 32;
                done += run;
                mark.frames += run;
                continue;
            }
            float left = at[0], right = at[1];
            auto fraction = static_cast<std::uint32_t>(cursor & 0xffffffffu);
            // Halfway between two frames the fraction is 2147483648 and `t` is 0.5. The last frame
            // has no neighbour to blend with and is used as it is.
            if (fraction != 0 && haveFrames(frame, frame + 1)) {
                at = buffer.data() + (frame - bufferStart) * 2;  // the buffer may have moved
                float t = static_cast<float>(fraction) * (1.0f / 4294967296.0f);
                left += (at[2] - at[0]) * t;
                right += (at[3] - at[1]) * t;
            }
            left *= gainLeft;
            right *= gainRight;
            out[done * 2] += left;
            out[done * 2 + 1] += right;
            mark.peakLeft = std::max(mark.peakLeft, std::fabs(left));
            mark.peakRight = std::max(mark.peakRight, std::fabs(right));
            cursor += step;
            ++done;
            ++mark.frames;
        }
        pushMark(mark);
    }
    // The last sample mixed ends the voice there and then, not at the next mix.
    if (!ended && done == frames && loopsLeft == 0) {
        auto next = static_cast<std::int64_t>(cursor >> 32);
        if (!available(next)) {
            ended = true;
            endDevice = device + done;
            endCursor = cursor;
        }
    }
}

// For a mark at device frame 1000 with its cursor at source frame 500 and a step of two frames,
// `played` 1030 gives 500 + 30 * 2 = 560. Past a mark's end the position stays at that end.
double Voice::sourceFrameAt(std::int64_t played) const {
    std::uint64_t at = startCursor;
    if (ended && played >= endDevice) {
        at = endCursor;
    } else if (played > startDevice && markCount > 0) {
        // The newest stretch that began at or before `played`.
        const VoiceMark* oldest = nullptr;
        bool found = false;
        for (int i = 1; i <= markCount && !found; ++i) {
            const auto& mark = marks[static_cast<size_t>((markNext - i + static_cast<int>(marks.size())) % static_cast<int>(marks.size()))];
            oldest = &mark;
            if (mark.device <= played) {
                std::int64_t into = std::min(played - mark.device, mark.frames);
                at = mark.cursor + static_cast<std::uint64_t>(into) * step;
                found = true;
            }
        }
        // Every mark kept is later than `played`, so the oldest one's start is the nearest known
        // position.
        if (!found) at = oldest->cursor;
    }
    double frames = static_cast<double>(at >> 32) + startLead;
    return std::min(frames, static_cast<double>(data->frames));
}

// Goes from the newest mark back and takes the whole peak of each one that overlaps the `window`
// frames before `played`, even if only partly. Gains can amplify, hence the cap at 1.
void Voice::peaksAt(std::int64_t played, std::int64_t window, float& left, float& right) const {
    left = right = 0;
    for (int i = 1; i <= markCount; ++i) {
        const auto& mark = marks[static_cast<size_t>((markNext - i + static_cast<int>(marks.size())) % static_cast<int>(marks.size()))];
        if (mark.device >= played) continue;                      // not heard yet
        if (mark.device + mark.frames <= played - window) break;  // older than the window
        left = std::max(left, mark.peakLeft);
        right = std::max(right, mark.peakRight);
    }
    left = std::min(left, 1.0f);
    right = std::min(right, 1.0f);
}

}  // namespace platform::sound
