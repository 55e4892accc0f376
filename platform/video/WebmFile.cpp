/*
 * Parses a whole WebM byte buffer in one pass and gathers the frames of a single VP8 track in
 * memory. `readWebm` loads the file and passes its bytes to `readWebmBytes`, which feeds them to
 * the parser with a `TrackCollector` as callback. The parser calls the collector in stream order,
 * so the timing, the track entry and the cluster time each have to arrive before the blocks that
 * rely on them. A failure leaves a message in `error` and gives no track.
 */
#include "platform/video/WebmFile.h"

#include <webm/buffer_reader.h>
#include <webm/callback.h>
#include <webm/webm_parser.h>

#include <fstream>
#include <iterator>

namespace platform::video {

namespace {

// Collects the track table, the segment timing and the frames of the chosen track.
class TrackCollector : public webm::Callback {
public:
    WebmVideoTrack track;
    bool haveTrack = false;

    webm::Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override {
        timecodeScale_ = info.timecode_scale.value();
        if (info.duration.is_present()) durationUnits_ = info.duration.value();
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& entry) override {
        // The first VP8 entry with video settings wins; later ones, and other codecs, leave the
        // choice unchanged.
        if (haveTrack || entry.codec_id.value() != "V_VP8" || !entry.video.is_present()) return webm::Status(webm::Status::kOkCompleted);
        haveTrack = true;
        trackNumber_ = entry.track_number.value();
        // A VP8 picture is at most 16383 pixels a side; any larger size is no VP8 track (and
        // would ask for a picture of gigabytes).
        auto side = [](std::uint64_t pixels) { return pixels <= 16383 ? int(pixels) : 0; };
        // A side of 16384 becomes 0 here, which `readWebmBytes` then turns down as no VP8 track.
        track.width = side(entry.video.value().pixel_width.value());
        track.height = side(entry.video.value().pixel_height.value());
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster, webm::Action* action) override {
        clusterTime_ = cluster.timecode.value();
        *action = webm::Action::kRead;
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block, webm::Action* action) override {
        return beginBlock(block.track_number, block.timecode, block.is_key_frame, action);
    }

    webm::Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block, webm::Action* action) override {
        // A block in a group carries no key flag; a group without references is one, but the
        // decoder finds that out itself.
        return beginBlock(block.track_number, block.timecode, false, action);
    }

    webm::Status OnFrame(const webm::FrameMetadata& metadata, webm::Reader* reader, std::uint64_t* bytesRemaining) override {
        // The base callback skips the bytes of blocks from other tracks.
        if (!wantBlock_) return webm::Callback::OnFrame(metadata, reader, bytesRemaining);
        // The parser may call again for the same frame after a partial read; the flag makes that
        // call append to the frame already begun.
        if (!frameStarted_) {
            VideoFrame frame;
            // Block times are signed offsets from their cluster, in units of `timecodeScale_`
            // nanoseconds: cluster 5000, block -10 and scale 1000000 give 4990 ms.
            frame.timeMs = double(clusterTime_ + blockTime_) * double(timecodeScale_) / 1e6;
            frame.keyFrame = blockKey_;
            track.frames.push_back(std::move(frame));
            frameStarted_ = true;
        }
        auto& bytes = track.frames.back().bytes;
        while (*bytesRemaining > 0) {
            uint8_t chunk[4096];
            std::uint64_t got = 0;
            std::uint64_t want = std::min<std::uint64_t>(*bytesRemaining, sizeof chunk);
            webm::Status status = reader->Read(want, chunk, &got);
            bytes.insert(bytes.end(), chunk, chunk + got);
            *bytesRemaining -= got;
            // A partial read that gave bytes loops for the rest; one that gave none, or an error,
            // goes back to the parser with `frameStarted_` still set.
            if (!status.ok() || (got == 0 && !status.completed_ok())) return status;
        }
        frameStarted_ = false;
        return webm::Status(webm::Status::kOkCompleted);
    }

    void finish() {
        // The duration is in timecode units, so it is scaled only after parsing, when the scale is
        // known. Without frames or a duration it stays 0.
        if (durationUnits_ > 0) track.durationMs = durationUnits_ * double(timecodeScale_) / 1e6;
        else if (!track.frames.empty()) track.durationMs = track.frames.back().timeMs;
    }

private:
    webm::Status beginBlock(std::uint64_t trackNumber, std::int16_t timecode, bool key, webm::Action* action) {
        // Blocks that come before the track entry are not wanted, since no track number is known
        // yet.
        wantBlock_ = haveTrack && trackNumber == trackNumber_;
        blockTime_ = timecode;
        blockKey_ = key;
        frameStarted_ = false;
        *action = webm::Action::kRead;
        return webm::Status(webm::Status::kOkCompleted);
    }

    // Nanoseconds per timecode unit; the default makes one unit a millisecond.
    std::uint64_t timecodeScale_ = 1000000;
    double durationUnits_ = 0;
    std::uint64_t trackNumber_ = 0;
    std::uint64_t clusterTime_ = 0;
    std::int16_t blockTime_ = 0;
    bool blockKey_ = false;
    bool wantBlock_ = false;
    bool frameStarted_ = false;
};

}  // namespace

std::optional<WebmVideoTrack> readWebmBytes(const std::vector<uint8_t>& bytes, const std::string& name, std::string& error) {
    webm::BufferReader reader(bytes);
    TrackCollector collector;
    webm::WebmParser parser;
    webm::Status status = parser.Feed(&collector, &reader);
    // Anything short of a completed parse fails, so a truncated file gives no track even if frames
    // were collected.
    if (!status.completed_ok()) {
        error = "cannot read video \"" + name + "\": not a complete WebM file (status " + std::to_string(int(status.code)) + ")";
        return std::nullopt;
    }
    if (!collector.haveTrack || collector.track.width <= 0 || collector.track.height <= 0) {
        error = "cannot read video \"" + name + "\": no VP8 video track";
        return std::nullopt;
    }
    collector.finish();
    return std::move(collector.track);
}

std::optional<WebmVideoTrack> readWebm(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read video \"" + path + "\": no such file";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return readWebmBytes(bytes, path, error);
}

}  // namespace platform::video
