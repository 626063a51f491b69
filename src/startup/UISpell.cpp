#include "startup/UISpell.h"

#include "engine/SceneObject.h"
#include "engine/Tweens.h"

namespace {
constexpr double kShowSeconds = 2.0;
constexpr float kFadeSeconds = 0.3f;
}  // namespace

Engine::Routine UISpell::OnStart() {
    co_await Engine::WaitScaled(kShowSeconds);
    auto group = GetSceneObject()->Get<Engine::UI::CanvasGroup>();
    Engine::Tweens::Current()
        .To([group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, 0.0f, kFadeSeconds)
        .SetLink(*group);
}

KOVRA_REGISTER_COMPONENT(UISpell, "UISpell")
