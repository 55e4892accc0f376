/*
 * Builds a character from its CharacterRoster row and drives its poses. construct settles the
 * name, loads the row and mirrors the player's side; after that, dance() and update() change poses
 * through playAnim, which keeps the drawing offset in step with the animation. curCharacter
 * decides many special cases, so it must be final before the row is applied. holdTimer and danced
 * carry the state between calls.
 */
#include "source/characters/Character.h"

#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "platform/log/Trace.h"
#include "source/app/Paths.h"
#include "source/characters/CharacterRoster.h"
#include "source/song/Conductor.h"

namespace {
// Names are matched whole: a "gf" variant missing from this list would get "idle" from dance()
// instead of the left and right pair.
bool isGirlfriendDancer(const std::string& name) {
    return name == "gf" || name == "gf-car" || name == "gf-chair" || name == "gf-christmas" || name == "gf-pixel";
}
}  // namespace

void Character::construct(rt::Float x, rt::Float y, const std::string& character, bool player) {
    FlxSprite::construct(x, y);
    animOffsets.clear();
    curCharacter = character;
    isPlayer = player;
    set_antialiasing(true);

    if (!CharacterRoster::find(curCharacter)) {
        const char* standIn = CharacterRoster::fallbackFor(curCharacter, isPlayer);
        platform::log::trace("Character \"" + curCharacter + "\" is not in the roster; showing \"" + standIn + "\" instead");
        curCharacter = standIn;
    }
    applyRosterRow();

    // Must follow applyRosterRow, which adds the animations that this plays.
    dance();

    if (isPlayer) {
        // Toggles what the row has set: a row with flipX ends up unflipped on the player's side.
        set_flipX(!flipX);
        // Atlases of the player's own characters face right; the others' sing poses are
        // exchanged so that a mirrored left pose still points left.
        if (curCharacter.rfind("bf", 0) != 0) {
            swapFrames("singRIGHT", "singLEFT");
            // Testing one side is enough, as swapFrames does nothing when the other is missing.
            if (animation->getByName("singRIGHTmiss")) swapFrames("singRIGHTmiss", "singLEFTmiss");
        }
    }
}

void Character::applyRosterRow() {
    const CharacterRow* row = CharacterRoster::find(curCharacter);
    if (!row) return;
    auto atlas = Paths::getSparrowAtlas(row->atlas, row->library);
    // A missing atlas is only traced; the rest of the row is still applied, and the frame count
    // below is then 0.
    if (!atlas) platform::log::trace("Character \"" + curCharacter + "\": atlas \"" + row->atlas + "\" did not load");
    set_frames(atlas);
    if (row->iconColor) iconColor = row->iconColor;
    if (row->traceFrameCount) platform::log::trace(std::to_string(atlas ? atlas->get_numFrames() : 0));
    for (const CharacterAnimation& anim : row->animations) {
        if (anim.indices.empty())
            animation->addByPrefix(anim.name, anim.prefix, 24, anim.looped);
        else
            animation->addByIndices(anim.name, anim.prefix, anim.indices, "", 24, anim.looped);
    }
    // Offsets go in before playAnim, which looks them up; in the other order the first pose would
    // be drawn at offset 0, 0.
    for (const CharacterAnimation& anim : row->animations) addOffset(anim.name, anim.offsetX, anim.offsetY);
    playAnim(row->firstAnimation);
    if (row->flipX) set_flipX(true);
}

void Character::swapFrames(const std::string& a, const std::string& b) {
    auto first = animation->getByName(a);
    auto second = animation->getByName(b);
    if (!first || !second) return;  // a pose missing on one side stays as it is
    // Only the frame lists change places. Names and the entries of animOffsets stay, so each
    // offset still belongs to the pose's name.
    std::swap(first->frames, second->frames);
}

// Gives an empty string when there is no controller, current animation or name, so callers can
// test prefixes without a null check.
std::string Character::currentAnimationName() const {
    auto anim = animation ? animation->get_curAnim() : nullptr;
    return anim && anim->name ? *anim->name : std::string();
}

