#include "engine/animation/FlxAnimationController.h"

#include <typeinfo>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationSet.h"
#include "engine/animation/FlxPrerotatedAnimation.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxRandom.h"
#include "engine/util/ReadyStore.h"
#include "runtime/Args.h"
#include "runtime/Num.h"

namespace zazovu::animation {

using graphics::frames::FlxFrame;

namespace {
// A sprite's animation is placed in the sprite's own block while that has room: an update and
// a draw read it beside the sprite's other parts instead of from a heap block of its own. Only
// while the sprite lives: its block takes nothing once the sprite has let it go, and a
// controller kept past its sprite (whose link then reads null) makes its animations on the heap.
template <class... Args>
rt::Ref<FlxAnimation> makeAnimation(const FlxSprite* sprite, Args&&... args) {
    if (graphics::frames::FrameArena* block = sprite ? sprite->partsBlock() : nullptr)
        return graphics::frames::makeIn<FlxAnimation>(block, std::forward<Args>(args)...);
    return rt::make<FlxAnimation>(std::forward<Args>(args)...);
}

// The animation as FlxAnimation::construct makes it for the definition, in its own buffers.
void remakeFor(FlxAnimation& animation, const FlxAnimationDefinition& definition) {
    animation.name = definition.name;  // into the name's own room when it has one
    animation.curIndex = 0;
    animation.finished = true;
    animation.paused = true;
    animation.curFrame = 0;
    animation._frameTimer = 0;
    animation.reversed = false;
    animation.set_frameRate(definition.frameRate);
    animation.looped = definition.looped;
    animation.flipX = definition.flipX;
    animation.flipY = definition.flipY;
    animation.frames.assign(definition.frames.begin(), definition.frames.end());
}

// The delay FlxAnimation::set_frameRate gives a rate.
rt::Float delayOf(rt::Float frameRate) { return frameRate > 0 ? 1.0 / frameRate : 0; }

// Whether the animation is what playing the definition's from its first frame, forwards,
// leaves before any update.
bool playedUntouched(const FlxAnimation& animation, const FlxAnimationDefinition& definition) {
    const rt::Float delay = delayOf(definition.frameRate);
    return !animation.frames.empty() && animation.frames == definition.frames && animation.frameRate == definition.frameRate &&
           animation.delay == delay && animation.looped == definition.looped && animation.flipX == definition.flipX &&
           animation.flipY == definition.flipY && animation.curFrame == 0 && animation.curIndex == animation.frames.front() &&
           animation._frameTimer == 0 && !animation.reversed && !animation.paused && animation.finished == (animation.delay == 0);
}

// An animation ready for a controller, with its place in a controller's list: the node holds
// the name (in the string's own room for a short one) and the animation.
using AnimationNode = std::map<std::string, rt::Ref<FlxAnimation>>::node_type;

AnimationNode newReadyAnimation() {
    std::map<std::string, rt::Ref<FlxAnimation>> holder;
    holder.emplace(std::string(), rt::make<FlxAnimation>(nullptr, std::nullopt, std::vector<rt::Int>{}));
    return holder.extract(holder.begin());
}

util::ReadyStore<AnimationNode>& animationStore() {
    static auto& store = *new util::ReadyStore<AnimationNode>;
    return store;
}

// Whether the reference is to the object the weak one names (a look at neither count).
bool sameObject(const rt::Ref<FlxAnimation>& held, const std::weak_ptr<FlxAnimation>& named) {
    return !held.owner_before(named) && !named.owner_before(held);
}
}  // namespace

void FlxAnimationController::keepAnimations(size_t count, size_t frames) {
    animationStore().keep(count, newReadyAnimation, [frames](AnimationNode& node) { node.mapped()->frames.reserve(frames); });
}

size_t FlxAnimationController::animationsReady() { return animationStore().count(); }

FlxAnimationController::~FlxAnimationController() {
    // Freed without a destroy (a sprite let go of): the animation taken goes back all the same.
    _curAnim = nullptr;
    giveBackTaken(_animations);
}

void FlxAnimationController::construct(FlxSprite* sprite) {
    _sprite = sprite;
    frameIndex = -1;
}

void FlxAnimationController::store(const std::string& name, Indices frames, rt::Float frameRate, bool looped, bool flipX, bool flipY) {
    // Replacing the pending one: it is made first, so that it stays current as the replaced one does.
    if (_pending && _pending->name == name) materialize();
    _animations[name] = makeAnimation(_sprite.get(), this, name, std::move(frames), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::add(const std::string& name, const Indices& frames, rt::Float frameRate, bool looped, bool flipX, bool flipY) {
    Indices kept;
    rt::Int numFrames = _sprite ? _sprite->numFrames : 0;
    for (rt::Int index : frames)
        if (index < numFrames) kept.push_back(index);
    if (kept.empty()) return;
    store(name, std::move(kept), frameRate, looped, flipX, flipY);
}

std::vector<rt::Ref<FlxFrame>> FlxAnimationController::findByPrefix(const std::string& prefix) const {
    std::vector<rt::Ref<FlxFrame>> found;
    if (!_sprite || !_sprite->frames) return found;
    for (auto& frame : _sprite->frames->frames)
        if (frame->name && frame->name->starts_with(prefix)) found.push_back(frame);
    return found;
}

void FlxAnimationController::byPrefixHelper(Indices& addTo, std::vector<rt::Ref<FlxFrame>> animFrames, const std::string& prefix) const {
    // By name the list can be anything: empty, or holding frames without a name.
    if (animFrames.empty() || !animFrames.front() || !animFrames.front()->name) return;
    const std::string& first = *animFrames.front()->name;
    size_t dot = first.find('.', prefix.size());
    rt::Int postfixLength = dot == std::string::npos ? 0 : static_cast<rt::Int>(first.size() - dot);
    FlxFrame::sort(animFrames, static_cast<rt::Int>(prefix.size()), postfixLength);
    for (auto& frame : animFrames) addTo.push_back(getFrameIndex(frame));
}

void FlxAnimationController::addByPrefix(const std::string& name, const std::string& prefix, rt::Int frameRate, bool looped, bool flipX,
                                         bool flipY) {
    auto found = findByPrefix(prefix);
    if (found.empty()) return;
    Indices indices;
    byPrefixHelper(indices, std::move(found), prefix);
    store(name, std::move(indices), frameRate, looped, flipX, flipY);
}

rt::Int FlxAnimationController::findSpriteFrame(const std::string& prefix, rt::Int index, const std::string& postfix) const {
    if (!_sprite || !_sprite->frames) return -1;
    auto& frames = _sprite->frames->frames;
    for (size_t i = 0; i < frames.size(); ++i) {
        auto& name = frames[i]->name;
        if (!name || !name->starts_with(prefix) || !name->ends_with(postfix)) continue;
        if (name->size() < prefix.size() + postfix.size()) continue;
        auto middle = std::string_view(*name).substr(prefix.size(), name->size() - prefix.size() - postfix.size());
        auto number = rt::num::parseInt(middle);
        if (number && *number == index) return static_cast<rt::Int>(i);
    }
    return -1;
}

void FlxAnimationController::byIndicesHelper(Indices& addTo, const std::string& prefix, const Indices& indices,
                                             const std::string& postfix) const {
    for (rt::Int index : indices) {
        rt::Int found = findSpriteFrame(prefix, index, postfix);
        if (found != -1) addTo.push_back(found);
    }
}

void FlxAnimationController::addByIndices(const std::string& name, const std::string& prefix, const Indices& indices,
                                          const std::string& postfix, rt::Int frameRate, bool looped, bool flipX, bool flipY) {
    if (!_sprite || !_sprite->frames) return;
    Indices found;
    byIndicesHelper(found, prefix, indices, postfix);
    if (!found.empty()) store(name, std::move(found), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::byNamesHelper(Indices& addTo, const std::vector<std::string>& names) const {
    if (!_sprite || !_sprite->frames) return;
    for (auto& name : names)
        if (auto frame = _sprite->frames->getByName(name)) addTo.push_back(getFrameIndex(frame));
}

void FlxAnimationController::byStringIndicesHelper(Indices& addTo, const std::string& prefix, const std::vector<std::string>& indices,
                                                   const std::string& postfix) const {
    if (!_sprite || !_sprite->frames) return;
    std::string name;
    for (auto& index : indices) {
        name.assign(prefix).append(index).append(postfix);
        if (const auto& frame = _sprite->frames->getByName(name)) addTo.push_back(getFrameIndex(frame));
    }
}

void FlxAnimationController::addByStringIndices(const std::string& name, const std::string& prefix, const std::vector<std::string>& indices,
                                                const std::string& postfix, rt::Int frameRate, bool looped, bool flipX, bool flipY) {
    if (!_sprite || !_sprite->frames) return;
    Indices found;
    byStringIndicesHelper(found, prefix, indices, postfix);
    if (!found.empty()) store(name, std::move(found), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::addByNames(const std::string& name, const std::vector<std::string>& frameNames, rt::Int frameRate, bool looped,
                                        bool flipX, bool flipY) {
    if (!_sprite || !_sprite->frames) return;
    Indices found;
    byNamesHelper(found, frameNames);
    if (!found.empty()) store(name, std::move(found), frameRate, looped, flipX, flipY);
}

void FlxAnimationController::append(const std::string& name, const Indices& frames) {
    auto anim = getByName(name);
    if (!anim || !_sprite) return;
    for (rt::Int index : frames)
        if (index < _sprite->numFrames) anim->frames.push_back(index);
}

void FlxAnimationController::appendByPrefix(const std::string& animName, const std::string& prefix) {
    auto anim = getByName(animName);
    if (!anim || !_sprite || !_sprite->frames) return;
    auto found = findByPrefix(prefix);
    if (!found.empty()) byPrefixHelper(anim->frames, std::move(found), prefix);
}

void FlxAnimationController::appendByIndices(const std::string& animName, const std::string& prefix, const Indices& indices,
                                             const std::string& postfix) {
    auto anim = getByName(animName);
    if (anim && _sprite && _sprite->frames) byIndicesHelper(anim->frames, prefix, indices, postfix);
}

void FlxAnimationController::appendByStringIndices(const std::string& animName, const std::string& prefix,
                                                   const std::vector<std::string>& indices, const std::string& postfix) {
    auto anim = getByName(animName);
    if (anim && _sprite && _sprite->frames) byStringIndicesHelper(anim->frames, prefix, indices, postfix);
}

void FlxAnimationController::appendByNames(const std::string& animName, const std::vector<std::string>& frameNames) {
    auto anim = getByName(animName);
    if (anim && _sprite && _sprite->frames) byNamesHelper(anim->frames, frameNames);
}

const FlxAnimationDefinition* FlxAnimationController::pendingFor(const std::string& name, bool reversed, rt::Int frame) const {
    FlxSprite* sprite = _sprite.get();
    if (!sprite || !sprite->makesAnimationWhenUsed() || !_shared || _curAnim || reversed || frame != 0) return nullptr;
    const FlxAnimationDefinition* definition = _shared->find(name);
    if (!definition || definition->frames.empty() || _animations.contains(name)) return nullptr;
    // The place the bookkeeping of reuseCurrentFor needs, for the one it leaves later.
    if (size_t(definition - _shared->definitions().data()) >= 64) return nullptr;
    // Playing runs no code from outside the engine: no frame callback (it fires only when the
    // sprite has frames) and no end report (made only for a rate of 0). Then nothing can see the
    // animation between the steps below, and the sprite ends as the animation's play leaves it.
    if (callback && sprite->frames && sprite->numFrames > 0) return nullptr;
    if (finishCallback && delayOf(definition->frameRate) == 0) return nullptr;
    return definition;
}

void FlxAnimationController::play(const std::optional<std::string>& animName, bool force, bool reversed, rt::Int frame) {
    auto keep = keepWhileCalling();  // the flips are compared after the first frame's callback
    if (!animName) {
        materialize();
        if (_curAnim) _curAnim->stop();
        _curAnim = nullptr;
        return;
    }
    if (const FlxAnimationDefinition* next = pendingFor(*animName, reversed, frame)) {
        const bool same = _pending && _pending->name == *animName;
        // Played again without force, a pending one with a delay is left as it stands; the
        // flips are compared with none then, as they are for any animation played again.
        bool oldFlipX = false, oldFlipY = false;
        if (_pending && !same) {
            oldFlipX = _pending->flipX;
            oldFlipY = _pending->flipY;
            // As reuseCurrentFor marks the one it takes: made later, it shows its first frame's index.
            _reusedShared |= std::uint64_t(1) << size_t(_pending - _shared->definitions().data());
        }
        if (!same || force || delayOf(next->frameRate) == 0) {
            _pending = next;
            // What the animation's play does to the sprite: its first frame shown.
            set_frameIndex(next->frames.front());
        }
        if (FlxSprite* sprite = _sprite.get(); sprite && (currentFlipX() != oldFlipX || currentFlipY() != oldFlipY)) sprite->dirty = true;
        return;
    }
    materialize();
    bool oldFlipX = false, oldFlipY = false;
    if (_curAnim && _curAnim->name != animName) {
        oldFlipX = _curAnim->flipX;
        oldFlipY = _curAnim->flipY;
    }
    auto anim = reuseCurrentFor(*animName);
    if (!anim) anim = getByName(*animName);
    if (!anim) return;
    if (_curAnim && _curAnim->name != animName) _curAnim->stop();
    _curAnim = anim;
    anim->play(force, reversed, frame);
    if (FlxSprite* sprite = _sprite.get(); sprite && (anim->flipX != oldFlipX || anim->flipY != oldFlipY)) sprite->dirty = true;
}

void FlxAnimationController::stop() {
    materialize();
    if (_curAnim) _curAnim->stop();
}
void FlxAnimationController::pause() {
    materialize();
    if (_curAnim) _curAnim->pause();
}
void FlxAnimationController::resume() {
    materialize();
    if (_curAnim) _curAnim->resume();
}
void FlxAnimationController::reset() {
    materialize();
    if (_curAnim) _curAnim->reset();
}
void FlxAnimationController::finish() {
    materialize();
    if (_curAnim) _curAnim->finish();
}
void FlxAnimationController::reverse() {
    materialize();
    if (_curAnim) _curAnim->reverse();
}

void FlxAnimationController::update(rt::Float elapsed) {
    // The animation holds itself while its callbacks run, so no extra reference is needed here.
    materialize();
    if (_curAnim)
        _curAnim->update(elapsed);
    else if (auto prerotated = _prerotated; prerotated && _sprite)
        prerotated->set_angle(_sprite->angle);
}

rt::Ref<FlxAnimation> FlxAnimationController::getByName(const std::string& name) {
    if (_pending && _pending->name == name) {
        materialize();
        return _curAnim;
    }
    auto found = _animations.find(name);
    if (found != _animations.end()) return found->second;
    const FlxAnimationDefinition* definition = _shared ? _shared->find(name) : nullptr;
    if (!definition) return nullptr;
    auto& made = _animations[name];
    made = makeAnimation(_sprite.get(), this, definition->name, definition->frames, definition->frameRate, definition->looped,
                         definition->flipX, definition->flipY);
    const size_t place = size_t(definition - _shared->definitions().data());
    if (place < 64 && (_reusedShared >> place & 1)) {
        _reusedShared &= ~(std::uint64_t(1) << place);
        if (!made->frames.empty()) made->curIndex = made->frames.front();
    }
    return made;
}

rt::Ref<FlxAnimation> FlxAnimationController::reuseCurrentFor(const std::string& name) {
    if (!_shared || !_curAnim || !_curAnim->name || _animations.contains(name)) return nullptr;
    const FlxAnimationDefinition* next = _shared->find(name);
    const FlxAnimationDefinition* made = _shared->find(*_curAnim->name);
    if (!next || !made) return nullptr;
    const size_t place = size_t(made - _shared->definitions().data());
    auto found = _animations.find(*_curAnim->name);
    // Held by the list, as the current one, and by nothing else.
    if (place >= 64 || found == _animations.end() || found->second != _curAnim || _curAnim.use_count() != 2) return nullptr;
    const FlxAnimation& current = *_curAnim;
    if (typeid(current) != typeid(FlxAnimation) || current.parent.get() != this || !playedUntouched(current, *made)) return nullptr;
    auto node = _animations.extract(found);
    node.key() = name;
    remakeFor(*_curAnim, *next);
    _animations.insert(std::move(node));
    _reusedShared |= std::uint64_t(1) << place;
    return _curAnim;
}

void FlxAnimationController::useShared(const std::shared_ptr<const FlxAnimationSet>& set) {
    clearAnimations();
    _shared = set;
    _reusedShared = 0;
}

std::vector<FlxAnimationDefinition> FlxAnimationController::definitions() const {
    std::vector<FlxAnimationDefinition> all;
    if (_shared)
        for (auto& definition : _shared->definitions())
            if (!_animations.contains(definition.name)) all.push_back(definition);
    for (auto& [name, anim] : _animations)
        if (anim->name) all.push_back({*anim->name, anim->frames, anim->frameRate, anim->looped, anim->flipX, anim->flipY});
    return all;
}

std::shared_ptr<const FlxAnimationSet> FlxAnimationController::share() const {
    if (!_sprite || !_sprite->frames) return nullptr;
    return std::make_shared<const FlxAnimationSet>(_sprite->frames, definitions());
}

void FlxAnimationController::ownAll() {
    if (!_shared) return;
    materialize();
    for (auto& definition : _shared->definitions()) getByName(definition.name);
    _shared = nullptr;
    _reusedShared = 0;
}

rt::Int FlxAnimationController::getFrameIndex(const rt::Ref<FlxFrame>& frame) const {
    if (!_sprite || !_sprite->frames) return -1;
    return _sprite->frames->getFrameIndex(frame);
}

void FlxAnimationController::randomFrame() {
    materialize();
    if (_curAnim) _curAnim->stop();
    _curAnim = nullptr;
    rt::Int last = get_frames() - 1;
    set_frameIndex(FlxG::random ? FlxG::random->int_(0, last) : 0);
}

void FlxAnimationController::remove(const std::string& name) {
    ownAll();
    auto found = _animations.find(name);
    if (found == _animations.end()) return;
    auto anim = found->second;
    _animations.erase(found);
    if (_curAnim == anim) _curAnim = nullptr;
    anim->destroy();
}

rt::Ref<FlxAnimationController> FlxAnimationController::keepWhileCalling() {
    return callback || finishCallback ? self<FlxAnimationController>() : nullptr;
}

void FlxAnimationController::fireCallback() {
    if (!callback) return;
    auto call = callback.function();  // the callback may replace itself
    std::optional<std::string> name = _curAnim ? _curAnim->name : _pending ? std::optional(_pending->name) : std::nullopt;
    // A pending animation stands on its first frame.
    call(name, _curAnim ? _curAnim->curFrame : _pending ? 0 : frameIndex, frameIndex);
}

void FlxAnimationController::fireFinishCallback(const std::optional<std::string>& name) {
    if (!finishCallback) return;
    auto call = finishCallback.function();
    call(name);
}

rt::Ref<FlxAnimationController> FlxAnimationController::copyFrom(const rt::Ref<FlxAnimationController>& controller) {
    auto keep = self<FlxAnimationController>();  // answered after the frame callback has run
    destroyAnimations();
    // Made before the named animations are copied, since making it clears them.
    if (controller->_prerotated) createPrerotated();
    for (auto& d : controller->definitions()) add(d.name, d.frames, d.frameRate, d.looped, d.flipX, d.flipY);
    if (auto name = controller->get_name()) play(name);
    set_frameIndex(controller->frameIndex);
    return keep;
}

void FlxAnimationController::clearAnimations() {
    _shared = nullptr;
    _reusedShared = 0;
    _pending = nullptr;
    auto animations = std::move(_animations);
    _animations.clear();
    _curAnim = nullptr;
    for (auto& [name, anim] : animations) anim->destroy();
    giveBackTaken(animations);
}

void FlxAnimationController::giveBackTaken(std::map<std::string, rt::Ref<FlxAnimation>>& animations) {
    if (_fromStore.expired()) return;
    auto taken = std::move(_fromStore);
    _fromStore.reset();
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        if (!sameObject(it->second, taken)) continue;
        // Held by the list alone: by no script, trail or other controller.
        if (it->second.use_count() != 1) return;
        AnimationNode node = animations.extract(it);
        animationStore().giveBack(node, [](AnimationNode& n) {
            n.key().clear();
            n.mapped()->destroy();  // as a destroyed controller leaves it (when freed, it was not yet)
            return true;
        });
        return;
    }
}

void FlxAnimationController::materialize() {
    // Called on every update: a look, and no write, when nothing waits.
    if (!_pending) return;
    const FlxAnimationDefinition* definition = std::exchange(_pending, nullptr);
    AnimationNode node = animationStore().take(newReadyAnimation);
    rt::Ref<FlxAnimation> made = node.mapped();
    made->parent = this;
    remakeFor(*made, *definition);
    // As FlxAnimation::play leaves a fresh one played from its first frame, forwards.
    made->paused = false;
    made->finished = made->delay == 0;
    made->curFrame = 0;
    made->curIndex = made->frames.front();
    node.key() = definition->name;
    _animations.insert(std::move(node));
    _fromStore = made;
    _curAnim = std::move(made);
}

void FlxAnimationController::clearPrerotated() {
    if (auto prerotated = std::move(_prerotated)) prerotated->destroy();
    _prerotated = nullptr;
}

void FlxAnimationController::destroyAnimations() {
    clearAnimations();
    clearPrerotated();
}

void FlxAnimationController::createPrerotated(const rt::Ref<FlxAnimationController>& controller) {
    destroyAnimations();
    FlxAnimationController* owner = controller ? controller.get() : this;
    rt::Float baked = owner->_sprite ? owner->_sprite->bakedRotationAngle : 0;
    _prerotated = rt::make<FlxPrerotatedAnimation>(owner, baked);
    // Held here: the frame callback the angle fires may destroy the sprite, and with it this.
    if (auto prerotated = _prerotated; _sprite) prerotated->set_angle(_sprite->angle);
}

void FlxAnimationController::destroy() {
    destroyAnimations();
    callback = nullptr;
    _sprite = nullptr;
}

rt::Ref<FlxAnimation> FlxAnimationController::get_curAnim() {
    materialize();
    return _curAnim;
}

rt::Ref<FlxAnimation> FlxAnimationController::set__curAnim(const rt::Ref<FlxAnimation>& anim) {
    materialize();  // the pending one stays in the list, as the one made would
    _curAnim = anim;
    return anim;
}

bool FlxAnimationController::currentFlipX() const { return _curAnim ? _curAnim->flipX : _pending && _pending->flipX; }
bool FlxAnimationController::currentFlipY() const { return _curAnim ? _curAnim->flipY : _pending && _pending->flipY; }

bool FlxAnimationController::isCurrent(const FlxBaseAnimation* animation) const {
    return animation && static_cast<const FlxBaseAnimation*>(_curAnim.get()) == animation;
}

rt::Ref<FlxAnimation> FlxAnimationController::set_curAnim(const rt::Ref<FlxAnimation>& anim) {
    auto keep = keepWhileCalling();
    materialize();
    if (anim != _curAnim) {
        if (_curAnim) _curAnim->stop();
        if (anim) anim->play();
    }
    _curAnim = anim;
    return anim;
}

rt::Int FlxAnimationController::set_frameIndex(rt::Int frame) {
    // Every frame step of every animation comes through here, and so does each frame callback:
    // one that destroys the sprite lets go of this controller, which must last until it answers.
    auto keep = keepWhileCalling();
    FlxSprite* sprite = _sprite.get();
    if (!sprite || !sprite->frames || sprite->numFrames <= 0) return frameIndex;
    frame = rt::num::mod(frame, sprite->numFrames);
    sprite->set_frame(sprite->frames->getByIndex(frame));
    frameIndex = frame;
    fireCallback();
    return frameIndex;
}

std::optional<std::string> FlxAnimationController::get_frameName() const {
    if (!_sprite || !_sprite->frame) return std::nullopt;
    return _sprite->frame->name;
}

std::string FlxAnimationController::set_frameName(const std::string& value) {
    if (!_sprite || !_sprite->frames) return value;
    auto frame = _sprite->frames->getByName(value);
    if (!frame) return value;
    materialize();
    if (_curAnim) {
        _curAnim->stop();
        _curAnim = nullptr;
    }
    set_frameIndex(getFrameIndex(frame));
    return value;
}

std::optional<std::string> FlxAnimationController::get_name() const {
    return _curAnim ? _curAnim->name : _pending ? std::optional(_pending->name) : std::nullopt;
}

std::optional<std::string> FlxAnimationController::set_name(const std::optional<std::string>& value) {
    play(value);
    return value;
}

// A pending animation is playing (not paused), finished only with a rate of 0, as play leaves it.
bool FlxAnimationController::get_paused() const { return _curAnim ? _curAnim->paused : false; }

bool FlxAnimationController::set_paused(bool value) {
    materialize();
    if (_curAnim) {
        if (value)
            _curAnim->pause();
        else
            _curAnim->resume();
    }
    return value;
}

bool FlxAnimationController::get_finished() const {
    return _curAnim ? _curAnim->finished : _pending ? delayOf(_pending->frameRate) == 0 : true;
}

bool FlxAnimationController::set_finished(bool value) {
    if (value) materialize();
    if (value && _curAnim) _curAnim->finish();
    return value;
}

rt::Int FlxAnimationController::get_frames() const { return _sprite ? _sprite->numFrames : 0; }

}  // namespace zazovu::animation

using zazovu::animation::FlxAnimationController;

namespace {
using zazovu::animation::FlxAnimation;
using zazovu::animation::FlxAnimationController;
using Args = std::vector<rt::Dynamic>;

// The animations by name, as a fresh string map; a write keeps the entries that are animations.
rt::Dynamic animationsByName(FlxAnimationController& a) {
    a.ownAll();
    auto map = std::make_shared<rt::StringMap>();
    for (auto& [name, animation] : a._animations) map->set(name, rt::toDynamic(animation));
    return rt::Dynamic(map);
}
void storeAnimationsByName(FlxAnimationController& a, const rt::Dynamic& value) {
    a.get_curAnim();  // made while the set is there, and current still as a kept one is
    a._shared = nullptr;
    a._animations.clear();
    auto keep = [&](const std::string& name, const rt::Dynamic& item) {
        if (auto animation = rt::fromDynamic<rt::Ref<FlxAnimation>>(item)) a._animations[name] = animation;
    };
    if (auto map = value.stringMap())
        for (auto& [name, item] : map->entries()) keep(name, item);
    else if (auto record = value.rec())
        for (auto& [name, item] : record->fields()) keep(name, item);
}

// The helpers append to the list they are given; by name that is the caller's loose array.
void appendIndices(const rt::Dynamic& target, const std::vector<rt::Int>& found, size_t from) {
    if (auto array = target.arr())
        for (size_t i = from; i < found.size(); ++i) array->push_back(rt::Dynamic(found[i]));
}
template <class Helper>
rt::Dynamic intoList(const rt::Dynamic& target, Helper helper) {
    auto addTo = rt::fromDynamic<std::vector<rt::Int>>(target);
    size_t before = addTo.size();
    helper(addTo);
    appendIndices(target, addTo, before);
    return {};
}
rt::Dynamic findByPrefixByName(FlxAnimationController& a, const Args& args) {
    auto found = a.findByPrefix(rt::fromDynamic<std::string>(rt::argAt(args, 1)));
    if (auto array = rt::argAt(args, 0).arr())
        for (auto& frame : found) array->push_back(rt::toDynamic(frame));
    return {};
}
rt::Dynamic byPrefixHelperByName(FlxAnimationController& a, const Args& args) {
    auto frames = rt::fromDynamic<std::vector<rt::Ref<zazovu::graphics::frames::FlxFrame>>>(rt::argAt(args, 1));
    return intoList(rt::argAt(args, 0), [&](std::vector<rt::Int>& addTo) {
        a.byPrefixHelper(addTo, frames, rt::fromDynamic<std::string>(rt::argAt(args, 2)));
    });
}
rt::Dynamic byIndicesHelperByName(FlxAnimationController& a, const Args& args) {
    return intoList(rt::argAt(args, 0), [&](std::vector<rt::Int>& addTo) {
        a.byIndicesHelper(addTo, rt::fromDynamic<std::string>(rt::argAt(args, 1)),
                          rt::fromDynamic<std::vector<rt::Int>>(rt::argAt(args, 2)), rt::fromDynamic<std::string>(rt::argAt(args, 3)));
    });
}
rt::Dynamic byNamesHelperByName(FlxAnimationController& a, const Args& args) {
    return intoList(rt::argAt(args, 0), [&](std::vector<rt::Int>& addTo) {
        a.byNamesHelper(addTo, rt::fromDynamic<std::vector<std::string>>(rt::argAt(args, 1)));
    });
}
}  // namespace

RT_REGISTER(zazovu::animation::FlxAnimationController, "zazovu.animation.FlxAnimationController", rt::Object) {
    RT_COMPUTED(c, curAnim);
    RT_PROPERTY_SET(c, frameIndex);
    RT_COMPUTED(c, frameName);
    RT_COMPUTED(c, name);
    RT_COMPUTED(c, paused);
    RT_COMPUTED(c, finished);
    RT_COMPUTED_GET(c, frames);
    RT_FIELD(c, callback);
    RT_FIELD(c, finishCallback);
    c.fieldBy(
        "_sprite", [](FlxAnimationController& a) { return rt::toDynamic(a._sprite.lock()); },
        [](FlxAnimationController& a, const rt::Dynamic& v) { a._sprite = rt::fromDynamic<rt::Ref<zazovu::FlxSprite>>(v).get(); });
    c.fieldBy(
        "_curAnim", [](FlxAnimationController& a) { return rt::toDynamic(a.get_curAnim()); },
        [](FlxAnimationController& a, const rt::Dynamic& v) { a.set__curAnim(rt::fromDynamic<rt::Ref<FlxAnimation>>(v)); });
    c.fieldBy("_animations", &animationsByName, &storeAnimationsByName);
    RT_FIELD(c, _prerotated);
    RT_METHOD(c, add);
    RT_METHOD(c, addByPrefix);
    RT_METHOD(c, addByIndices);
    RT_METHOD(c, addByStringIndices);
    RT_METHOD(c, addByNames);
    RT_METHOD(c, append);
    RT_METHOD(c, appendByPrefix);
    RT_METHOD(c, appendByIndices);
    RT_METHOD(c, appendByStringIndices);
    RT_METHOD(c, appendByNames);
    // By name the helper appends to the caller's own list, as the list is shared.
    c.method("byStringIndicesHelper", [](FlxAnimationController& self, const std::vector<rt::Dynamic>& args) -> rt::Dynamic {
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        auto addTo = at(0).arr();
        FlxAnimationController::Indices found;
        self.byStringIndicesHelper(found, rt::fromDynamic<std::string>(at(1)), rt::fromDynamic<std::vector<std::string>>(at(2)),
                                   rt::fromDynamic<std::string>(at(3)));
        if (addTo)
            for (rt::Int index : found) addTo->push_back(rt::Dynamic(index));
        return {};
    });
    RT_METHOD(c, play);
    RT_METHOD(c, stop);
    RT_METHOD(c, pause);
    RT_METHOD(c, resume);
    RT_METHOD(c, reset);
    RT_METHOD(c, finish);
    RT_METHOD(c, reverse);
    RT_METHOD(c, update);
    RT_METHOD(c, getByName);
    RT_METHOD(c, getFrameIndex);
    RT_METHOD(c, randomFrame);
    RT_METHOD(c, remove);
    RT_METHOD(c, fireCallback);
    RT_METHOD(c, fireFinishCallback);
    c.method("findByPrefix", &findByPrefixByName);
    RT_METHOD(c, findSpriteFrame);
    c.method("byPrefixHelper", &byPrefixHelperByName);
    c.method("byIndicesHelper", &byIndicesHelperByName);
    c.method("byNamesHelper", &byNamesHelperByName);
    RT_METHOD(c, copyFrom);
    RT_METHOD(c, clearAnimations);
    RT_METHOD(c, destroyAnimations);
    RT_METHOD(c, createPrerotated);
    RT_METHOD(c, clearPrerotated);
    RT_METHOD(c, destroy);
    RT_METHOD(c, get_curAnim);
    RT_METHOD(c, set_curAnim);
    RT_METHOD(c, get_frameName);
    RT_METHOD(c, set_frameName);
    RT_METHOD(c, get_name);
    RT_METHOD(c, set_name);
    RT_METHOD(c, get_paused);
    RT_METHOD(c, set_paused);
    RT_METHOD(c, get_finished);
    RT_METHOD(c, set_finished);
    RT_METHOD(c, get_frames);
    RT_METHOD(c, set_frameIndex);
}
