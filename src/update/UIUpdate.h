#pragma once
// The loading screen of the boot scene. At its start it fills its fixed texts in
// the player's language and shows the status line; afterwards the update manager
// drives it: the status line goes and the progress bar with its label shows while
// files download, and the bar goes again when the download is over. The progress
// text itself is never shown or hidden here. Main thread only.
#include <string>
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Kovra::UI {

class UIUpdate : public Engine::Component {
public:
    // The screen that woke last; never cleared, so it may name a destroyed screen.
    static const Engine::Ref<UIUpdate>& Instance() { return instance_; }

    // The bar and its label only.
    void ShowProgress();
    void HideProgress();
    void SetUpdateProgress(float value);
    void SetUpdateText(std::string text);
    // Shows the status line with `des`.
    void ShowDes(std::string des);
    void HideDes();

    static void DescribeType(Engine::ComponentType<UIUpdate>& type);

protected:
    void OnWake() override;
    Engine::Routine OnStart() override;

private:
    static void SetInstance(Engine::Ref<UIUpdate> screen) { instance_ = std::move(screen); }
    void SetProgressActive(bool active);

    inline static Engine::Ref<UIUpdate> instance_;

    Engine::Ref<Engine::UI::Image> _imageAppName;
    Engine::Ref<Engine::UI::Slider> progressBar;
    Engine::Ref<Engine::UI::Text> progressText;
    Engine::Ref<Engine::UI::Text> _progressTextLoding;
    Engine::Ref<Engine::UI::Text> _gameAdviceText;
    Engine::Ref<Engine::UI::Text> _gamePublishText;
    Engine::Ref<Engine::UI::Image> _imgAgeTips;
    Engine::Ref<Engine::UI::Text> _gameVersionText;
    Engine::Ref<Engine::UI::Text> _gameDesText;
};

}  // namespace Kovra::UI
