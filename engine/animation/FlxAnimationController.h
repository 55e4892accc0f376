#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/OwnerLink.h"
#include "engine/util/HeldCallback.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu {
class FlxSprite;
}
namespace zazovu::graphics::frames {
class FlxFrame;
}

namespace zazovu::animation {

class FlxAnimation;
class FlxAnimationSet;
class FlxBaseAnimation;
struct FlxAnimationDefinition;
class FlxPrerotatedAnimation;

// The named animations of one sprite: builds them from frame indices or names, plays one at a
// time and selects the frame the sprite shows.
class FlxAnimationController : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxAnimationController)
public:
    using Frame = graphics::frames::FlxFrame;
    using Indices = std::vector<rt::Int>;
    using Callback = util::HeldCallback<void(std::optional<std::string>, rt::Int, rt::Int)>;
    using FinishCallback = util::HeldCallback<void(std::optional<std::string>)>;

    rt::Int frameIndex = -1;
    Callback callback;
    FinishCallback finishCallback;
    // The owning sprite; never owning in return, and null once the sprite has died.
    OwnerLink<FlxSprite> _sprite;
    // The animations this controller made itself; a shared definition of the same name is hidden.
    std::map<std::string, rt::Ref<FlxAnimation>> _animations;
    // Definitions taken from a sheet's set, each made into an animation of this controller's own
    // when its name is first asked for (getByName, play): a sprite edits only its own copy.
    std::shared_ptr<const FlxAnimationSet> _shared;
    // Picks the frame from the sprite's angle while no named animation is current.
    rt::Ref<FlxPrerotatedAnimation> _prerotated;

    ~FlxAnimationController() override;
    void construct(FlxSprite* sprite);

    void add(const std::string& name, const Indices& frames, rt::Float frameRate = 30, bool looped = true, bool flipX = false,
             bool flipY = false);
    void addByPrefix(const std::string& name, const std::string& prefix, rt::Int frameRate = 30, bool looped = true, bool flipX = false,
                     bool flipY = false);
    void addByIndices(const std::string& name, const std::string& prefix, const Indices& indices, const std::string& postfix,
                      rt::Int frameRate = 30, bool looped = true, bool flipX = false, bool flipY = false);
    void addByStringIndices(const std::string& name, const std::string& prefix, const std::vector<std::string>& indices,
                            const std::string& postfix, rt::Int frameRate = 30, bool looped = true, bool flipX = false, bool flipY = false);
    void addByNames(const std::string& name, const std::vector<std::string>& frameNames, rt::Int frameRate = 30, bool looped = true,
                    bool flipX = false, bool flipY = false);
    void append(const std::string& name, const Indices& frames);
    void appendByPrefix(const std::string& animName, const std::string& prefix);
    void appendByIndices(const std::string& animName, const std::string& prefix, const Indices& indices, const std::string& postfix);
    void appendByStringIndices(const std::string& animName, const std::string& prefix, const std::vector<std::string>& indices,
                               const std::string& postfix);
    void appendByNames(const std::string& animName, const std::vector<std::string>& frameNames);
    // Appends to addTo the position of each frame named prefix + index + postfix, for each
    // index text in order; names the collection lacks are skipped.
    void byStringIndicesHelper(Indices& addTo, const std::string& prefix, const std::vector<std::string>& indices,
                               const std::string& postfix) const;

    void play(const std::optional<std::string>& animName, bool force = false, bool reversed = false, rt::Int frame = 0);
    void stop();
    void pause();
    void resume();
    void reset();
    void finish();
    void reverse();
    void update(rt::Float elapsed);
    rt::Ref<FlxAnimation> getByName(const std::string& name);
    rt::Int getFrameIndex(const rt::Ref<Frame>& frame) const;
    void randomFrame();
    void remove(const std::string& name);
    void fireCallback();
    void fireFinishCallback(const std::optional<std::string>& name);
    rt::Int findSpriteFrame(const std::string& prefix, rt::Int index, const std::string& postfix) const;
    rt::Ref<FlxAnimationController> copyFrom(const rt::Ref<FlxAnimationController>& controller);
    void clearAnimations();
    // A fresh pre-rotated animation for `controller` (null: this one), at the sprite's angle.
    void createPrerotated(const rt::Ref<FlxAnimationController>& controller = nullptr);
    void clearPrerotated();
    void destroyAnimations();
    void destroy() override;

    // Takes a set's animations in place of all this controller's; the set must be of the
    // sprite's frames (FlxAnimationSet::isFor).
    void useShared(const std::shared_ptr<const FlxAnimationSet>& set);
    // The animations held now, as a set for other sprites showing the same frames; null without frames.
    std::shared_ptr<const FlxAnimationSet> share() const;
    // Makes every shared animation not yet made one of this controller's own, for the
    // operations that work on all of them at once.
    void ownAll();

    // Keeps `count` animations ready, with room for `frames` frame indices and a place in a
    // controller's list, for the current animations that sprites of a kind that makes it when
    // used (SpritePartsRoom::animationWhenUsed) make next, and takes back, up to that many,
    // those of such sprites destroyed when nobody else holds them: a note first updated
    // mid-song then allocates nothing. With none ready one is made. 0 lets them all go.
    static void keepAnimations(size_t count, size_t frames = 0);
    // The animations keepAnimations has ready now.
    static size_t animationsReady();

    // Reads of the current animation that make nothing (the draw's): the one made, null while
    // none is or the current one waits to be made; its flips (none without one).
    const rt::Ref<FlxAnimation>& madeCurrent() const { return _curAnim; }
    bool currentFlipX() const;
    bool currentFlipY() const;
    // Whether `animation` is the current one (false while the current one waits to be made).
    bool isCurrent(const FlxBaseAnimation* animation) const;
    // Whether the current animation is a shared definition played but not made yet.
    bool currentPending() const { return _pending != nullptr; }

    // The animation playing, made first when it is a shared one played but not made yet.
    rt::Ref<FlxAnimation> get_curAnim();
    rt::Ref<FlxAnimation> set_curAnim(const rt::Ref<FlxAnimation>& anim);
    // `_curAnim` by name: read as get_curAnim; written as the field is, without a stop or a play.
    rt::Ref<FlxAnimation> set__curAnim(const rt::Ref<FlxAnimation>& anim);
    rt::Int set_frameIndex(rt::Int frame);
    std::optional<std::string> get_frameName() const;
    std::string set_frameName(const std::string& value);
    std::optional<std::string> get_name() const;
    std::optional<std::string> set_name(const std::optional<std::string>& value);
    bool get_paused() const;
    bool set_paused(bool value);
    bool get_finished() const;
    bool set_finished(bool value);
    rt::Int get_frames() const;

    // The frame-finding steps of the add and append operations, also reachable by name.
    std::vector<rt::Ref<Frame>> findByPrefix(const std::string& prefix) const;
    void byPrefixHelper(Indices& addTo, std::vector<rt::Ref<Frame>> animFrames, const std::string& prefix) const;
    void byIndicesHelper(Indices& addTo, const std::string& prefix, const Indices& indices, const std::string& postfix) const;
    void byNamesHelper(Indices& addTo, const std::vector<std::string>& names) const;

