#pragma once
// An atlas under construction: distinct pictures, and frame names that point at them (several
// names may share one picture, as the frames of a held pose do). Packed in rows in the order
// the pictures were added, and written as a PNG with a Sparrow XML or a packer text beside it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Picture.h"

namespace contentgen {

class Atlas {
public:
    // Adds a distinct picture and returns its number.
    int add(Picture picture);
    // Names a frame after picture `index`.
    void frame(const std::string& name, int index);
    // Frames `prefix` + 0000, 0001, ... for the pictures given, in order.
    void sequence(const std::string& prefix, const std::vector<int>& pictures);
    size_t frameCount() const { return frames_.size(); }

    struct Packed {
        Bytes png;
        std::string description;
    };
    Packed sparrow(const std::string& imageName) const;
    // "name = x y w h" lines.
    Packed packer() const;

private:
    struct Place {
        int x = 0, y = 0;
    };
    std::vector<Place> pack(int& width, int& height) const;
    Bytes draw(const std::vector<Place>& places, int width, int height) const;

    std::vector<std::unique_ptr<Picture>> pictures_;
    std::vector<std::pair<std::string, int>> frames_;
};

std::string frameNumber(int n);  // 4 digits
std::string xmlEscape(const std::string& text);

}  // namespace contentgen
