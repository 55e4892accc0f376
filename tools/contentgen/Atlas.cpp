#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace contentgen {

std::string frameNumber(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", n);
    return text;
}

std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

int Atlas::add(Picture picture) {
    pictures_.push_back(std::make_unique<Picture>(std::move(picture)));
    return int(pictures_.size()) - 1;
}

void Atlas::frame(const std::string& name, int index) {
    if (index < 0 || index >= int(pictures_.size())) throw std::runtime_error("frame \"" + name + "\" names no picture");
    frames_.emplace_back(name, index);
}

void Atlas::sequence(const std::string& prefix, const std::vector<int>& pictures) {
    for (size_t i = 0; i < pictures.size(); ++i) frame(prefix + frameNumber(int(i)), pictures[i]);
}

std::vector<Atlas::Place> Atlas::pack(int& width, int& height) const {
    // Rows no wider than about the square root of the total area, with a pixel of space
    // around every picture so that smoothing never bleeds one into the next.
    double area = 0;
    int widest = 0;
    for (auto& p : pictures_) {
        area += double(p->width() + 2) * (p->height() + 2);
        widest = std::max(widest, p->width() + 2);
    }
    int limit = std::max(widest, int(std::ceil(std::sqrt(area) * 1.15)));
    std::vector<Place> places;
    int x = 0, y = 0, rowHeight = 0;
    width = 1;
    for (auto& p : pictures_) {
        if (x + p->width() + 2 > limit && x > 0) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        places.push_back({x + 1, y + 1});
        x += p->width() + 2;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, p->height() + 2);
    }
    height = std::max(1, y + rowHeight);
    return places;
}

Bytes Atlas::draw(const std::vector<Place>& places, int width, int height) const {
    Picture sheet(width, height);
    for (size_t i = 0; i < pictures_.size(); ++i) sheet.paint(*pictures_[i], places[i].x, places[i].y);
    return sheet.png();
}

Atlas::Packed Atlas::sparrow(const std::string& imageName) const {
    int width = 0, height = 0;
    auto places = pack(width, height);
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" + xmlEscape(imageName) + "\">\n";
    for (auto& [name, index] : frames_) {
        auto& p = *pictures_[size_t(index)];
        xml += "  <SubTexture name=\"" + xmlEscape(name) + "\" x=\"" + std::to_string(places[size_t(index)].x) + "\" y=\"" +
               std::to_string(places[size_t(index)].y) + "\" width=\"" + std::to_string(p.width()) + "\" height=\"" + std::to_string(p.height()) +
               "\"/>\n";
    }
    xml += "</TextureAtlas>\n";
    return {draw(places, width, height), xml};
}

Atlas::Packed Atlas::packer() const {
    int width = 0, height = 0;
    auto places = pack(width, height);
    std::string text;
    for (auto& [name, index] : frames_) {
        auto& p = *pictures_[size_t(index)];
        text += name + " = " + std::to_string(places[size_t(index)].x) + " " + std::to_string(places[size_t(index)].y) + " " +
                std::to_string(p.width()) + " " + std::to_string(p.height()) + "\n";
    }
    return {draw(places, width, height), text};
}

}  // namespace contentgen
