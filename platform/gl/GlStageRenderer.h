#pragma once
// Draws the stage's display list with OpenGL ES 2 calls into the current context: solid
// rectangles and images, premultiplied alpha blending, one texture kept per image source.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlFramebuffer.h"
#include "platform/gl/GlGraphicsRenderer.h"
#include "platform/gl/GlRenderStats.h"
#include "platform/render/RenderContext.h"

namespace platform::gl {

class GlSoftwareGraphics;

class GlStageRenderer : public render::RenderContext {
public:
    GlStageRenderer();
    ~GlStageRenderer() override;

    // Compiles the shaders in the current context; false and a reason when that fails.
    bool initialize(std::string* error);
    // Maps stage pixels onto the drawable (which may be larger on high-density screens).
    void beginFrame(int drawableWidth, int drawableHeight, double stageWidth, double stageHeight);
    void endFrame();

    void fillRect(double x, double y, double width, double height, std::uint32_t argb) override;
    void drawImage(const render::ImageView& image, bool smoothing) override;
    void forgetImage(const void* key) override;
    // Uploads the picture between frames, when `makeCurrent` can make this renderer's context
    // current; otherwise its first draw does.
    void takePicture(const display::BitmapData& bitmap) override;
    void dropGoneImages() override;
    void setClip(const std::optional<render::ClipRect>& clip) override;
    bool drawGraphics(display::Graphics& graphics) override;
    void pushClip(const display::Affine& toWindow, const render::ClipRect& rect) override;
    void popClip() override;
    bool beginFilterLayer() override;
    void endFilterLayer(const std::vector<rt::Ref<filters::BitmapFilter>>& filters) override;

    // Makes the context this renderer draws into current, false when it cannot. Set by a window
    // whose pictures are drawn from their textures; left empty, pictures load as they did.
    std::function<bool()> makeCurrent;

    // Draw calls and texture uploads of recorded graphics since the renderer was made.
    const GlRenderStats& graphicsStats() const;

    // The drawable's pixels as RGBA rows from the top, alpha forced opaque (the window is).
    std::vector<std::uint8_t> readPixels(int& width, int& height);

private:
    struct Texture {
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    void drawQuad(double x, double y, double width, double height, const float color[4], bool textured);
    // The corners of drawQuad's quad as it sends them: position and texture coordinate each.
    // `windowTexels`: the texture is a picture of the drawable (rows bottom up) and each pixel
    // takes its own texel, as when a turned clip's content is shown.
    void quadVertices(double x, double y, double width, double height, float vertices[16], bool windowTexels) const;
    void dropUnusedTextures();
    // Has the driver reuse the slots of the frames it keeps (see dropGoneImages).
    void cycleDriverFrames();
    // Binds this renderer's program and vertex layout (again after graphics were drawn).
    void bindState();
    // Binds the vertex buffer and its layout of position and texture coordinate.
    void bindQuadLayout();

    unsigned program_ = 0, copyProgram_ = 0;
    int copyViewLocation_ = -1, copySamplerLocation_ = -1;
    unsigned buffer_ = 0;
    int positionAttribute_ = -1, uvAttribute_ = -1;
    int viewLocation_ = -1, colorLocation_ = -1, texturedLocation_ = -1, samplerLocation_ = -1;
    int adjustedLocation_ = -1, multiplierLocation_ = -1, offsetLocation_ = -1;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    double scaleX_ = 1, scaleY_ = 1;
    std::uint64_t frame_ = 0;
    // Between beginFrame and endFrame: an upload then would change the texture a batch has bound.
    bool inFrame_ = false;
    std::unordered_map<const void*, Texture> textures_;
    std::vector<std::uint8_t> upload_;
    std::unique_ptr<GlGraphicsRenderer> graphics_;
    std::unique_ptr<GlSoftwareGraphics> software_;
    // Scroll rectangles: a rotated or skewed one is drawn into the stencil buffer inside a
    // filter layer or on a target with a stencil; elsewhere its content is drawn unclipped and
    // the pixels outside it are put back at the pop (see pushClip).
    struct SavedPixels;
    struct StencilClip {
        display::Affine toWindow;
        render::ClipRect rect;
        bool stenciled = false;
        // The pixels outside the quad as they were at the push, and the box (GL's, rows from
        // the bottom) the content is kept inside.
        SavedPixels* saved = nullptr;
        int box[4] = {};
        // With `saved`: the quad and box whose outside the pop puts back, for the graphics' fills.
        GlGraphicsRenderer::KeptQuad kept;
    };
    // The innermost turned clip whose outside is put back, while the frame itself is drawn on.
    const GlGraphicsRenderer::KeptQuad* keptQuad() const;
    void drawStencilQuad(const StencilClip& clip);
    std::vector<StencilClip> clips_;
    int stencilDepth_ = 0;

