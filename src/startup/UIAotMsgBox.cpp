#include "startup/UIAotMsgBox.h"

#include "localization/AOTLanguageManager.h"

void UIAotMsgBox::OnWake() {
    Instance = Self<UIAotMsgBox>();
    _content->SetActive(false);
}

void UIAotMsgBox::Show(std::string_view titleKey, std::string_view contentKey, std::function<void()> confirmAction) {
    _content->SetActive(true);
    auto& texts = AOTLanguageManager::Instance();
    _txtTitle->SetText(texts.GetText(titleKey));
    _txtContent->SetText(texts.GetText(contentKey));
    auto& onClick = _btnConfirm->OnClick();
    onClick.RemoveAllListeners();
    onClick.AddListener([action = std::move(confirmAction)] {
        if (action) action();
    });
    ++_showCount;
}

std::string UIAotMsgBox::TitleText() const { return _txtTitle ? _txtTitle->GetText() : std::string(); }

std::string UIAotMsgBox::ContentText() const { return _txtContent ? _txtContent->GetText() : std::string(); }

bool UIAotMsgBox::Confirm() { return _btnConfirm && _btnConfirm->Click(); }

void UIAotMsgBox::DescribeType(Engine::ComponentType<UIAotMsgBox>& type) {
    type.Field("_content", &UIAotMsgBox::_content)
        .Field("_txtTitle", &UIAotMsgBox::_txtTitle)
        .Field("_txtContent", &UIAotMsgBox::_txtContent)
        .Field("_btnConfirm", &UIAotMsgBox::_btnConfirm);
}

KOVRA_REGISTER_COMPONENT(UIAotMsgBox, "UIAotMsgBox")
