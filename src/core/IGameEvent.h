#pragma once
// Marker base of every event class of the event bus.
namespace Kovra::Event {

class IGameEvent {
public:
    virtual ~IGameEvent() = default;

protected:
    IGameEvent() = default;
    IGameEvent(const IGameEvent&) = default;
    IGameEvent& operator=(const IGameEvent&) = default;
};

}  // namespace Kovra::Event