    // ---- filter passes (GlStageRendererFilters.cpp) ----
    // A picture the size of the drawable, pooled across layers and frames.
    struct OffscreenTarget {
        GlFramebuffer picture;
        bool inUse = false;
    };
    struct FilterLayer {
        OffscreenTarget* target = nullptr;
        int stencilDepth = 0;  // of the target below, restored when the layer ends
    };
    // A free target of the drawable's size, bound and cleared; null when the driver cannot make one.
    OffscreenTarget* acquireTarget();
    void releaseTarget(OffscreenTarget* target);
    void deleteTargets();
    // Draws a texture over the whole framebuffer bound now, replacing or blending as set. The
    // rows of a picture rendered like the screen run bottom to top; `sourceTopDown` and
    // `targetTopDown` say which way rows run in the texture and in the framebuffer.
    void drawPicture(unsigned texture, bool sourceTopDown, bool targetTopDown);
    void restoreStencil();
    std::vector<std::unique_ptr<OffscreenTarget>> targets_;
    std::vector<FilterLayer> layers_;
    // Where the frame is drawn: the target bound at the frame's start.
    unsigned screenFramebuffer_ = 0;
    bool frameTargetHasStencil_ = false;
    // Pixels of part of the frame and a texture the drawable's size to show them from, pooled
    // across clips and frames.
    struct SavedPixels {
        unsigned texture = 0;
        int width = 0, height = 0;
        bool inUse = false;
        std::uint64_t usedFrame = 0;
        // The boxes read (GL's, rows from the bottom) and their rows, one box after another.
        int pieces = 0, boxes[4][4] = {};
        std::vector<std::uint8_t> pixels;
        // The triangles outside the quad, worked out at the save and drawn at the restore.
        int points = 0;
        float vertices[48 * 4] = {};
        // Calls visit(box, offset) for each box with pixels, offset its rows' place in pixels;
        // answers the bytes they take.
        template <class Visit>
        size_t eachBox(Visit&& visit) const {
            size_t at = 0;
            for (int i = 0; i < pieces; ++i) {
                const int* box = boxes[i];
                if (box[2] <= 0 || box[3] <= 0) continue;
                visit(box, at);
                at += static_cast<size_t>(box[2]) * static_cast<size_t>(box[3]) * 4;
            }
            return at;
        }
    };
    std::vector<std::unique_ptr<SavedPixels>> savedPixels_;
    // While nothing but clears has reached the frame: the colour every pixel holds (RGBA bytes),
    // which a turned clip then saves without reading the frame back (a flush of all drawn so far).
    bool frameUniform_ = false;
    std::uint8_t uniformColor_[4] = {};
    // A clear of the whole frame to these premultiplied, opaque channels.
    void clearedTo(const float channels[3]);
    // A free one, or null when the driver cannot make its texture.
    SavedPixels* takeSavedPixels();
    struct WindowPoint {
        float x, y;
    };
    static int triangulateOutside(const WindowPoint corners[4], const double bounds[4], WindowPoint out[48], int& pieces,
                                  double pieceBounds[4][4]);
    // The triangles (window pixels, rows from the top) covering the clip's box outside its quad,
    // and the boxes (GL's, rows from the bottom) holding their pixels; answers how many points.
    // `kept`, when given, takes the quad and the box.
    int outsideTriangles(const StencilClip& clip, WindowPoint points[48], int& pieces, int pieceBoxes[4][4],
                         GlGraphicsRenderer::KeptQuad* kept = nullptr);
    // Reads the pixels of the clip's box outside its quad, as they are now, into clip.saved.
    void saveOutside(StencilClip& clip);
    void deleteSavedPixels();
    // Puts back the saved pixels of a turned clip's box that lie outside the clip's quad.
    void restoreOutside(const StencilClip& clip);
};

}  // namespace platform::gl
