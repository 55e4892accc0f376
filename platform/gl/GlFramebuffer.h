#pragma once
// A framebuffer drawn into instead of the window's own surface: an RGBA colour texture and,
// where the driver takes one, a stencil buffer, both of one size. Used by filter
// layers and by a headless window whose surface kept its first size.
namespace platform::gl {

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;
    // Deletes what it holds: the context it was made in must be current.
    ~GlFramebuffer();

    // Makes it afresh at this size and leaves it bound. False when the driver cannot make it:
    // it then holds nothing and the framebuffer bound before stays bound.
    bool create(int width, int height);
    // Deletes what it holds (a bound framebuffer that goes falls back to the window's surface).
    void release();
    // Binds it for drawing and reading; while it holds nothing, the window's own surface.
    void bind() const;

    bool empty() const { return framebuffer_ == 0; }
    bool hasSize(int width, int height) const { return !empty() && width_ == width && height_ == height; }
    unsigned framebuffer() const { return framebuffer_; }
    unsigned texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned framebuffer_ = 0, texture_ = 0, stencil_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace platform::gl
