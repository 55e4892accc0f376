#include "engine/tweens/FlxTweenManager.h"

RT_REGISTER(zazovu::tweens::FlxTweenManager, "zazovu.tweens.FlxTweenManager", zazovu::FlxBasic) {}
