#pragma once
// The entry component of the boot scene: the shell's start-up, from its wake until
// the downloaded game logic's entry scene is loaded.
//
// Wake: the play-time object "AnalyticsTimeEvent" (kept across loads), the entry
// settings, the splash shown only for the WunoSdk type. Start routine: the launch
// time, the three root objects kept, the SDK heard, the version server asked (and
// waited for), the SDK waited for, payment and advertising initialised, the launch
// event; then, unless the stop flag is set, the resource package initialised and
// brought up to date, payment and advertising waited for, the metadata registered
// and the game-logic code loaded (on a device), and the entry scene loaded.
//
// The waits have no time-out: a failed version request leaves the start-up waiting,
// and only a message box's confirm ends the application. Every line goes to the
// engine log without tag or frame number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/http/WebRequestResult.h"
#include "startup/UISpell.h"

namespace Kovra {

class AppEntry : public Engine::Component {
public:
    // Where the game-logic code lies in the resource package: a bytes asset whose
    // bytes are the shared object (see docs/package-formats.md).
    static constexpr std::string_view HOTFIX_CODE_LOCATION = "gamelogic.code.bytes";
    static constexpr std::string_view HOTFIX_ENTRY_SCENE = "HotfixEntry";

    // The stored "InternalPackageName" when present and not empty, else the entry
    // settings' cluster name (absent while there are no entry settings).
    static std::optional<std::string> GetServerClusterName();

    static void DescribeType(Engine::ComponentType<AppEntry>& type);

protected:
    void OnWake() override;
    Engine::Routine OnStart() override;

private:
    static std::optional<std::string> GetVersionServerUrl();
    void LoadAppEntrySetting();
    static void InitSdk();
    void InitIapAndAd();

    Engine::Routine LoadServerConfig();
    void OnResponse(Engine::WebRequestResult result, const std::string& text, int64_t responseCode);
    void ShowBox(std::string_view contentKey, std::function<void()> confirmAction);
    Engine::Routine WaitSdkInitSuccess();
    Engine::Routine WaitInitIapAndAd();
    Engine::Routine LoadMetadataForAOTAssembly();
    Engine::Routine LoadDllMetadata(std::string location);
    Engine::Routine LoadHotfixAssembly();
    Engine::Routine LoadHotfixEntryScene();

    bool _fatalError = false;
    Engine::Ref<UISpell> _uiSpell;
};

}  // namespace Kovra
