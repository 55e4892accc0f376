/*
 * Hands out new play screens, keeping PlayState's header from callers.
 */
#include "source/play/PlayScreen.h"

#include "source/play/PlayState.h"

// Construction already points PlayState::instance at the new screen.
rt::Ref<zazovu::FlxState> PlayScreen::make() { return rt::make<PlayState>(); }
