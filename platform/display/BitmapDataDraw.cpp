// BitmapData.draw: the transformed paint of any drawable into a bitmap, and the per-pixel
// blending every software draw ends in. Sampling goes through pixman; blending is ours, on
// straight pixels, so pixels a draw leaves alone keep their exact values.
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/PixelBlendRows.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/RenderContext.h"

namespace platform::display {

namespace {

// Coefficients within a hair of a whole number become it, so quarter turns built from
// cos/sin (6e-17 instead of 0) sample exactly.
double snap(double v) {
    double r = std::round(v);
    return std::fabs(v - r) < 1e-9 ? r : v;
}

Affine snapped(Affine m) {
    m.a = snap(m.a);
    m.b = snap(m.b);
    m.c = snap(m.c);
    m.d = snap(m.d);
    m.tx = snap(m.tx);
    m.ty = snap(m.ty);
    return m;
}

float channel(uint32_t p, int shift) { return static_cast<float>((p >> shift) & 0xFF) / 255.0f; }

uint32_t pack(float a, float r, float g, float b) {
    auto q = [](float v) -> uint32_t {
        if (!(v > 0)) return 0;
        if (v >= 1) return 255;
        return static_cast<uint32_t>(v * 255.0f + 0.5f);
    };
    return (q(a) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
}

// The blend function of a separable mode on straight channels (backdrop cb, source cs).
float blendChannel(BlendMode mode, float cb, float cs) {
    switch (mode) {
        case BlendMode::ADD:
            return std::min(1.0f, cb + cs);
        case BlendMode::SUBTRACT:
            return std::max(0.0f, cb - cs);
        case BlendMode::MULTIPLY:
            return cb * cs;
        case BlendMode::SCREEN:
            return cb + cs - cb * cs;
        case BlendMode::LIGHTEN:
            return std::max(cb, cs);
        case BlendMode::DARKEN:
            return std::min(cb, cs);
        case BlendMode::DIFFERENCE:
            return std::fabs(cb - cs);
        case BlendMode::INVERT:
            return 1.0f - cb;
        case BlendMode::OVERLAY:
            return cb <= 0.5f ? 2 * cb * cs : 1 - 2 * (1 - cb) * (1 - cs);
        case BlendMode::HARDLIGHT:
            return cs <= 0.5f ? 2 * cb * cs : 1 - 2 * (1 - cb) * (1 - cs);
        default:
            return cs;
    }
}

// The modes that paint the source over the target as it is.
bool paintsOver(BlendMode mode) { return mode == BlendMode::NORMAL || mode == BlendMode::LAYER || mode == BlendMode::SHADER; }

// One pixel of the other blend modes, on straight channels.
uint32_t blendPixel(uint32_t src, uint32_t dst, BlendMode mode, bool opaqueTarget) {
    float sa = (src >> 24) / 255.0f, da = opaqueTarget ? 1.0f : channel(dst, 24);
    if (mode == BlendMode::ERASE) return pack(da * (1 - sa), channel(dst, 16), channel(dst, 8), channel(dst, 0));
    if (mode == BlendMode::ALPHA) return pack(da * sa, channel(dst, 16), channel(dst, 8), channel(dst, 0));
    float oa = sa + da * (1 - sa);
    if (oa <= 0) return 0;
    auto mix = [&](int shift) {
        float cs = channel(src, shift), cb = channel(dst, shift);
        float premul = sa * (1 - da) * cs + sa * da * blendChannel(mode, cb, cs) + (1 - sa) * da * cb;
        return premul / oa;
    };
    return pack(oa, mix(16), mix(8), mix(0));
}

// Pixels reused from draw to draw on this thread, so that steady drawing allocates nothing;
// a very large area is given back once the draw is done.
class ScratchPixels {
public:
    explicit ScratchPixels(std::vector<uint32_t>& pixels) : pixels_(pixels) {}
    ~ScratchPixels() {
        if (pixels_.capacity() > kKept) std::vector<uint32_t>().swap(pixels_);
    }
    ScratchPixels(const ScratchPixels&) = delete;
    ScratchPixels& operator=(const ScratchPixels&) = delete;
    std::vector<uint32_t>& operator*() { return pixels_; }
    std::vector<uint32_t>* operator->() { return &pixels_; }

private:
    static constexpr size_t kKept = size_t(1) << 22;  // 16 MB
    std::vector<uint32_t>& pixels_;
};

thread_local std::vector<uint32_t> tintedRow, sampledLayer, premultipliedSource;

// The target area a source rectangle covers under a transform, clipped to the draw state.
bool coveredArea(const Affine& m, double w, double h, const BitmapDrawState& s, int& x0, int& y0, int& x1, int& y1) {
    double xs[4] = {m.mapX(0, 0), m.mapX(w, 0), m.mapX(0, h), m.mapX(w, h)};
    double ys[4] = {m.mapY(0, 0), m.mapY(w, 0), m.mapY(0, h), m.mapY(w, h)};
    double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
    x0 = static_cast<int>(std::max<double>(s.clipX0, std::floor(minX)));
    y0 = static_cast<int>(std::max<double>(s.clipY0, std::floor(minY)));
    x1 = static_cast<int>(std::min<double>(s.clipX1, std::ceil(maxX)));
    y1 = static_cast<int>(std::min<double>(s.clipY1, std::ceil(maxY)));
    return x0 < x1 && y0 < y1;
}

pixman_fixed_t fixed(double v) { return pixman_double_to_fixed(v); }

void drawContent(DisplayObject& object, BitmapData& target, const BitmapDrawState& state);

// Paints the children of a container in display order, each under its own transform, colour
// transform and alpha; invisible children are skipped.
void drawChildren(DisplayObjectContainer& container, BitmapData& target, const BitmapDrawState& state) {
    for (const auto& child : container.children()) {
        if (!child || !child->visible) continue;
        BitmapDrawState childState = state;
        Affine local = child->localTransform();
        childState.matrix = state.matrix * local;
        // The child's own colour transform and alpha come first, then what its parents apply.
        if (child->alpha != 1 || !child->colorAdjust().isIdentity()) {
            auto ct = child->get_colorTransform();
            ct->alphaMultiplier *= std::clamp(child->alpha, 0.0, 1.0);
            ct->concat(state.colorTransform);
            childState.colorTransform = ct;
        }
        if (child->scrollRect) {
            // An axis-aligned scroll rectangle clips in target pixels; under rotation the clip is its bounds.
            const ScrollRect& r = *child->scrollRect;
            Affine m = childState.matrix;
            double xs[4] = {m.mapX(r.x, r.y), m.mapX(r.x + r.width, r.y), m.mapX(r.x, r.y + r.height),
                            m.mapX(r.x + r.width, r.y + r.height)};
            double ys[4] = {m.mapY(r.x, r.y), m.mapY(r.x + r.width, r.y), m.mapY(r.x, r.y + r.height),
                            m.mapY(r.x + r.width, r.y + r.height)};
            childState.clipX0 = std::max(childState.clipX0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))));
            childState.clipX1 = std::min(childState.clipX1, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))));
            childState.clipY0 = std::max(childState.clipY0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
            childState.clipY1 = std::min(childState.clipY1, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))));
            if (childState.clipX0 >= childState.clipX1 || childState.clipY0 >= childState.clipY1) continue;
        }
        drawContent(*child, target, childState);
    }
}

