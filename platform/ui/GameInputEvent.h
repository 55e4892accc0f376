#pragma once
// A game controller arriving ("deviceAdded") or leaving ("deviceRemoved"); sent by GameInput.
#include "platform/events/Event.h"
#include "platform/ui/GameInputDevice.h"

namespace platform::ui {

class GameInputEvent : public events::Event {
    RT_CLASS(GameInputEvent)
public:
    static constexpr const char* DEVICE_ADDED = "deviceAdded";
    static constexpr const char* DEVICE_REMOVED = "deviceRemoved";

    rt::Ref<GameInputDevice> device;

    void construct(const std::string& type, bool bubbles = false, bool cancelable = false,
                   const rt::Ref<GameInputDevice>& device = nullptr);
    rt::Ref<events::Event> clone() override;
};

}  // namespace platform::ui
