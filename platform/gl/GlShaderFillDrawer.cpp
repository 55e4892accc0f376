#include "platform/gl/GlShaderFillDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <regex>
#include <span>

#include "platform/display/BitmapData.h"
#include "platform/display/GraphicsGeometry.h"
#include "platform/display/ShaderFillState.h"
#include "platform/gl/GlDriver.h"
#include "platform/system/System.h"

namespace platform::gl {

GlShaderFillDrawer::~GlShaderFillDrawer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (quadIndexBuffer_) glDeleteBuffers(1, &quadIndexBuffer_);
}

namespace {

// The quads of one part of a large batch (see draw).
constexpr size_t quadsPerPart = 6144;

// True when the first `count` values are all 1. A batch's per-vertex values run to hundreds of
// thousands, tested every draw: a block at a time, without a branch a value, as bits (1 has one
// pattern only) in four independent runs, so no test waits on a floating-point compare.
bool everyValueIsOne(const std::vector<double>& values, size_t count) {
    constexpr std::uint64_t one = std::bit_cast<std::uint64_t>(1.0);
    constexpr size_t block = 512;
    const double* at = values.data();
    for (size_t start = 0; start < count; start += block) {
        const size_t end = std::min(count, start + block);
        std::uint64_t differs[4] = {0, 0, 0, 0};
        size_t i = start;
        for (; i + 4 <= end; i += 4)
            for (size_t j = 0; j < 4; ++j) differs[j] |= std::bit_cast<std::uint64_t>(at[i + j]) ^ one;
        for (; i < end; ++i) differs[0] |= std::bit_cast<std::uint64_t>(at[i]) ^ one;
        if ((differs[0] | differs[1] | differs[2] | differs[3]) != 0) return false;
    }
    return true;
}

}  // namespace

bool GlShaderFillDrawer::wideIndices() {
    if (!wideIndicesKnown_) {
        // Core in ES 3, an extension in ES 2.
        auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        wideIndices_ = (version && std::strstr(version, "OpenGL ES 2") == nullptr) ||
                       (extensions && std::strstr(extensions, "GL_OES_element_index_uint") != nullptr);
        drawsQuads_ = GlDriver::desktop();
        mapsBuffers_ = GlDriver::majorVersion() >= 3;
        wideIndicesKnown_ = true;
    }
    return wideIndices_;
}

