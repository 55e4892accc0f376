#pragma once
// The drawn sprites under a widget or a layout, in draw order, for pictures of how they look:
// sprite groups are opened, hidden or dead members skipped, texts left out (their pixels belong
// to the platform's font rendering).
#include <vector>

#include "engine/FlxSprite.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/text/FlxText.h"

namespace testsupport {

inline void collectDrawnParts(const rt::Ref<zazovu::FlxSprite>& sprite, std::vector<rt::Ref<zazovu::FlxSprite>>& out) {
    if (!sprite || !sprite->visible || !sprite->exists) return;
    if (dynamic_cast<zazovu::text::FlxText*>(sprite.get())) return;
    if (auto group = std::dynamic_pointer_cast<zazovu::group::FlxSpriteGroup>(sprite)) {
        if (auto members = group->get_members())
            for (auto& member : *members) collectDrawnParts(member, out);
        return;
    }
    if (sprite->graphic) out.push_back(sprite);
}

}  // namespace testsupport
