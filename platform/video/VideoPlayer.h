#pragma once
// A WebM video played into a bitmap: the caller advances its clock (the game does it once a
// frame), and each advance decodes the frames that have come due and shows the latest. A file
// that cannot be read leaves the player without a picture (size 0, `error` saying why) and
// ended; it is no failure, so a missing video never stops the game.
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

namespace platform::video {

class VideoPlayer : public rt::Object {
    RT_CLASS(VideoPlayer)
public:
    // A label for diagnostics; the player does not read it.
    std::string name;

    void construct();
    ~VideoPlayer() override;

    // Opens the file and shows its first frame; the clock is at 0 and stopped.
    bool open(const std::string& path);
    int width() const;
    int height() const;
    double durationMs() const;
    const std::string& error() const { return error_; }

    // The current picture (black until a frame is decoded); it keeps its identity across
    // frames, so a sprite made from it follows the video.
    rt::Ref<display::BitmapData> bitmapData() const { return bitmap_; }

    void play();
    void pause();
    void resume() { play(); }
    // Back to the first frame, playing.
    void restart();
    // Stops and rewinds; the last picture stays.
    void stop();
    bool playing() const { return playing_; }
    bool ended() const { return ended_; }
    double timeMs() const { return timeMs_; }

    // Moves the clock while playing and shows the frame due at the new time.
    void advance(double seconds);

private:
    void showFrameAt(double ms);

    struct Decoding;
    std::shared_ptr<Decoding> decoding_;
    rt::Ref<display::BitmapData> bitmap_;
    std::string error_;
    double timeMs_ = 0;
    bool playing_ = false;
    bool ended_ = false;
};

}  // namespace platform::video