bool Character::currentAnimationFinished() const {
    auto anim = animation ? animation->get_curAnim() : nullptr;
    return anim && anim->finished;
}

void Character::update(rt::Float elapsed) {
    if (curCharacter.rfind("bf", 0) != 0) {
        if (currentAnimationName().rfind("sing", 0) == 0) holdTimer += elapsed;
        double multiplier = curCharacter == "dad" ? 6.1 : 4;
        // stepCrochet is in milliseconds and holdTimer in seconds, hence 0.001. At 150 ms a step
        // the limit is 0.6 s, or 0.915 s for "dad". Leaving a sing pose pauses the timer without
        // clearing it here.
        if (holdTimer >= Conductor::stepCrochet * multiplier * 0.001) {
            platform::log::trace("dance");
            dance();
            holdTimer = 0;
        }
    }
    // dance() refuses to interrupt a hair animation, so this line is what leads "gf" from the
    // finished fall back to dancing.
    if (curCharacter == "gf" && currentAnimationName() == "hairFall" && currentAnimationFinished()) playAnim("danceRight");
    FlxSprite::update(elapsed);
}

void Character::dance() {
    if (debugMode) return;
    bool leftRight = curCharacter == "spooky";
    if (isGirlfriendDancer(curCharacter)) {
        if (currentAnimationName().rfind("hair", 0) == 0) return;  // a hair animation plays out
        leftRight = true;
    }
    if (leftRight) {
        // Flipped first, so `danced` is true while the right half is the one last started.
        danced = !danced;
        playAnim(danced ? "danceRight" : "danceLeft");
    } else {
        playAnim("idle");
    }
}

void Character::playAnim(const std::string& animName, bool force, bool reversed, rt::Int frame) {
    animation->play(animName, force, reversed, frame);
    auto found = animOffsets.find(animName);
    if (found != animOffsets.end())
        offset.assign(found->second[0], found->second[1]);
    else
        offset.assign(0, 0);
    if (curCharacter == "gf") {
        // Sets which half comes next: after "singLEFT" danced is true, so the next dance() flips
        // it and plays "danceLeft". Up and down swap the order instead.
        if (animName == "singLEFT")
            danced = true;
        else if (animName == "singRIGHT")
            danced = false;
        if (animName == "singUP" || animName == "singDOWN") danced = !danced;
    }
}

void Character::addOffset(const std::string& name, rt::Float x, rt::Float y) { animOffsets[name] = {x, y}; }

RT_REGISTER(Character, "Character", zazovu::FlxSprite) {
    c.fieldBy(
        "animOffsets",
        [](Character& ch) {
            // The getter builds a new map on each read, so editing the result does not change the
            // character; the whole map has to be assigned back.
            auto map = std::make_shared<rt::StringMap>();
            for (auto& [name, pair] : ch.animOffsets) map->set(name, rt::Dynamic::array({pair[0], pair[1]}));
            return rt::Dynamic(map);
        },
        [](Character& ch, const rt::Dynamic& value) {
            // Cleared before the value is looked at, so assigning something other than a map
            // leaves no offsets. Missing numbers count as 0: [5] becomes 5, 0.
            ch.animOffsets.clear();
            auto map = value.stringMap();
            if (!map) return;
            for (auto& [name, pair] : map->entries()) {
                auto items = pair.arr();
                rt::Float x = items && items->size() > 0 ? (*items)[0].asFloat() : 0;
                rt::Float y = items && items->size() > 1 ? (*items)[1].asFloat() : 0;
                ch.animOffsets[name] = {x, y};
            }
        });
    RT_FIELD(c, debugMode);
    RT_FIELD(c, isPlayer);
    RT_FIELD(c, curCharacter);
    RT_FIELD(c, holdTimer);
    RT_FIELD(c, iconColor);
    RT_FIELD(c, danced);
    RT_METHOD(c, addOffset);
    RT_METHOD(c, dance);
    RT_METHOD(c, playAnim);
}