// Paints what an object shows itself, without its own transform: a drawable paints itself;
// a sprite paints its vector drawing, then its children over it, as the screen shows them.
void drawContent(DisplayObject& object, BitmapData& target, const BitmapDrawState& state) {
    if (auto* drawable = dynamic_cast<IBitmapDrawable*>(&object)) {
        drawable->drawIntoBitmap(target, state);
        return;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(&object)) {
        if (auto graphics = sprite->get_graphics()) graphics->drawIntoBitmap(target, state);
    }
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) drawChildren(*container, target, state);
}

}  // namespace

void BitmapData::drawChildrenOf(DisplayObjectContainer& container, BitmapData& target, const BitmapDrawState& state) {
    drawChildren(container, target, state);
}

void BitmapData::compositeStraight(const uint32_t* source, int stride, int x, int y, int w, int h, const BitmapDrawState& state) {
    if (disposed_) return;
    int x0 = std::max({x, state.clipX0, 0}), y0 = std::max({y, state.clipY0, 0});
    int x1 = std::min({x + w, state.clipX1, width_}), y1 = std::min({y + h, state.clipY1, height_});
    if (x0 >= x1 || y0 >= y1) return;
    own();
    const geom::ColorTransform* ct = state.colorTransform && !state.colorTransform->isIdentity() ? state.colorTransform.get() : nullptr;
    bool opaque = !transparent_;
    bool over = paintsOver(state.blend);
    size_t count = static_cast<size_t>(x1 - x0);
    ScratchPixels tinted(tintedRow);
    if (ct && tinted->size() < count) tinted->resize(count);
    bool changed = false;
    for (int ty = y0; ty < y1; ++ty) {
        const uint32_t* s = source + static_cast<size_t>(ty - y) * stride + (x0 - x);
        uint32_t* d = &pixels_[static_cast<size_t>(ty) * width_ + x0];
        if (ct) {
            // Pixels the source leaves clear stay clear whatever the transform's offsets say.
            uint32_t* t = tinted->data();
            for (size_t i = 0; i < count; ++i) t[i] = (s[i] >> 24) == 0 ? 0 : ct->apply(s[i]);
            s = t;
        }
        if (over) {
            changed |= pixel::overRow(s, d, count, opaque);
            continue;
        }
        for (size_t i = 0; i < count; ++i) {
            uint32_t p = s[i];
            if ((p >> 24) == 0) continue;
            uint32_t out = blendPixel(p, d[i], state.blend, opaque);
            d[i] = opaque ? out | 0xFF000000u : out;
            changed = true;
        }
    }
    if (changed) version_ = render::freshImageVersion();
}

