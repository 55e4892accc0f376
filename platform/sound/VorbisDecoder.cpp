#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sound/SampleFeed.h"
#include "platform/sound/SoundData.h"
#include "platform/sound/VorbisSetupCheck.h"
#include "runtime/Failure.h"

// The decoder's own step that frees a block's put-aside stores and joins them into one; the
// library exports it (its encoder uses it) without declaring it in its headers.
extern "C" void _vorbis_block_ripcord(vorbis_block* block);

namespace platform::sound {

namespace {

// vorbisfile reads through these from a byte vector in memory.
struct MemoryStream {
    std::shared_ptr<const rt::Bytes> bytes;
    size_t at = 0;
};

size_t readMemory(void* into, size_t size, size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    size_t wanted = size * count;
    size_t left = stream.bytes->size() - stream.at;
    size_t n = std::min(wanted, left);
    if (n > 0) std::memcpy(into, stream.bytes->data() + stream.at, n);
    stream.at += n;
    return size ? n / size : 0;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.at)
                                            : static_cast<ogg_int64_t>(stream.bytes->size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(stream.bytes->size())) return -1;
    stream.at = static_cast<size_t>(to);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

const ov_callbacks memoryCallbacks = {readMemory, seekMemory, nullptr, tellMemory};

const char* openError(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis stream";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "broken Vorbis header";
        case OV_EREAD:
            return "read error";
        default:
            return "cannot open the Ogg Vorbis stream";
    }
}

// An open decoder over bytes in memory; closes itself.
struct VorbisFile {
    MemoryStream stream;
    OggVorbis_File file{};
    bool open = false;

