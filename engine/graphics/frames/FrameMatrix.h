#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "runtime/Reflect.h"

namespace zazovu::graphics::frames {

// A frame's six placement values a, b, c, d, tx, ty, held inside the frame instead of in a
// list of their own; empty while not made (the tile placement in the blit render mode, and
// both after destroy). By name it reads and writes as a list of numbers.
class FrameMatrix {
public:
    using value_type = double;
    using iterator = double*;
    using const_iterator = const double*;
    static constexpr size_t capacity = 6;

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() { count_ = 0; }
    // count values of value; more than six keep six.
    void assign(size_t count, double value) {
        count_ = std::min(count, capacity);
        std::fill(values_, values_ + count_, value);
    }
    void assign(std::initializer_list<double> values) { assign(values.begin(), values.end()); }
    // All six values, written in place.
    void assign(double a, double b, double c, double d, double tx, double ty) {
        values_[0] = a, values_[1] = b, values_[2] = c, values_[3] = d, values_[4] = tx, values_[5] = ty;
        count_ = capacity;
    }
    template <class Iterator>
    void assign(Iterator first, Iterator last) {
        count_ = 0;
        for (; first != last && count_ < capacity; ++first) values_[count_++] = *first;
    }
    double& operator[](size_t i) { return values_[i]; }
    double operator[](size_t i) const { return values_[i]; }
    const double* begin() const { return values_; }
    const double* end() const { return values_ + count_; }
    double* begin() { return values_; }
    double* end() { return values_ + count_; }

    friend bool operator==(const FrameMatrix& a, const FrameMatrix& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }
    friend bool operator==(const FrameMatrix& a, const std::vector<double>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    double values_[capacity] = {};
    size_t count_ = 0;
};

}  // namespace zazovu::graphics::frames

namespace rt {
template <>
struct Convert<zazovu::graphics::frames::FrameMatrix> {
    static Dynamic to(const zazovu::graphics::frames::FrameMatrix& m) {
        return Convert<std::vector<double>>::to(std::vector<double>(m.begin(), m.end()));
    }
    static zazovu::graphics::frames::FrameMatrix from(const Dynamic& v) {
        auto values = Convert<std::vector<double>>::from(v);
        zazovu::graphics::frames::FrameMatrix m;
        m.assign(values.begin(), values.end());
        return m;
    }
};
}  // namespace rt