// The source pixels that bilinear sampling of the target area [x0, x1) x [y0, y1) under `m`
// can read, clipped to the source: the area mapped back, widened by two pixels on every side,
// so that every sample and its neighbours lie inside the part exactly as in the whole source.
static void sourceBox(const Affine& m, int x0, int y0, int x1, int y1, int& sx0, int& sy0, int& sw, int& sh) {
    Affine inv = m.inverted();
    double xs[4] = {inv.mapX(x0, y0), inv.mapX(x1, y0), inv.mapX(x0, y1), inv.mapX(x1, y1)};
    double ys[4] = {inv.mapY(x0, y0), inv.mapY(x1, y0), inv.mapY(x0, y1), inv.mapY(x1, y1)};
    double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    int left = std::max(0, static_cast<int>(std::max(-1e9, std::floor(minX))) - 2);
    int top = std::max(0, static_cast<int>(std::max(-1e9, std::floor(minY))) - 2);
    int right = std::min(sw, static_cast<int>(std::min(1e9, std::ceil(maxX))) + 2);
    int bottom = std::min(sh, static_cast<int>(std::min(1e9, std::ceil(maxY))) + 2);
    sx0 = left;
    sy0 = top;
    sw = right - left;
    sh = bottom - top;
}

void BitmapData::drawIntoBitmap(BitmapData& target, const BitmapDrawState& state) {
    if (disposed_ || width_ == 0 || height_ == 0) return;
    resident();
    Affine m = snapped(state.matrix);
    // A whole-pixel translation needs no resampling.
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty) && std::fabs(m.tx) < 1e9 &&
        std::fabs(m.ty) < 1e9) {
        if (&target == this) {
            std::vector<uint32_t> copy = pixels_;
            target.compositeStraight(copy.data(), width_, static_cast<int>(m.tx), static_cast<int>(m.ty), width_, height_, state);
        } else {
            target.compositeStraight(pixels_.data(), width_, static_cast<int>(m.tx), static_cast<int>(m.ty), width_, height_, state);
        }
        return;
    }
    if (m.a * m.d - m.b * m.c == 0) return;  // a flattened source covers no area
    // A quarter turn onto whole pixels samples pixel centres exactly, where bilinear equals
    // nearest; nearest keeps half-transparent pixels exact.
    bool quarterTurn = ((std::fabs(m.a) == 1 && std::fabs(m.d) == 1 && m.b == 0 && m.c == 0) ||
                        (std::fabs(m.b) == 1 && std::fabs(m.c) == 1 && m.a == 0 && m.d == 0)) &&
                       m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    bool smoothing = state.smoothing && !quarterTurn;
    int x0, y0, x1, y1;
    if (!coveredArea(m, width_, height_, state, x0, y0, x1, y1)) return;
    int w = x1 - x0, h = y1 - y0;

    // Nearest sampling copies pixels without arithmetic, so straight pixels pass through
    // untouched; bilinear sampling averages, which is only right on premultiplied pixels.
    // pixman only reads the source, so nearest sampling can use the pixels in place.
    ScratchPixels source(premultipliedSource), layer(sampledLayer);
    uint32_t* sourceData = pixels_.data();
    int sourceStride = width_;
    // Bilinear sampling reads only the source pixels under the covered area, so only those are
    // premultiplied: a source much larger than the target (a stage backdrop) costs what shows.
    int sx0 = 0, sy0 = 0, sw = width_, sh = height_;
    if (smoothing) {
        sourceBox(m, x0, y0, x1, y1, sx0, sy0, sw, sh);
        if (sw <= 0 || sh <= 0) return;
        source->resize(static_cast<size_t>(sw) * sh);
        for (int row = 0; row < sh; ++row)
            std::memcpy(source->data() + static_cast<size_t>(row) * sw, pixels_.data() + static_cast<size_t>(sy0 + row) * width_ + sx0,
                        static_cast<size_t>(sw) * sizeof(uint32_t));
        sourceData = source->data();
        sourceStride = sw;
        pixel::premultiplyRow(sourceData, source->size());
    }
    layer->assign(static_cast<size_t>(w) * h, 0);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, sw, sh, sourceData, sourceStride * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, layer->data(), w * 4);
    // pixman maps destination pixels back into the source: the inverse of (the part's offset,
    // then m, then -origin).
    Affine toLayer = Affine{1, 0, 0, 1, -static_cast<double>(x0), -static_cast<double>(y0)} * m *
                     Affine{1, 0, 0, 1, static_cast<double>(sx0), static_cast<double>(sy0)};
    Affine inv = toLayer.inverted();
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = fixed(inv.a);
    t.matrix[0][1] = fixed(inv.c);
    t.matrix[0][2] = fixed(inv.tx);
    t.matrix[1][0] = fixed(inv.b);
    t.matrix[1][1] = fixed(inv.d);
    t.matrix[1][2] = fixed(inv.ty);
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, smoothing ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, w, h);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    if (smoothing) pixel::unpremultiplyRow(layer->data(), layer->size());
    target.compositeStraight(layer->data(), w, x0, y0, w, h, state);
}

