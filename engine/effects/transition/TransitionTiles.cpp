/*
 * Plays a transition as a grid of separately animated tiles. construct lays out the grid and gives
 * each tile its start delay; start and setStatus pass the status on to the tiles, which then run
 * by themselves. After a start, update compares the tiles' statuses with the end status the base
 * class worked out, and once they agree it schedules the finish.
 */
#include "engine/effects/transition/TransitionTiles.h"

#include <algorithm>
#include <cmath>

#include "engine/effects/transition/FlxTransitionSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "runtime/Num.h"

namespace zazovu::effects::transition {

namespace {
// Calls `function` on every tile of the group, in group order.
template <class Function>
void forEachTile(const rt::Ref<group::FlxSpriteGroup>& tiles, Function function) {
    if (!tiles || !tiles->_sprites) return;
    for (auto& member : *tiles->_sprites)
        if (auto* tile = dynamic_cast<FlxTransitionSprite*>(member.get())) function(*tile);
}

// A tile size from the record; a missing one is the default 32.
rt::Int tileSide(const rt::Dynamic& tileData, const char* key) {
    rt::Dynamic value = tileData.field(key);
    return value.isNull() ? 32 : value.asInt();
}
}  // namespace

void TransitionTiles::construct(rt::Ref<TransitionData> data) {
    _isCenter = false;
    TransitionEffect::construct(data);
    _grpSprites = rt::make<group::FlxSpriteGroup>(0, 0);
    // The default is written into the shared data, so later users of the same record find it
    // filled in.
    if (_data->tileData.isNull()) _data->tileData = rt::Dynamic::record({{"asset", nullptr}, {"width", 32}, {"height", 32}});
    const rt::Dynamic& tileData = _data->tileData;
    rt::Int tileWidth = tileSide(tileData, "width"), tileHeight = tileSide(tileData, "height");
    const auto& region = *_data->region;
    const auto& direction = *_data->direction;
    using rt::num::toInt;
    // Out of range (a tile size of 0) gives no tiles rather than an endless grid.
    rt::Int tilesX = toInt(std::ceil(region.width / tileWidth));
    rt::Int tilesY = toInt(std::ceil(region.height / tileHeight));
    // Counts are rounded up, so the last tiles may overhang the region. The longer axis sets the
    // step: 1280 × 720 in tiles of 32 gives 40 × 23, and a duration of 1.0 a step of 0.025 s. With
    // direction (1, 0) the last column starts at 0.975 s and then still has to animate, so the
    // whole effect outlasts the duration.
    rt::Float iDelay = _data->duration / std::max(tilesX, tilesY);
    rt::Float xDelay = iDelay * std::fabs(direction.x);
    rt::Float yDelay = iDelay * std::fabs(direction.y);
    rt::Int xinc = tileWidth, yinc = tileHeight;
    rt::Int x0 = toInt(region.x), y0 = toInt(region.y);
    // A negative direction lays the tiles from the far edge backwards, so the undelayed tile sits
    // there: with a region 1280 wide at x 0, the first tile is at 1248 and the next at 1216.
    if (direction.x < 0) {
        xinc = -xinc;
        x0 = rt::num::add(toInt(region.x), toInt(region.width - tileWidth));
    }
    if (direction.y < 0) {
        yinc = -yinc;
        y0 = rt::num::add(toInt(region.y), toInt(region.height - tileHeight));
    }
    rt::Dynamic frameRateValue = tileData.field("frameRate");
    rt::Int frameRate = frameRateValue.isNull() ? 40 : frameRateValue.asInt();
    rt::Dynamic asset = tileData.field("asset");
    rt::Float delay = 0;
    rt::Int y = y0;
    for (rt::Int iy = 0; iy < tilesY; ++iy) {
        rt::Int x = x0;
        for (rt::Int ix = 0; ix < tilesX; ++ix) {
            auto tile = rt::make<FlxTransitionSprite>(x, y, delay, asset, tileWidth, tileHeight, frameRate);
            tile->set_color(_data->color);
            tile->scrollFactor.assign(0, 0);
            _grpSprites->add(tile);
            x = rt::num::add(x, xinc);
            delay += xDelay;
        }
        y = rt::num::add(y, yinc);
        // Restarts the delay for the next row. With direction (1, 1) and a step of 0.025 s, the
        // tile in column 3 of row 2 (counted from 0) waits 0.075 + 0.05 = 0.125 s.
        delay = yDelay * (iy + 1);
    }
    add(_grpSprites);
    _isCenter = direction.x == 0 && direction.y == 0;
}

void TransitionTiles::destroy() {
    TransitionEffect::destroy();
    _grpSprites = nullptr;
}

void TransitionTiles::update(rt::Float elapsed) {
    // Runs first, so the check below sees the statuses the tiles reach in this frame.
    TransitionEffect::update(elapsed);
    if (!_started) return;
    bool allDone = true;
    forEachTile(_grpSprites, [&](FlxTransitionSprite& tile) {
        // A tile without a status does not hold up the finish, and a grid with no tiles finishes
        // at the first update after start.
        if (tile.status != _endStatus && tile.status != TransitionStatus::UNSET) allDone = false;
    });
    if (!allDone) return;
    // Cleared so that later frames, which still find the tiles at rest, do not schedule another
    // finish.
    _started = false;
    delayThenFinish();
}

void TransitionTiles::start(rt::Int NewStatus) {
    TransitionEffect::start(NewStatus);
    forEachTile(_grpSprites, [NewStatus](FlxTransitionSprite& tile) { tile.start(NewStatus); });
}

void TransitionTiles::setStatus(rt::Int NewStatus) {
    TransitionEffect::setStatus(NewStatus);
    forEachTile(_grpSprites, [NewStatus](FlxTransitionSprite& tile) { tile.setStatus(NewStatus); });
}

}  // namespace zazovu::effects::transition

RT_REGISTER(zazovu::effects::transition::TransitionTiles, "zazovu.effects.transition.TransitionTiles",
            zazovu::effects::transition::TransitionEffect) {
    RT_FIELD(c, _grpSprites);
    RT_FIELD(c, _isCenter);
}
