#pragma once
// The splash: once its object is active at its start, it waits 2 s of scaled time
// and fades its canvas group to transparent in 0.3 s. It then stays, transparent.
#include "engine/ComponentRegistry.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"

class UISpell : public Engine::Component {
public:
    using RequiredComponents = Engine::Requires<Engine::UI::CanvasGroup>;

protected:
    Engine::Routine OnStart() override;
};
