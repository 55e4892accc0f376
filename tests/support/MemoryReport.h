#pragma once
// What the game process holds, for a run's report: its resident size now and at its peak, the
// heap in use, and the largest holders the game keeps (the graphics cache's pictures, with
// those whose pixels are in memory rather than only in their GPU texture, and the asset
// cache's decoded sounds).
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/sound/Sound.h"

namespace testsupport {

inline bool residentPixels(const platform::display::BitmapData& bitmap) { return bitmap.pixelsResident(); }

struct MemorySnapshot {
    double residentMiB = 0, peakMiB = 0, heapMiB = 0, heapFreeMiB = 0, heapMappedMiB = 0, picturesMiB = 0, picturesInMemoryMiB = 0,
           soundsMiB = 0;
    int pictures = 0, picturesInMemory = 0, sounds = 0;

    static MemorySnapshot take() {
        MemorySnapshot m;
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0) m.residentMiB = std::stod(line.substr(6)) / 1024;
            if (line.rfind("VmHWM:", 0) == 0) m.peakMiB = std::stod(line.substr(6)) / 1024;
        }
        const auto heap = mallinfo2();
        m.heapMiB = double(heap.uordblks) / (1024 * 1024);
        // Freed but still held by the allocator (counted in the resident size until trimmed).
        m.heapFreeMiB = double(heap.fordblks) / (1024 * 1024);
        // Blocks too large for the heap, each mapped apart and given back when freed.
        m.heapMappedMiB = double(heap.hblkhd) / (1024 * 1024);
        if (zazovu::FlxG::bitmap) {
            auto hold = zazovu::FlxG::bitmap->lock();
            for (const auto& entry : zazovu::FlxG::bitmap->_cache)
                if (entry.graphic && entry.graphic->bitmap) {
                    const double mib = 4.0 * entry.graphic->bitmap->get_width() * entry.graphic->bitmap->get_height() / (1024 * 1024);
                    ++m.pictures;
                    m.picturesMiB += mib;
                    if (residentPixels(*entry.graphic->bitmap)) ++m.picturesInMemory, m.picturesInMemoryMiB += mib;
                }
        }
        // A sound decoded whole holds its samples as 32-bit floats, two channels at 44.1 kHz.
        platform::assets::Assets::cache.forEachSound([&](const std::string&, const rt::Ref<rt::Object>& object) {
            auto sound = std::dynamic_pointer_cast<platform::sound::Sound>(object);
            if (!sound || sound->streamed()) return;
            ++m.sounds;
            m.soundsMiB += sound->get_length() / 1000 * 44100 * 2 * 4 / (1024 * 1024);
        });
        return m;
    }

    // Starts the peak (VmHWM) again from the resident size now, so a later snapshot's peak is
    // that of what ran since: the loads before a song kept apart from its play.
    static bool resetPeak() { return bool(std::ofstream("/proc/self/clear_refs") << "5" << std::flush); }

    // One line per cached picture, largest first: key, size, use count, whether it is kept
    // across screens, and whether its pixels are in memory; for finding the largest holders
    // (bench_play_recorded prints it when TUNEVALE_MEMORY_PICTURES is set).
    static std::string pictureList() {
        struct Row {
            std::string key;
            int width, height, useCount;
            bool persist, resident;
        };
        std::vector<Row> rows;
        if (zazovu::FlxG::bitmap) {
            auto hold = zazovu::FlxG::bitmap->lock();
            for (const auto& entry : zazovu::FlxG::bitmap->_cache)
                if (entry.graphic && entry.graphic->bitmap) {
                    const auto& bitmap = *entry.graphic->bitmap;
                    rows.push_back({entry.key, bitmap.get_width(), bitmap.get_height(), entry.graphic->get_useCount(),
                                    entry.graphic->persist, residentPixels(bitmap)});
                }
        }
        std::sort(rows.begin(), rows.end(),
                  [](const Row& a, const Row& b) { return double(a.width) * a.height > double(b.width) * b.height; });
        std::string out;
        for (const auto& row : rows) {
            char text[400];
            std::snprintf(text, sizeof text, "  %6.1f MiB %5dx%-5d uses %d%s%s  %s\n", 4.0 * row.width * row.height / (1024 * 1024),
                          row.width, row.height, row.useCount, row.persist ? ", kept" : "",
                          row.resident ? ", in memory" : ", on the GPU only", row.key.c_str());
            out += text;
        }
        return out;
    }

    // The resident size by mapping, largest first (anonymous memory together, each file
    // apart): where the part outside the heap lives (the GL driver's textures, libraries).
    static std::string mappingList(size_t count = 12) {
        std::map<std::string, double> byName;
        std::ifstream maps("/proc/self/smaps");
        std::string line, name;
        while (std::getline(maps, line)) {
            if (line.empty()) continue;
            if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
                line.find(':') > line.find(' ')) {
                // "start-end perms offset dev inode   path": the path, if any, after the inode.
                std::istringstream fields(line);
                std::string range, perms, offset, dev, inode;
                fields >> range >> perms >> offset >> dev >> inode;
                std::getline(fields >> std::ws, name);
                if (name.empty()) name = "[anonymous]";
            } else if (line.rfind("Rss:", 0) == 0) {
                byName[name] += std::stod(line.substr(4)) / 1024;
            }
        }
        std::vector<std::pair<std::string, double>> rows(byName.begin(), byName.end());
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        std::string out;
        for (size_t i = 0; i < rows.size() && i < count; ++i) {
            char text[400];
            std::snprintf(text, sizeof text, "  %6.1f MiB  %s\n", rows[i].second, rows[i].first.c_str());
            out += text;
        }
        return out;
    }

    std::string line() const {
        char text[400];
        std::snprintf(text, sizeof text,
                      "resident %.0f MiB (peak %.0f), heap in use %.0f MiB (free in it %.0f, mapped apart %.0f); cached pictures %d (%.0f "
                      "MiB), their pixels in memory %d (%.0f MiB); "
                      "decoded sounds %d (about %.0f MiB)",
                      residentMiB, peakMiB, heapMiB, heapFreeMiB, heapMappedMiB, pictures, picturesMiB, picturesInMemory,
                      picturesInMemoryMiB, sounds, soundsMiB);
        return text;
    }
};

}  // namespace testsupport
