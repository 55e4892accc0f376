#pragma once
// What the game process holds, for a run's report: its resident size now and at its peak, the
// heap in use, and the largest holders the game keeps (the graphics cache's pictures and the
// asset cache's decoded sounds).
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/sound/Sound.h"

namespace testsupport {

struct MemorySnapshot {
    double residentMiB = 0, peakMiB = 0, heapMiB = 0, picturesMiB = 0, soundsMiB = 0;
    int pictures = 0, sounds = 0;

    static MemorySnapshot take() {
        MemorySnapshot m;
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0) m.residentMiB = std::stod(line.substr(6)) / 1024;
            if (line.rfind("VmHWM:", 0) == 0) m.peakMiB = std::stod(line.substr(6)) / 1024;
        }
        m.heapMiB = double(mallinfo2().uordblks) / (1024 * 1024);
        if (zazovu::FlxG::bitmap) {
            auto hold = zazovu::FlxG::bitmap->lock();
            for (const auto& entry : zazovu::FlxG::bitmap->_cache)
                if (entry.graphic && entry.graphic->bitmap) {
                    ++m.pictures;
                    m.picturesMiB += 4.0 * entry.graphic->bitmap->get_width() * entry.graphic->bitmap->get_height() / (1024 * 1024);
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

    std::string line() const {
        char text[300];
        std::snprintf(text, sizeof text,
                      "resident %.0f MiB (peak %.0f), heap in use %.0f MiB; cached pictures %d (%.0f MiB), decoded sounds %d (about %.0f MiB)",
                      residentMiB, peakMiB, heapMiB, pictures, picturesMiB, sounds, soundsMiB);
        return text;
    }
};

}  // namespace testsupport