unsigned GlShaderFillDrawer::quadIndicesFor(size_t quads) {
    if (!quadIndexBuffer_) glGenBuffers(1, &quadIndexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    if (quads > quadIndexCapacity_) {
        // The pattern is the same for every batch: grown when a batch is larger, never rewritten.
        size_t capacity = std::max(quads, quadIndexCapacity_ * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(capacity * 6);
        for (std::uint32_t first = 0; first < capacity * 4; first += 4)
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        quadIndexCapacity_ = capacity;
    }
    return quadIndexBuffer_;
}

bool GlShaderFillDrawer::drawQuads(const display::ShaderFillState& shader, const display::BitmapData* bitmap,
                                   const display::GraphicsCommand::DrawQuads& q, const Target& target) {
    corners_.clear();
    double bw = bitmap && bitmap->get_width() > 0 ? bitmap->get_width() : 1;
    double bh = bitmap && bitmap->get_height() > 0 ? bitmap->get_height() : 1;
    // Each quad reads four entries of a per-vertex array: its corners top-left, top-right,
    // bottom-left, bottom-right (0 … 3). They are sent around the quad, top-left, top-right,
    // bottom-right, bottom-left: drawn as one GL quad on a desktop context, else as two triangles
    // sharing the diagonal, indexed with 32-bit indices or each triangle's three written out.
    static const int around[4] = {0, 1, 3, 2}, written[6] = {0, 1, 3, 0, 3, 2};
    quadCorners_ = drawsQuads() || wideIndices();
    quadOrder_ = quadCorners_ ? std::span<const int>(around) : std::span<const int>(written);
    // The corners go from the quads straight into the vertex data, in one pass.
    quads_ = &q;
    quadsWidth_ = bw, quadsHeight_ = bh;
    bool drawn = draw(shader, bitmap, target);
    quads_ = nullptr;
    return drawn;
}

bool GlShaderFillDrawer::drawTriangles(const display::ShaderFillState& shader, const display::BitmapData* bitmap,
                                       const display::GraphicsCommand::DrawTriangles& t, const Target& target) {
    corners_.clear();
    quadCorners_ = false;
    display::TriangleUv uv(t);
    display::forEachTriangle(t, [&](const size_t(&idx)[3]) {
        double x[3], y[3], u[3], v[3];
        for (int j = 0; j < 3; ++j) {
            x[j] = t.vertices[idx[j] * 2], y[j] = t.vertices[idx[j] * 2 + 1];
            u[j] = uv.present ? uv.u(t, idx[j]) : 0, v[j] = uv.present ? uv.v(t, idx[j]) : 0;
            if (!display::allFinite({x[j], y[j], u[j], v[j]})) return;
        }
        for (int j = 0; j < 3; ++j) corners_.emplace_back(x[j], y[j], u[j], v[j], idx[j]);
    });
    return draw(shader, bitmap, target);
}

bool GlShaderFillDrawer::drawTexture(const display::ShaderFillState& shader, unsigned texture, int width, int height,
                                     const Target& target) {
    corners_.clear();
    quadCorners_ = false;
    if (!texture || width <= 0 || height <= 0) return false;
    static const int order[6] = {0, 1, 2, 1, 3, 2};
    for (int corner : order) {
        double u = (corner & 1) ? 1 : 0, v = (corner & 2) ? 1 : 0;
        corners_.emplace_back(u * width, v * height, u, v, static_cast<size_t>(corner));
    }
    pictureTexture_ = texture;
    pictureWidth_ = width;
    pictureHeight_ = height;
    bool drawn = draw(shader, nullptr, target);
    pictureTexture_ = 0;
    pictureWidth_ = pictureHeight_ = 0;
    return drawn;
}

GlShaderFillDrawer::Switches GlShaderFillDrawer::switchesOf(const std::string& vertexSource, const std::string& fragmentSource) {
    static const std::regex declaration(R"(\buniform\s+bool\s+([A-Za-z_][A-Za-z0-9_]*)\s*;)");
    Switches switches;
    for (const std::string* source : {&vertexSource, &fragmentSource})
        for (std::sregex_iterator it(source->begin(), source->end(), declaration), end; it != end; ++it)
            if (std::find(switches.names.begin(), switches.names.end(), (*it)[1].str()) == switches.names.end())
                switches.names.push_back((*it)[1]);
    // Past a handful of switches the variants would outnumber their use.
    if (switches.names.size() > 8) switches.names.clear();
    static const std::regex scalarAttribute(R"(\battribute\s+float\s+([A-Za-z_][A-Za-z0-9_]*)\s*;)");
    for (std::sregex_iterator it(vertexSource.begin(), vertexSource.end(), scalarAttribute), end; it != end; ++it)
        if (switches.scalars.size() < 4) switches.scalars.push_back((*it)[1]);
    return switches;
}

std::string GlShaderFillDrawer::withoutTransparentTexelTests(const std::string& source, const std::vector<std::string>& offSwitches) {
    // "if (c.a == 0.0) { return vec4(0.0, 0.0, 0.0, 0.0); }" then "if (!s) { return c * k; }" with s
    // off, c sampled by "vec4 c = texture2D(…);" and not changed since.
    static const std::regex test(
        R"(if\s*\(\s*(\w+)\.a\s*==\s*0\.0\s*\)\s*\{\s*return\s+vec4\s*\(\s*0\.0\s*,\s*0\.0\s*,\s*0\.0\s*,\s*0\.0\s*\)\s*;\s*\}\s*)"
        R"((if\s*\(\s*!\s*(\w+)\s*\)\s*\{\s*return\s+(\w+)\s*\*\s*\w+\s*;\s*\}))");
    std::string out;
    auto from = source.cbegin();
    for (std::sregex_iterator it(source.begin(), source.end(), test), end; it != end; ++it) {
        const std::smatch& m = *it;
        const std::string texel = m[1], scaled = m[4], gate = m[3];
        bool dropped = false;
        if (texel == scaled && std::find(offSwitches.begin(), offSwitches.end(), gate) != offSwitches.end()) {
            std::string before(source.cbegin(), m[0].first);
            std::smatch sample;
            static const std::regex anySample(R"(\bvec4\s+(\w+)\s*=\s*texture2D\s*\()");
            // The texel's last declaration before the test, and no write to it after that.
            size_t declared = std::string::npos;
            for (std::sregex_iterator d(before.begin(), before.end(), anySample), dEnd; d != dEnd; ++d)
                if ((*d)[1] == texel) declared = static_cast<size_t>(d->position(0));
            if (declared != std::string::npos) {
                std::regex write("\\b" + texel + "\\s*(\\.\\w+\\s*)?[-+*/]?=[^=]");
                std::string since = before.substr(declared);
                since = since.substr(since.find('=') + 1);
                dropped = !std::regex_search(since, write);
            }
        }
        out.append(from, m[0].first);
        out.append(dropped ? m[2].str() : m[0].str());
        from = m[0].second;
    }
    out.append(from, source.cend());
    return out;
}

const GlShaderProgram& GlShaderFillDrawer::programFor(const display::ShaderFillState& shader, const render::ColorAdjust& frameworkColor,
                                                      bool tinting, bool premultipliedInputs, double alpha, size_t vertexEntries) {
    std::uint64_t sourceId =
        shader.sourceId ? shader.sourceId : display::ShaderFillState::sourceIdOf(shader.vertexSource, shader.fragmentSource);
    auto found = switches_.find(sourceId);
    if (found == switches_.end()) found = switches_.emplace(sourceId, switchesOf(shader.vertexSource, shader.fragmentSource)).first;
    Switches& switches = found->second;
    if (switches.names.empty() && switches.scalars.empty())
        return programs_.programFor(sourceId, shader.vertexSource, shader.fragmentSource, tinting);
    // Each boolean uniform holds one value for the whole draw: the program is built with it as
    // a constant, so the compiler drops the branches (and the varyings) the draw never takes.
    unsigned values = 0;
    std::vector<std::string>& off = offSwitches_;
    off.clear();
    for (size_t i = 0; i < switches.names.size(); ++i) {
        const std::string& name = switches.names[i];
        bool on;
        if (name == "openfl_HasColorTransform")
            on = !frameworkColor.isIdentity();
        else if (const auto* p = shader.parameter(name))
            on = !p->value.empty() && p->value[0] != 0;
        else
            on = false;  // a uniform nobody sets reads as false
        if (on) values |= 1u << i;
    }
    // A scalar attribute that is 1 at every vertex (the framework's alpha of an opaque object, a
    // batch's alphas when none is faded) is built in as the constant 1, so the products it
    // takes part in fold away, down to the texel itself.
    unsigned units = 0;
    for (size_t i = 0; i < switches.scalars.size(); ++i) {
        const std::string& name = switches.scalars[i];
        bool unit = false;
        if (name == "openfl_Alpha") {
            unit = std::clamp(alpha, 0.0, 1.0) == 1.0;
        } else if (const auto* p = shader.parameter(name); p && p->value.size() >= vertexEntries && vertexEntries > 0) {
            unit = everyValueIsOne(p->value, vertexEntries);
        }
        if (unit) units |= 1u << i;
    }
    unsigned key = (values << 5) | (units << 1) | (premultipliedInputs ? 1 : 0);
    auto variant = switches.variants.find(key);
    if (variant == switches.variants.end()) {
        for (size_t i = 0; i < switches.names.size(); ++i)
            if (!((values >> i) & 1)) off.push_back(switches.names[i]);
        auto fixed = [&](const std::string& source) {
            std::string out = source;
            for (size_t i = 0; i < switches.names.size(); ++i) {
                std::regex declaration("\\buniform\\s+bool\\s+" + switches.names[i] + "\\s*;");
                out = std::regex_replace(out, declaration,
                                         "const bool " + switches.names[i] + ((values >> i) & 1 ? " = true;" : " = false;"));
            }
            for (size_t i = 0; i < switches.scalars.size(); ++i) {
                if (!((units >> i) & 1)) continue;
                std::regex declaration("\\battribute\\s+float\\s+" + switches.scalars[i] + "\\s*;");
                out = std::regex_replace(out, declaration, "const float " + switches.scalars[i] + " = 1.0;");
            }
            return out;
        };
        Variant made{fixed(shader.vertexSource), fixed(shader.fragmentSource), 0};
        // Every texture a fill samples from a bitmap holds premultiplied texels, so a texel of
        // alpha 0 is transparent black already and a test for it that only returns it scaled
        // changes nothing; it costs the software rasteriser its straight-line fast path.
        if (premultipliedInputs) made.fragmentSource = withoutTransparentTexelTests(made.fragmentSource, off);
        made.sourceId = display::ShaderFillState::sourceIdOf(made.vertexSource, made.fragmentSource);
        variant = switches.variants.emplace(key, std::move(made)).first;
    }
    const Variant& chosen = variant->second;
    return programs_.programFor(chosen.sourceId, chosen.vertexSource, chosen.fragmentSource, tinting);
}

bool GlShaderFillDrawer::draw(const display::ShaderFillState& shader, const display::BitmapData* bitmap, const Target& target) {
    // Corners: those of quads_ when it is set (at most `corners` of them), else corners_.
    size_t corners = 0, vertexEntries = 0;
    if (quads_) {
        // Per-vertex parameters are read up to the last quad drawn.
        display::QuadEntry last;
        for (size_t k = display::quadCount(*quads_); k-- > 0;)
            if (display::quadAt(*quads_, k, last)) {
                vertexEntries = k * 4 + 4;
                corners = (k + 1) * quadOrder_.size();
                break;
            }
    } else {
        corners = corners_.size();
        for (const Corner& c : corners_) vertexEntries = std::max(vertexEntries, c.source + 1);
    }
    if (corners == 0) return false;
    // Under a colour transform the renderer applies it to what the shader drew, once, so that
    // shaders which replace the framework's colour inputs with their own (the engine's batch
    // shader does) are tinted like everything else; the framework's inputs then say "none".
    bool tinting = !target.color.isIdentity();
    static const render::ColorAdjust none;
    const render::ColorAdjust& frameworkColor = tinting ? none : target.color;
    // Pictures of filter passes were blended together and are not known to be premultiplied exactly.
    const GlShaderProgram& program = programFor(shader, frameworkColor, tinting, pictureTexture_ == 0, target.alpha, vertexEntries);
    if (!program.id) return false;
    // Inputs first: a missing bitmap leaves nothing to sample.
    auto& units = units_;
    units.clear();
    for (size_t i = 0; i < shader.inputs.size(); ++i) {
        const auto& input = shader.inputs[i];
        const display::BitmapData* source = input.name == "bitmap" && bitmap ? bitmap : input.bitmap.get();
        unsigned texture = input.name == "bitmap" && pictureTexture_ ? pictureTexture_
                           : source                                  ? textures_.textureFor(*source, target.frame)
                                                                     : 0;
        if (!texture) {
            if (input.name == "bitmap") return false;
            texture = textures_.white();
        }
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint filter = input.filter == display::ShaderFilter::LINEAR ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        units.emplace_back(static_cast<int>(i), texture);
    }
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(program.id);

    // Uniforms: the framework's, then the recorded parameters from their first elements.
    const auto& m = target.toDrawable;
    float sx = static_cast<float>(2.0 / std::max(target.drawableWidth, 1)),
          sy = static_cast<float>(2.0 / std::max(target.drawableHeight, 1));
    // Object space to clip space, column-major: drawable pixels (y down) to clip (y up).
    const float matrix[16] = {static_cast<float>(m.a) * sx,
                              -static_cast<float>(m.b) * sy,
                              0,
                              0,
                              static_cast<float>(m.c) * sx,
                              -static_cast<float>(m.d) * sy,
                              0,
                              0,
                              0,
                              0,
                              1,
                              0,
                              static_cast<float>(m.tx) * sx - 1,
                              1 - static_cast<float>(m.ty) * sy,
                              0,
                              1};
    using Role = GlShaderProgram::Role;
    for (const auto& uniform : program.uniforms) {
        if (uniform.role == Role::MATRIX)
            glUniformMatrix4fv(uniform.location, 1, GL_FALSE, matrix);
        else if (uniform.role == Role::TEXTURE_SIZE) {
            if (pictureTexture_)
                glUniform2f(uniform.location, static_cast<float>(pictureWidth_), static_cast<float>(pictureHeight_));
            else
                glUniform2f(uniform.location, bitmap ? static_cast<float>(bitmap->get_width()) : 0.f,
                            bitmap ? static_cast<float>(bitmap->get_height()) : 0.f);
        } else if (uniform.role == Role::HAS_COLOR_TRANSFORM)
            glUniform1i(uniform.location, frameworkColor.isIdentity() ? 0 : 1);
        else if (uniform.role == Role::WORLD_MULTIPLIER || uniform.role == Role::WORLD_OFFSET) {
            bool multiplier = uniform.role == Role::WORLD_MULTIPLIER;
            float values[4];
            for (int j = 0; j < 4; ++j)
                values[j] = static_cast<float>(multiplier ? target.color.multiplier[j] : target.color.offset[j] / 255.0);
            glUniform4fv(uniform.location, 1, values);
        } else if (uniform.type == GL_SAMPLER_2D) {
            for (size_t i = 0; i < shader.inputs.size(); ++i)
                if (shader.inputs[i].name == uniform.name) glUniform1i(uniform.location, static_cast<GLint>(i));
        } else if (const auto* p = shader.parameter(uniform.name)) {
            float values[16] = {};
            for (int j = 0; j < uniform.components && j < 16 && static_cast<size_t>(j) < p->value.size(); ++j)
                values[j] = static_cast<float>(p->value[j]);
            switch (uniform.type) {
                case GL_BOOL:
                    glUniform1i(uniform.location, values[0] != 0);
                    break;
                case GL_INT:
                    glUniform1i(uniform.location, static_cast<GLint>(values[0]));
                    break;
                case GL_FLOAT:
                    glUniform1f(uniform.location, values[0]);
                    break;
                case GL_FLOAT_VEC2:
                    glUniform2fv(uniform.location, 1, values);
                    break;
                case GL_FLOAT_VEC3:
                    glUniform3fv(uniform.location, 1, values);
                    break;
                case GL_FLOAT_VEC4:
                    glUniform4fv(uniform.location, 1, values);
                    break;
                case GL_FLOAT_MAT2:
                    glUniformMatrix2fv(uniform.location, 1, GL_FALSE, values);
                    break;
                case GL_FLOAT_MAT3:
                    glUniformMatrix3fv(uniform.location, 1, GL_FALSE, values);
                    break;
                case GL_FLOAT_MAT4:
                    glUniformMatrix4fv(uniform.location, 1, GL_FALSE, values);
                    break;
                default:
                    break;
            }
        }
    }

    // Attributes. Those with one value for every vertex (the framework's alpha and colour
    // transform, parameters without values) are constant attributes; the rest are interleaved
    // per vertex in the order the driver lists them, only as wide as their values.
    feeds_.clear();
    int stride = 0;
    for (const auto& attribute : program.attributes) {
        Feed feed{Feed::ZERO, &attribute, nullptr, {0, 0, 0, 0}, 0, 0};
        if (attribute.role == Role::POSITION)
            feed.kind = Feed::POSITION, feed.width = 2;
        else if (attribute.role == Role::TEXTURE_COORD)
            feed.kind = Feed::TEXTURE_COORD, feed.width = 2;
        else if (attribute.role == Role::ALPHA)
            feed.constant[0] = static_cast<float>(std::clamp(target.alpha, 0.0, 1.0));
        else if (attribute.role == Role::COLOR_MULTIPLIER)
            for (int j = 0; j < 4; ++j) feed.constant[j] = static_cast<float>(frameworkColor.multiplier[j]);
        else if (attribute.role == Role::COLOR_OFFSET)
            for (int j = 0; j < 4; ++j) feed.constant[j] = static_cast<float>(frameworkColor.offset[j]);
        else if (const auto* p = shader.parameter(attribute.name); p && !p->value.empty())
            feed.kind = Feed::PARAMETER, feed.parameter = p, feed.width = attribute.components;
        feed.offset = stride;
        stride += feed.width;
        feeds_.push_back(feed);
    }
    const size_t step = static_cast<size_t>(stride);
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Storage made anew each draw costs the driver fresh pages every frame: it is kept, and
    // only grown.
    size_t bound = corners * step * sizeof(float);
    if (bound > bufferCapacity_) {
        bufferCapacity_ = std::max(bound, bufferCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr, GL_STREAM_DRAW);
    }
    for (const Feed& feed : feeds_) {
        if (feed.attribute->location < 0) continue;
        auto location = static_cast<GLuint>(feed.attribute->location);
        if (feed.width == 0) {
            glDisableVertexAttribArray(location);
            glVertexAttrib4fv(location, feed.constant);
            continue;
        }
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, std::min(feed.width, 4), GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                              reinterpret_cast<const void*>(static_cast<size_t>(feed.offset) * sizeof(float)));
    }
    // Quads drawn as two indexed triangles each, where the context has no GL quads.
    const bool indexedQuads = quadCorners_ && !drawsQuads();
    if (indexedQuads) quadIndicesFor(corners / 4);
    // Corners of a batch of quads are written straight into the buffer's storage where the
    // driver maps it, a part at a time (see below), else into data_ and copied from there.
    bool mapping = quads_ && step > 0 && mapsBuffers(), mapped = false;
    float* out = nullptr;
    // Where corners [first, first + count) are written: the first part of a draw gives the
    // buffer fresh storage, so a driver still drawing the last batch from the old one never
    // waits; later parts are ranges of that storage no draw has read yet.
    auto startPart = [&](size_t first, size_t count) {
        if (count == 0) {
            out = nullptr, mapped = false;
            return;
        }
        if (mapping) {
            GLbitfield access =
                GL_MAP_WRITE_BIT | (first == 0 ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
            void* storage = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * step * sizeof(float)),
                                             static_cast<GLsizeiptr>(count * step * sizeof(float)), access);
            if (storage) {
                out = static_cast<float*>(storage);
                mapped = true;
                return;
            }
            mapping = false;  // written and copied from here on
        }
        if (data_.size() < corners * step) data_.resize(corners * step);
        out = data_.data() + first * step;
        mapped = false;
    };
    // Sends corners [first, first + count) and draws them.
    auto submit = [&](size_t first, size_t count) {
        if (mapped) {
            mapped = false;
            glUnmapBuffer(GL_ARRAY_BUFFER);
        } else if (count > 0) {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * step * sizeof(float)),
                            static_cast<GLsizeiptr>(count * step * sizeof(float)), data_.data() + first * step);
        }
        if (count == 0) return;
        if (indexedQuads) {
            // Four corners a quad; the shared index buffer makes its two triangles.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count / 4 * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(first / 4 * 6 * sizeof(std::uint32_t)));
        } else if (quadCorners_) {
            glDrawArrays(GlDriver::quadsPrimitive, static_cast<GLint>(first), static_cast<GLsizei>(count));
        } else {
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
        }
        ++stats_.drawCalls;
    };
    auto vertex = [&](float x, float y, float u, float v, size_t source) {
        for (const Feed& feed : feeds_) {
            float* at = out + feed.offset;
            switch (feed.kind) {
                case Feed::POSITION:
                    at[0] = x, at[1] = y;
                    break;
                case Feed::TEXTURE_COORD:
                    at[0] = u, at[1] = v;
                    break;
                case Feed::PARAMETER: {
                    const std::vector<double>& values = feed.parameter->value;
                    const size_t width = static_cast<size_t>(feed.width), first = source * width;
                    for (size_t j = 0; j < width; ++j) at[j] = first + j < values.size() ? static_cast<float>(values[first + j]) : 0.f;
                    break;
                }
                case Feed::ZERO:
                    break;
            }
        }
        out += step;
    };
    // Where the position and the texture coordinate go in a vertex, when they are all it holds
    // (the usual batch: every other input is a constant): then each corner is written straight.
    int positionAt = -1, coordAt = -1;
    bool onlyPlaces = !feeds_.empty();
    for (const Feed& feed : feeds_) {
        if (feed.kind == Feed::POSITION)
            positionAt = feed.offset;
        else if (feed.kind == Feed::TEXTURE_COORD)
            coordAt = feed.offset;
        else if (feed.kind == Feed::PARAMETER)
            onlyPlaces = false;
    }
    if (quads_) {
        const double bw = quadsWidth_, bh = quadsHeight_;
        // The whole batch goes to the driver at once, or in parts as it is written, each part
        // its own draw (RunOptions::vertexUpload; bench/NOTES.md says what each costs). No part
        // is flushed: a flush part-way costs the drawing thread more than the rasteriser threads
        // gain. The same quads in the same order: the picture is the same.
        const bool inParts = system::System::runOptions().vertexUpload == app::VertexUpload::PARTS;
        const size_t part = inParts ? quadsPerPart * 4 : corners;
        size_t written = 0, sent = 0;
        // A quad's corners share two texture columns and two rows, and neighbouring quads mostly
        // show the same part of the bitmap: the columns and rows are divided out once for a run
        // of quads with the same rectangle (none is NaN, so the first quad always divides).
        double divided[4] = {NAN, NAN, NAN, NAN};
        float u[2] = {0, 0}, v[2] = {0, 0};
        auto texCoords = [&](const display::QuadEntry& quad) {
            if (quad.x == divided[0] && quad.y == divided[1] && quad.width == divided[2] && quad.height == divided[3]) return;
            u[0] = static_cast<float>((quad.x + 0.0) / bw), u[1] = static_cast<float>((quad.x + quad.width) / bw);
            v[0] = static_cast<float>((quad.y + 0.0) / bh), v[1] = static_cast<float>((quad.y + quad.height) / bh);
            divided[0] = quad.x, divided[1] = quad.y, divided[2] = quad.width, divided[3] = quad.height;
        };
        auto endOfQuad = [&] {
            if (quadCorners_ && written - sent >= part) {
                submit(sent, written - sent);
                sent = written;
                startPart(sent, std::min(part, corners - sent));
            }
        };
        auto place = [&](const display::QuadEntry& quad, auto&& write) {
            const display::Affine& m = quad.transform;
            texCoords(quad);
            for (int corner : quadOrder_) {
                double cx = (corner & 1) ? quad.width : 0, cy = (corner & 2) ? quad.height : 0;
                write(static_cast<float>(m.mapX(cx, cy)), static_cast<float>(m.mapY(cx, cy)), u[corner & 1], v[(corner >> 1) & 1],
                      quad.index * 4 + static_cast<size_t>(corner));
                ++written;
            }
            endOfQuad();
        };
        startPart(0, quadCorners_ ? std::min(part, corners) : corners);
        if (onlyPlaces && quadCorners_ && positionAt >= 0 && coordAt >= 0) {
            // The usual batch: four corners a quad sent around it, each corner its position and
            // its coordinate and nothing else. The same numbers as the general writer below,
            // without its choices made again at every corner.
            const size_t p = static_cast<size_t>(positionAt), t = static_cast<size_t>(coordAt);
            display::forEachQuad(*quads_, [&](const display::QuadEntry& quad) {
                const display::Affine& m = quad.transform;
                texCoords(quad);
                // The transform's products with the two sides, each made once: a product with
                // a zero side only adds a zero to the sum, so the corners are the same numbers.
                const double aw = m.a * quad.width, bw = m.b * quad.width, ch = m.c * quad.height, dh = m.d * quad.height;
                auto corner = [&](double x, double y, int column, int row) {
                    out[p] = static_cast<float>(x), out[p + 1] = static_cast<float>(y);
                    out[t] = u[column], out[t + 1] = v[row];
                    out += step;
                };
                corner(m.tx, m.ty, 0, 0);
                corner(aw + m.tx, bw + m.ty, 1, 0);
                corner((aw + ch) + m.tx, (bw + dh) + m.ty, 1, 1);
                corner(ch + m.tx, dh + m.ty, 0, 1);
                written += 4;
                endOfQuad();
            });
        } else if (onlyPlaces) {
            // Constant inputs take no room, so the vertex is the position and the coordinate
            // (either may be missing from a shader that does not use it).
            display::forEachQuad(*quads_, [&](const display::QuadEntry& quad) {
                place(quad, [&](float x, float y, float u, float v, size_t) {
                    if (positionAt >= 0) out[positionAt] = x, out[positionAt + 1] = y;
                    if (coordAt >= 0) out[coordAt] = u, out[coordAt + 1] = v;
                    out += step;
                });
            });
        } else {
            display::forEachQuad(*quads_, [&](const display::QuadEntry& quad) { place(quad, vertex); });
        }
        // Quads passed over leave fewer corners than the bound.
        submit(sent, written - sent);
    } else {
        startPart(0, corners);
        for (const Corner& c : corners_) vertex(c.x, c.y, c.u, c.v, c.source);
        submit(0, corners);
    }
    if (indexedQuads) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (const Feed& feed : feeds_)
        if (feed.attribute->location >= 0) glDisableVertexAttribArray(static_cast<GLuint>(feed.attribute->location));
    for (auto& [unit, texture] : units) {
        (void)texture;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    return true;
}

}  // namespace platform::gl