void BitmapData::draw(const rt::Ref<rt::Object>& source, const rt::Ref<geom::Matrix>& matrix,
                      const rt::Ref<geom::ColorTransform>& colorTransform, std::optional<BlendMode> blendMode,
                      const rt::Ref<geom::Rectangle>& clip, bool smoothing) {
    if (disposed_ || !source) return;
    BitmapDrawState state;
    if (matrix) state.matrix = Affine{matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty};
    state.colorTransform = colorTransform;
    state.blend = blendMode.value_or(BlendMode::NORMAL);
    state.smoothing = smoothing;
    if (!clipRect(clip.get(), state.clipX0, state.clipY0, state.clipX1, state.clipY1)) return;
    // The stage of a window is what the renderer shows: read it back rather than repainting it.
    if (auto* stage = dynamic_cast<Stage*>(source.get()); stage && stage->capture) {
        if (auto picture = stage->capture(); picture && picture.get() != this) {
            picture->drawIntoBitmap(*this, state);
            return;
        }
    }
    if (auto* object = dynamic_cast<DisplayObject*>(source.get())) {
        // The source's own position, scale, alpha and colour transform are not applied: only its content is.
        drawContent(*object, *this, state);
    } else if (auto* drawable = dynamic_cast<IBitmapDrawable*>(source.get())) {
        drawable->drawIntoBitmap(*this, state);
    }
}

}  // namespace platform::display
