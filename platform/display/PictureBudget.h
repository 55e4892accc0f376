#pragma once
// A bound on the pixel memory of the bitmaps made on this thread while it is open. A reader of
// outside descriptions that size pictures (a layout) opens one, so that a description asking
// for gigabytes is refused before they are asked of the system. Budgets nest: a bitmap counts
// against every open one. (Its code is in BitmapData.cpp, beside the bitmaps it bounds.)
#include <cstddef>
#include <cstdint>

#include "runtime/Failure.h"

namespace platform::display {

// A bitmap refused because it would take an open budget past its limit, or, while one is open,
// because a side of it is past the largest a bitmap may have.
class PictureBudgetExceeded : public rt::TextFailure {
public:
    using TextFailure::TextFailure;
};

class PictureBudget {
public:
    explicit PictureBudget(std::size_t bytes);
    ~PictureBudget();
    PictureBudget(const PictureBudget&) = delete;
    PictureBudget& operator=(const PictureBudget&) = delete;

    std::size_t spent() const { return spent_; }
    std::size_t limit() const { return limit_; }

    // Counts `bytes` of pixels for a bitmap of width × height against every open budget of this
    // thread; fails with PictureBudgetExceeded, counting nothing, when one would pass its limit.
    static void charge(std::int64_t width, std::int64_t height, std::size_t bytes);

private:
    std::size_t limit_;
    std::size_t spent_ = 0;
    PictureBudget* outer_;
};

}  // namespace platform::display
