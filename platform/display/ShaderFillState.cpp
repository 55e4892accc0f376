/*
 * Copies a shader's state into storage that can be reused, and tells whether a kept copy still
 * equals a shader. A caller can ask hasRoomFor before assign, which overwrites strings and vectors
 * in place. Parameters and inputs are paired with the shader's by position, so the same set in
 * another order does not match. sourceIdOf gives each pair of sources a number from a table shared
 * by the whole process, and that number lets one form of matches skip comparing the source text.
 */
#include "platform/display/ShaderFillState.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/display/Shader.h"

namespace platform::display {

namespace {

using SourcePair = std::pair<std::string, std::string>;

// Orders stored pairs against pairs of views, so a look-up builds no strings.
struct SourceOrder {
    using is_transparent = void;
    using View = std::pair<std::string_view, std::string_view>;
    static View view(const SourcePair& p) { return {p.first, p.second}; }
    // The three overloads must give one and the same order, or a look-up by views would miss
    // stored pairs. They do, because std::string and std::string_view compare characters alike.
    bool operator()(const SourcePair& a, const SourcePair& b) const { return a < b; }
    bool operator()(const SourcePair& a, const View& b) const { return view(a) < b; }
    bool operator()(const View& a, const SourcePair& b) const { return a < view(b); }
};

}  // namespace

void ShaderFillState::construct(const Shader& shader) { assign(shader); }

void ShaderFillState::assign(const Shader& shader) {
    // Ids start at 1, so 0 means none has been given yet. Without that test a new state assigned
    // from a shader with two empty sources would find the strings equal and keep 0.
    if (vertexSource != shader.glVertexSource || fragmentSource != shader.glFragmentSource || sourceId == 0) {
        vertexSource = shader.glVertexSource;
        fragmentSource = shader.glFragmentSource;
        sourceId = sourceIdOf(vertexSource, fragmentSource);
    }
    const auto& from = shader.parameters();
    // Shrinking destroys the parameters past the new size along with their buffers, so room() can
    // drop after assigning from a shader with fewer parameters.
    parameters.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
        const auto& p = *from[i];
        auto& to = parameters[i];
        if (to.name != p.name) to.name = p.name;
        if (to.type != p.type) to.type = p.type;
        to.isAttribute = p.isAttribute;
        to.components = p.componentCount();
        to.value.assign(p.value.begin(), p.value.end());
    }
    const auto& sampled = shader.inputs();
    inputs.resize(sampled.size());
    for (size_t i = 0; i < sampled.size(); ++i) {
        if (inputs[i].name != sampled[i]->name) inputs[i].name = sampled[i]->name;
        // Only the reference is taken, not the pixels; matchesValues likewise compares which
        // bitmap it is, not what it shows.
        inputs[i].bitmap = sampled[i]->input;
        inputs[i].filter = sampled[i]->filter;
    }
}

bool ShaderFillState::matches(const Shader& shader) const {
    return matchesValues(shader) && vertexSource == shader.glVertexSource && fragmentSource == shader.glFragmentSource;
}

// The answer is only as good as the id passed in: it must be the one sourceIdOf gives for the
// shader's present sources, and this state's sourceId must fit its own.
bool ShaderFillState::matches(const Shader& shader, std::uint64_t shaderSourceId) const {
    return matchesValues(shader) && sourceId == shaderSourceId;
}

bool ShaderFillState::matchesValues(const Shader& shader) const {
    const auto& from = shader.parameters();
    const auto& sampled = shader.inputs();
    if (from.size() != parameters.size() || sampled.size() != inputs.size()) return false;
    for (size_t i = 0; i < sampled.size(); ++i)
        if (inputs[i].bitmap != sampled[i]->input || inputs[i].filter != sampled[i]->filter || inputs[i].name != sampled[i]->name)
            return false;
    // The values bit for bit: a state that matches is an exact copy (a NaN matches itself, -0
    // does not match 0).
    for (size_t i = 0; i < from.size(); ++i) {
        // The sizes are compared first so that memcmp stays within both buffers, and empty vectors
        // skip it because their data() may be null.
        const auto &mine = parameters[i].value, &theirs = from[i]->value;
        if (mine.size() != theirs.size() || (!mine.empty() && std::memcmp(mine.data(), theirs.data(), mine.size() * sizeof(double)) != 0))
            return false;
    }
    // The component count needs no test of its own, since assign derives it from the type.
    for (size_t i = 0; i < from.size(); ++i)
        if (parameters[i].name != from[i]->name || parameters[i].type != from[i]->type || parameters[i].isAttribute != from[i]->isAttribute)
            return false;
    return true;
}

bool ShaderFillState::hasRoomFor(const Shader& shader) const {
    const auto& from = shader.parameters();
    const auto& sampled = shader.inputs();
    if (from.size() > parameters.size() || sampled.size() > inputs.size()) return false;
    for (size_t i = 0; i < from.size(); ++i) {
        const auto& p = *from[i];
        const auto& to = parameters[i];
        // Each buffer is checked against the one at the same position, because assign does not
        // move storage between parameters. With room for 4 and 100 values, a shader needing 100
        // and 4 does not fit, though room() says 104.
        if (to.value.capacity() < p.value.size() || to.name.capacity() < p.name.size() || to.type.capacity() < p.type.size()) return false;
    }
    for (size_t i = 0; i < sampled.size(); ++i)
        if (inputs[i].name.capacity() < sampled[i]->name.size()) return false;
    return vertexSource.capacity() >= shader.glVertexSource.size() && fragmentSource.capacity() >= shader.glFragmentSource.size();
}

size_t ShaderFillState::room() const {
    size_t values = 0;
    for (const auto& p : parameters) values += p.value.capacity();
    return values;
}

// Returns the first parameter of that name, or null. The pointer aims into the vector, so an
// assign that resizes it can leave the pointer dangling.
const ShaderFillState::Parameter* ShaderFillState::parameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

std::uint64_t ShaderFillState::sourceIdOf(const std::string& vertex, const std::string& fragment) {
    // Shaders are built on loader threads too.
    static std::mutex lock;
    static std::map<SourcePair, std::uint64_t, SourceOrder> ids;
    std::lock_guard<std::mutex> guard(lock);
    auto found = ids.find(SourceOrder::View{vertex, fragment});
    if (found != ids.end()) return found->second;
    // Entries are not erased, so the size plus one is a number not yet in use: the first pair gets
    // 1, the second 2. The lock must span both the search and the insertion, or two threads could
    // give different pairs the same id.
    std::uint64_t id = ids.size() + 1;
    ids.emplace(SourcePair{vertex, fragment}, id);
    return id;
}

}  // namespace platform::display

using platform::display::ShaderFillState;
RT_REGISTER(platform::display::ShaderFillState, "platform.display.ShaderFillState", rt::Object) {
    RT_FIELD(c, vertexSource);
    RT_FIELD(c, fragmentSource);
}