    explicit VorbisFile(std::shared_ptr<const rt::Bytes> bytes) {
        stream.bytes = std::move(bytes);
        int result = ov_open_callbacks(&stream, &file, nullptr, 0, memoryCallbacks);
        if (result != 0) rt::fail(openError(result));
        open = true;
    }
    ~VorbisFile() {
        if (open) ov_clear(&file);
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;
};

std::optional<std::string> comment(vorbis_comment* comments, const char* tag) {
    if (!comments) return std::nullopt;
    if (char* value = vorbis_comment_query(comments, tag, 0)) return std::string(value);
    return std::nullopt;
}

// Decodes the next samples as interleaved floats, mono spread to both sides. Answers the
// frames read: 0 at the end; fails on a stream that breaks part-way.
std::int64_t readFloats(OggVorbis_File& file, int channels, float* out, std::int64_t frames) {
    std::int64_t done = 0;
    while (done < frames) {
        float** planes = nullptr;
        int section = 0;
        long n = ov_read_float(&file, &planes, static_cast<int>(std::min<std::int64_t>(frames - done, 4096)), &section);
        if (n == OV_HOLE) continue;  // a gap in the data: go on after it
        if (n == OV_EBADLINK) rt::fail("the Ogg Vorbis stream is damaged: a link of it does not read");
        if (n < 0) rt::fail("the Ogg Vorbis stream is damaged");
        if (n == 0) break;
        for (long i = 0; i < n; ++i) {
            float left = planes[0][i];
            float right = channels > 1 ? planes[1][i] : left;
            out[(done + i) * 2] = left;
            out[(done + i) * 2 + 1] = right;
        }
        done += n;
    }
    return done;
}

// What one pass over the pages finds that the decoder library does not check or tell.
struct PageScan {
    // Whether a page's granule position falls below an earlier one of the same logical stream.
    // The last page of some published files does; the length read from it (ov_pcm_total) is then
    // shorter than what the decoder plays, which trims at most one block at the end.
    bool granulesRunBackwards = false;
    // Why a Vorbis stream's headers cannot be decoded with ("" when every one can).
    std::string problem;
    // Whether the last whole page ends its stream: a file cut short loses its last pages.
    bool ends = false;
};

// A sample rate the sounds and channels can count with: the header's field is 32 bits unsigned,
// the library's a signed long, a sound's an int.
constexpr long mostRate = INT_MAX;

// Why a Vorbis identification header (the first header packet, starting with 1 "vorbis") cannot
// be played from, or "" when it can; the rest of it is left to the library, which checks it.
std::string identificationProblem(const unsigned char* packet, long size) {
    if (size < 16) return "";
    std::uint32_t rate =
        std::uint32_t(packet[12]) | std::uint32_t(packet[13]) << 8 | std::uint32_t(packet[14]) << 16 | std::uint32_t(packet[15]) << 24;
    if (rate >= 1 && rate <= std::uint32_t(mostRate)) return "";
    return "the Vorbis identification header gives a sample rate of " + std::to_string(rate) + " Hz (a sound's is 1 to " +
           std::to_string(mostRate) + ")";
}

// Reads the pages as the decoder will (a page whose checksum fails is skipped, as it skips it),
// gathering each logical stream's three header packets to check its identification and setup
// headers: a stream of several links has them for each.
PageScan scanPages(const rt::Bytes& bytes) {
    PageScan scan;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    struct Headers {
        long serial;
        ogg_stream_state stream;
        int packets;
    };
    std::vector<Headers> starting;  // streams whose headers are still coming
    long serial = 0;
    ogg_int64_t last = -1;
    constexpr size_t chunk = 64 * 1024;
    constexpr size_t mostStreams = 16;
    for (size_t at = 0; at < bytes.size() && scan.problem.empty();) {
        size_t n = std::min(chunk, bytes.size() - at);
        char* into = ogg_sync_buffer(&sync, static_cast<long>(n));
        if (!into) break;
        std::memcpy(into, bytes.data() + at, n);
        ogg_sync_wrote(&sync, static_cast<long>(n));
        at += n;
        ogg_page page;
        for (int got; scan.problem.empty() && (got = ogg_sync_pageout(&sync, &page)) != 0;) {
            if (got < 0) continue;  // lost sync: the reader skips to the next page, as vorbisfile does
            long pageSerial = ogg_page_serialno(&page);
            if (ogg_page_bos(&page) && starting.size() < mostStreams) {
                starting.push_back({pageSerial, {}, 0});
                ogg_stream_init(&starting.back().stream, static_cast<int>(pageSerial));
            }
            for (auto it = starting.begin(); it != starting.end(); ++it) {
                if (it->serial != pageSerial) continue;
                bool done = ogg_stream_pagein(&it->stream, &page) != 0;
                ogg_packet packet;
                while (!done && ogg_stream_packetout(&it->stream, &packet) > 0) {
                    bool vorbis = packet.bytes >= 7 && std::memcmp(packet.packet + 1, "vorbis", 6) == 0;
                    // Another codec's stream, or a Vorbis one whose headers are out of order, is
                    // the library's to refuse or pass over.
                    if (!vorbis || packet.packet[0] != 1 + 2 * it->packets) {
                        done = true;
                    } else if (++it->packets == 1) {
                        scan.problem = identificationProblem(packet.packet, packet.bytes);
                        done = !scan.problem.empty();
                    } else if (it->packets == 3) {
                        scan.problem = vorbisSetupProblem(packet.packet, static_cast<size_t>(packet.bytes));
                        done = true;
                    }
                }
                if (done) {
                    ogg_stream_clear(&it->stream);
                    starting.erase(it);
                }
                break;
            }
            scan.ends = ogg_page_eos(&page) != 0;
            ogg_int64_t granule = ogg_page_granulepos(&page);
            if (granule < 0) continue;  // no packet ends on this page
            if (last >= 0 && pageSerial == serial && granule < last) scan.granulesRunBackwards = true;
            serial = pageSerial;
            last = granule;
        }
    }
    for (auto& headers : starting) ogg_stream_clear(&headers.stream);
    ogg_sync_clear(&sync);
    return scan;
}

// The frames a decoder plays from the stream's start to its end (or to where it breaks).
std::int64_t countFrames(const std::shared_ptr<const rt::Bytes>& bytes) {
    VorbisFile vorbis(bytes);
    vorbis_info* info = ov_info(&vorbis.file, -1);
    std::vector<float> chunk(4096 * 2);
    std::int64_t frames = 0;
    try {
        for (std::int64_t n; (n = readFloats(vorbis.file, info->channels, chunk.data(), 4096)) > 0;) frames += n;
    } catch (const rt::Failure&) {
        // a damaged stream ends where it broke, as a playing channel's does
    }
    return frames;
}

class VorbisReader : public SampleReader {
public:
    explicit VorbisReader(const std::shared_ptr<const SoundData>& data) : data_(data.get()), vorbis_(data->encoded) {
        // The page reader grows its buffer to the largest page met; make it that large now (the
        // largest page an Ogg stream can hold, and the next read beside it), so playing never
        // grows it. Reserving reads nothing: the samples played stay the same.
        constexpr long largestPage = 65307;
        ogg_sync_buffer(&vorbis_.file.oy, largestPage + 4096);
    }
    bool parkable() const override { return !broken_; }
    std::int64_t read(float* out, std::int64_t frames) override {
        if (broken_) return 0;
        try {
            std::int64_t n = readFloats(vorbis_.file, data_->channels, out, frames);
            roomForBlocks();
            return n;
        } catch (const rt::Failure& failure) {
            // A damaged stream ends where it broke, and says why to whoever asks the sound.
            broken_ = true;
            data_->noteDamage(failure.message());
            return 0;
        }
    }
    void seek(std::int64_t frame) override {
        // A stream that broke once is not handed to the library again: the library may have
        // been left half set up by the failure.
        if (broken_) return;
        frame = std::clamp<std::int64_t>(frame, 0, data_->frames);
        if (ov_pcm_seek(&vorbis_.file, frame) != 0) {
            broken_ = true;
            data_->noteDamage("the Ogg Vorbis stream is damaged: it cannot be sought in");
        }
    }

private:
    // The decoder's block keeps its working memory in one store that grows, block by block,
    // to the most a block has needed so far: the first long blocks of a song would each grow
    // it while the song plays. Once the decoder is set up (its first read), the store is made
    // large enough for any block of the stream at once. Between reads the store holds nothing
    // (each block starts again from its start), so it may move; the stores a block put aside
    // when it outgrew one are freed first, as the next block would free them.
    void roomForBlocks() {
        OggVorbis_File& file = vorbis_.file;
        if (file.ready_state != INITSET) return;
        vorbis_info* info = ov_info(&file, -1);
        if (!info) return;
        // Four times a long block's samples (half its size a channel, as floats) and a little
        // more, for the floor and residue work beside them: a long mono block of 2048 needs
        // about 8.4 KB and gets 20 KB.
        const long wanted = static_cast<long>(info->channels * vorbis_info_blocksize(info, 1) * sizeof(float) * 2 + 4096);
        if (file.vb.localalloc >= wanted) return;
        if (file.vb.reap || file.vb.totaluse) _vorbis_block_ripcord(&file.vb);
        void* grown = std::realloc(file.vb.localstore, static_cast<size_t>(wanted));
        if (!grown) return;
        file.vb.localstore = grown;
        file.vb.localalloc = wanted;
    }

