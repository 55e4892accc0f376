#pragma once
// An atlas under construction: pictures, and frame names that point at them (several names may
// share one picture, as the frames of a held pose do). Written as a PNG with a Sparrow XML or a
// packer text beside it. The sheet holds each different picture once: a Sparrow sheet keeps
// only a picture's drawn part (the transparent border cut away, its place kept by the frame's
// offset and full size), and pictures whose kept pixels are the same share one region. The
// regions are packed in rows, tallest first, at the width that gives the smallest sheet.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Picture.h"

namespace contentgen {

class Atlas {
public:
    // Adds a picture and returns its number.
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
    // "name = x y w h" lines: no offsets, so the pictures are kept whole.
    Packed packer() const;

    // A rectangle of a picture.
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The part of `picture` that holds every pixel not fully clear, with one clear pixel kept
    // around it inside the picture: smoothing reads a pixel's neighbours, so the edge of the
    // cut region draws as the whole picture did. A fully clear picture keeps one pixel.
    static Rect drawnPart(const Picture& picture);
    // Places for rectangles of these sizes, a pixel of space around each, packed in rows
    // tallest first; `width` and `height` receive the sheet's size.
    static std::vector<Rect> pack(const std::vector<Rect>& sizes, int& width, int& height);

private:
    // Where each picture's kept part lies in the sheet.
    struct Layout {
        std::vector<Rect> kept;    // by picture: its kept part, in the picture
        std::vector<int> region;   // by picture: the region it draws from
        std::vector<Rect> places;  // by region: its place in the sheet
        std::vector<int> source;   // by region: the first picture that draws it
        int width = 0, height = 0;
    };
    Layout layout(bool trim) const;
    Bytes draw(const Layout& layout) const;

    std::vector<std::unique_ptr<Picture>> pictures_;
    std::vector<std::pair<std::string, int>> frames_;
};

std::string frameNumber(int n);  // 4 digits
std::string xmlEscape(const std::string& text);

}  // namespace contentgen
