#include "update/UIUpdate.h"

#include "engine/AppInfo.h"
#include "engine/Assets.h"
#include "engine/BuiltinResources.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "localization/AOTLanguageManager.h"

namespace Kovra::UI {

namespace {
const std::string kAppNameIconFolder = "AppNameIcon/";
}  // namespace

void UIUpdate::OnWake() { SetInstance(Self<UIUpdate>()); }

Engine::Routine UIUpdate::OnStart() {
    auto& texts = AOTLanguageManager::Instance();
    // The age rating applies to the mainland release only.
    _imgAgeTips->GetSceneObject()->SetActive(texts.Language() == ELanguage::SimplifiedChinese);
    _progressTextLoding->SetText(texts.GetText("Loding_Progress_Des"));
    _gameAdviceText->SetText(texts.GetText("Game_Advice"));
    _gamePublishText->SetText(texts.GetText("Game_Publish"));
    _gameVersionText->SetText(Engine::Format(texts.GetText("Game_Version"), Engine::App::Version()));
    ShowDes(texts.GetText("Wait_SDK_Init_Server_Info"));
    // Without such a picture the image is left empty, silently.
    _imageAppName->SetSprite(
        Engine::BuiltinResources::Load<Engine::Sprite>(kAppNameIconFolder + texts.GetText("app_name_img")));
    _imageAppName->SetNativeSize();
    return {};
}

void UIUpdate::ShowProgress() { SetProgressActive(true); }

void UIUpdate::HideProgress() { SetProgressActive(false); }

void UIUpdate::SetProgressActive(bool active) {
    progressBar->GetSceneObject()->SetActive(active);
    _progressTextLoding->GetSceneObject()->SetActive(active);
}

void UIUpdate::SetUpdateProgress(float value) { progressBar->SetValue(value); }

void UIUpdate::SetUpdateText(std::string text) { progressText->SetText(std::move(text)); }

void UIUpdate::ShowDes(std::string des) {
    _gameDesText->SetText(std::move(des));
    _gameDesText->GetSceneObject()->SetActive(true);
}

void UIUpdate::HideDes() { _gameDesText->GetSceneObject()->SetActive(false); }

void UIUpdate::DescribeType(Engine::ComponentType<UIUpdate>& type) {
    type.Field("_imageAppName", &UIUpdate::_imageAppName)
        .Field("progressBar", &UIUpdate::progressBar)
        .Field("progressText", &UIUpdate::progressText)
        .Field("_progressTextLoding", &UIUpdate::_progressTextLoding)
        .Field("_gameAdviceText", &UIUpdate::_gameAdviceText)
        .Field("_gamePublishText", &UIUpdate::_gamePublishText)
        .Field("_imgAgeTips", &UIUpdate::_imgAgeTips)
        .Field("_gameVersionText", &UIUpdate::_gameVersionText)
        .Field("_gameDesText", &UIUpdate::_gameDesText);
}

}  // namespace Kovra::UI

KOVRA_REGISTER_COMPONENT(Kovra::UI::UIUpdate, "UIUpdate")