    // Not held: a reader lives in a voice that holds the data, or set aside in the data itself,
    // which it must not keep alive.
    const SoundData* data_;
    VorbisFile vorbis_;
    bool broken_ = false;
};

class MemoryReader : public SampleReader {
public:
    explicit MemoryReader(const std::shared_ptr<const SoundData>& data) : data_(data) {}
    std::int64_t read(float* out, std::int64_t frames) override {
        std::int64_t n = std::min(frames, data_->frames - at_);
        const std::int16_t* in = data_->pcm.data() + at_ * data_->channels;
        constexpr float scale = 1.0f / 32768.0f;
        if (data_->channels == 2) {
            for (std::int64_t i = 0; i < n * 2; ++i) out[i] = in[i] * scale;
        } else {
            for (std::int64_t i = 0; i < n; ++i) out[i * 2] = out[i * 2 + 1] = in[i] * scale;
        }
        at_ += n;
        return n;
    }
    void seek(std::int64_t frame) override { at_ = std::clamp<std::int64_t>(frame, 0, data_->frames); }
    bool retarget(const std::shared_ptr<const SoundData>& data) override {
        if (data && (data->streamed() || data->fed())) return false;
        data_ = data;
        at_ = 0;
        return true;
    }

private:
    std::shared_ptr<const SoundData> data_;
    std::int64_t at_ = 0;
};

}  // namespace

std::unique_ptr<SampleReader> openReader(const std::shared_ptr<const SoundData>& data, std::unique_ptr<SampleReader> previous) {
    if (previous && previous->retarget(data)) return previous;
    if (data->fed()) return openFeedReader(data);
    if (data->streamed()) {
        for (auto& spare : data->spareReaders)
            if (spare) return std::move(spare);
        return std::make_unique<VorbisReader>(data);
    }
    return std::make_unique<MemoryReader>(data);
}

std::shared_ptr<SoundData> decodeVorbis(std::shared_ptr<const rt::Bytes> bytes, bool stream) {
    if (!bytes || bytes->empty()) rt::fail("no data");
    PageScan scan = scanPages(*bytes);
    if (!scan.problem.empty()) rt::fail(scan.problem);
    VorbisFile vorbis(bytes);
    vorbis_info* info = ov_info(&vorbis.file, -1);
    if (!info || info->channels < 1) rt::fail("the Ogg Vorbis stream has no audio");
    // Checked before it becomes an int: 4294967295 would be -1.
    if (info->rate < 1 || info->rate > mostRate)
        rt::fail("the Ogg Vorbis stream has a sample rate of " + std::to_string(info->rate) + " Hz");
    auto data = std::make_shared<SoundData>();
    data->rate = static_cast<int>(info->rate);
    if (!scan.ends) data->noteDamage("the file is cut short: its stream's last page is missing");
    data->channels = std::min(info->channels, 2);
    vorbis_comment* comments = ov_comment(&vorbis.file, -1);
    data->title = comment(comments, "TITLE");
    data->artist = comment(comments, "ARTIST");
    ogg_int64_t total = ov_pcm_total(&vorbis.file, -1);
    if (stream) {
        if (total < 0) rt::fail("the Ogg Vorbis stream has no known length");
        // A length read from a granule position that ran backwards would end the sound before
        // its channels do, and one past what the bytes can hold (an audio packet is a byte at
        // least and plays half a long block at most) is a broken claim: such a stream is
        // counted by decoding it once.
        const ogg_int64_t mostFrames = static_cast<ogg_int64_t>(bytes->size()) * 4096;
        data->frames = scan.granulesRunBackwards || total > mostFrames ? countFrames(bytes) : total;
        data->encoded = bytes;
        return data;
    }
    if (info->channels > 2) data->channels = 2;  // extra channels are dropped
    std::vector<float> chunk(4096 * 2);
    // The length the stream claims is only a hint: a broken one may claim more than memory holds.
    constexpr ogg_int64_t mostReserved = ogg_int64_t(1) << 24;
    data->pcm.reserve(static_cast<size_t>(std::clamp<ogg_int64_t>(total, 0, mostReserved)) * static_cast<size_t>(data->channels));
    std::int64_t n;
    while ((n = readFloats(vorbis.file, info->channels, chunk.data(), 4096)) > 0) {
        for (std::int64_t i = 0; i < n; ++i) {
            for (int c = 0; c < data->channels; ++c) {
                float v = std::clamp(chunk[i * 2 + c] * 32768.0f, -32768.0f, 32767.0f);
                data->pcm.push_back(static_cast<std::int16_t>(v < 0 ? v - 0.5f : v + 0.5f));
            }
        }
        data->frames += n;
    }
    return data;
}

}  // namespace platform::sound
