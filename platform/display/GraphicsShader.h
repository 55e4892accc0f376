#pragma once
// A shader that fills vector drawing: it samples the fill's bitmap through its `bitmap` input
// (texels premultiplied) and receives the framework's per-vertex alpha and colour transform.
// A shader fill records a copy of it, so the object can be set up anew for the next fill.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/GraphicsShaderSnapshot.h"
#include "platform/display/Shader.h"
#include "platform/display/ShaderFillIndex.h"

namespace platform::display {

class ShaderFillState;

class GraphicsShader : public Shader, public GraphicsShaderSnapshot {
    RT_CLASS(GraphicsShader)
public:
    rt::Ref<ShaderInput> bitmap;

    // Keeps sources already set; fills in the built-in ones where none is.
    void construct();

    static const std::string& defaultVertexSource();
    static const std::string& defaultFragmentSource();
    // The framework's own parts of those sources, for shaders that build on them: the vertex
    // declarations, the statements of its vertex main, and the fragment declarations.
    static const std::string& vertexHeader();
    static const std::string& vertexBody();
    static const std::string& fragmentHeader();

    // Fills recorded while the values stay the same share one copy; a copy no recorded fill
    // holds any more is overwritten in place, so a steady frame copies nothing new. The copy
    // holding the current values is found through an index of the kept copies by key, so
    // finding it costs the same however many batches a frame draws with this shader.
    rt::Ref<rt::Object> snapshotForFill() override;
    rt::Ref<BitmapData> fillBitmap() override;
    // Makes copies ahead until `count` are kept (up to the most kept), each with room for
    // the largest values a kept copy has held, so that a frame recording more fills of this
    // shader than any before takes one of them. For a screen's set-up.
    void reserveFills(size_t count);
    // The same, and each of those copies gets room for `values` values of the parameter
    // `parameter` (a batch's per-vertex values, whose count follows its size).
    void reserveFills(size_t count, const std::string& parameter, size_t values);
    // Lets go of the pictures the shader's inputs and its kept copies no recorded fill holds
    // were last given: a screen left behind would otherwise stay in memory (its largest
    // pictures and their textures) until as many fills had been recorded again.
    void letGoOfPictures();

private:
    // As many copies as fills of this shader one frame records, give or take; past that, a
    // fresh copy each time rather than a list that only grows.
    static constexpr size_t keptFills = 256;
    struct KeptFill {
        rt::Ref<ShaderFillState> state;
        std::uint64_t key;  // ShaderFillIndex::keyOf the values it was last given
    };
    std::vector<KeptFill> fills_;
    std::optional<ShaderFillIndex> index_;
    // The id of the sources as they stand, for finding a kept fill: checked against one copy
    // of them on each snapshot, and looked up again only when they changed. Every kept fill
    // carried a copy of the sources of its own, compared whole on every find.
    std::uint64_t currentSourceId();
    std::string checkedVertex_, checkedFragment_;
    std::uint64_t checkedSourceId_ = 0;
};

}  // namespace platform::display