private:
    // This controller, held while an operation that may fire a callback runs, when one is set:
    // a callback may destroy the sprite, which lets go of the controller (and of its animations)
    // while the operation still reads them. Null without callbacks, so frames then cost nothing.
    rt::Ref<FlxAnimationController> keepWhileCalling();
    rt::Ref<FlxAnimation> _curAnim;
    // The current animation while it waits to be made: a shared definition played the plain
    // way (from its first frame, forwards) on a sprite of a kind that asks for it. The sprite
    // shows what playing it showed; the animation is made, in the state that play left it in,
    // when anything reaches for it or its state changes (an update, a stop, a look by name).
    // _curAnim is null meanwhile, and no animation of that name is in _animations.
    const FlxAnimationDefinition* _pending = nullptr;
    // The animation taken from keepAnimations' store (or made in its place), which goes back
    // when the controller lets go of it and nobody else holds it.
    std::weak_ptr<FlxAnimation> _fromStore;
    // Whether `name` of the shared set can be played as a pending one, and how (see play).
    const FlxAnimationDefinition* pendingFor(const std::string& name, bool reversed, rt::Int frame) const;
    // Makes the pending animation, if any, in the state playing it left.
    void materialize();
    // Hands the animation taken from the store back when nobody else holds it.
    void giveBackTaken(std::map<std::string, rt::Ref<FlxAnimation>>& animations);

    // The current animation, made for a shared definition and left as playing it from its
    // first frame made it, renamed and remade in place for the shared definition `name` when
    // only this controller holds it and has none of that name: a sprite that steps through its
    // sheet's animations once each (a note's trail piece) keeps one. Null otherwise.
    rt::Ref<FlxAnimation> reuseCurrentFor(const std::string& name);
    // The shared definitions (by place in the set) whose animation reuseCurrentFor took: made
    // again, one shows its first frame's index, as the one taken did once switched from.
    std::uint64_t _reusedShared = 0;
    // Every animation held, own and shared, as definitions.
    std::vector<FlxAnimationDefinition> definitions() const;
    void store(const std::string& name, Indices frames, rt::Float frameRate, bool looped, bool flipX, bool flipY);
};

}  // namespace zazovu::animation
