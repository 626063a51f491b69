#pragma once
// The demo's game logic: the entry scene's one component. Over its first frames it
// uses the shell's services the way a game does and says what it did: a tagged log
// line, an event raised and handled on the event bus, a package sprite on an image,
// and a JSON request to the game server's echo.
#include <optional>
#include <string>

#include "core/IGameEvent.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/http/WebRequestResult.h"

namespace DemoGameLogic {

// Raised when the game logic starts; delivered by the bus's next Update.
class DemoStarted : public Kovra::Event::IGameEvent {
public:
    explicit DemoStarted(int64_t frame) : Frame(frame) {}
    int64_t Frame;
};

class DemoGame : public Engine::Component {
public:
    static void DescribeType(Engine::ComponentType<DemoGame>& type);

protected:
    Engine::Routine OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnStarted(const DemoStarted& started);
    Engine::Routine ShowLogo();
    void PostEcho();
    static void OnEcho(Engine::WebRequestResult result, const std::string& text, int64_t code);

    Engine::Ref<Engine::UI::Image> _logo;
    std::optional<std::string> _logoKey;
    bool _listening = false;
};

}  // namespace DemoGameLogic
