#include "startup/AppEntry.h"

#include <array>
#include <memory>
#include <utility>

#include "analytics/AnalyticsTimeEvent.h"
#include "analytics/TrackingManager.h"
#include "core/AppConst.h"
#include "core/AppSettings.h"
#include "core/S2CFirstReq.h"
#include "core/ServerSettings.h"
#include "engine/AppInfo.h"
#include "engine/Assets.h"
#include "engine/EngineLog.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/assets/PackageSystem.h"
#include "engine/hotupdate/HotUpdateRuntime.h"
#include "net/CSManager_WebRequest.h"
#include "resources/ResourceManager.h"
#include "sdk/SdkZuvo.h"
#include "startup/AppExit.h"
#include "startup/UIAotMsgBox.h"
#include "update/UpdateManager.h"

namespace Kovra {

namespace {

constexpr std::string_view kFocusInKey = "Bi_focusIn";
constexpr std::string_view kFirstOpenKey = "FirstOpenApp_BI";
constexpr std::array<std::string_view, 3> kRootObjects = {"/UIRootAOT", "/MainCamera", "/EventSystem"};
// Seconds, handed to the engine's request as they are.
constexpr int32_t kVersionRequestTimeout = 5000;

// The stored text under `key` when present and not empty, else `fallback`.
std::optional<std::string> StoredOr(std::string_view key, const std::optional<std::string>& fallback) {
    if (Engine::Prefs::HasKey(key)) {
        std::string stored = Engine::Prefs::GetString(key);
        if (!stored.empty()) return stored;
    }
    return fallback;
}

const std::shared_ptr<::AppEntrySettings>& EntrySettings() { return AppSettings::Instance().AppEntrySettings(); }

void SendStep(const std::string& eventId, const std::string& stepId, std::string_view key, int32_t value) {
    SDK::SdkValueMap dic;
    dic.Set(std::string(key), value);
    TrackingManager::Instance().EventLog_Common(eventId, stepId, dic);
}

// The text after the last directory separator; the whole text without one.
std::string FileNameOf(const std::string& location) {
    const auto slash = location.find_last_of('/');
    return slash == std::string::npos ? location : location.substr(slash + 1);
}

Engine::Assets::Package* DefaultPackage() {
    auto* system = Engine::Runtime::Current().TryService<Engine::Assets::PackageSystem>();
    return system ? system->TryGetPackage(Resources::ResourceManager::DEFAULT_PACKAGE_NAME) : nullptr;
}

}  // namespace

std::optional<std::string> AppEntry::GetServerClusterName() {
    const auto& settings = EntrySettings();
    return StoredOr(AppConst::PlayerPrefKeys::SERVER_CLUSTER_NAME,
                    settings ? settings->ServerClusterName : std::nullopt);
}

std::optional<std::string> AppEntry::GetVersionServerUrl() {
    const auto& settings = EntrySettings();
    return StoredOr(AppConst::PlayerPrefKeys::VERSION_SERVER_URL, settings ? settings->VersionServerUrl : std::nullopt);
}

void AppEntry::OnWake() {
    auto& runtime = Engine::Runtime::Current();
    auto timeEvent = runtime.CreateObject("AnalyticsTimeEvent");
    timeEvent->Add<AnalyticsSessionTime::AnalyticsTimeEvent>();
    runtime.KeepAcrossLoads(timeEvent);

    LoadAppEntrySetting();

    const auto& settings = EntrySettings();
    const bool showSplash = settings && settings->SdkType == ::AppEntrySettings::ESdkType::WunoSdk;
    if (_uiSpell) _uiSpell->GetSceneObject()->SetActive(showSplash);
}

void AppEntry::LoadAppEntrySetting() {
    auto settings = Engine::App::IsEditor() ? ::AppEntrySettings::ForEditor() : ::AppEntrySettings::ForApk();
    if (!settings) {
        Engine::EngineLog::Error("can not load AppEntrySettings.asset from resources!");
        _fatalError = true;
        return;
    }
    AppSettings::Instance().SetAppEntrySettings(std::move(settings));
}

void AppEntry::InitSdk() { SDK::SdkZuvo::current().InitSdk(); }

void AppEntry::InitIapAndAd() {
    auto& sdk = SDK::SdkZuvo::current();
    sdk.InitIAP();
    sdk.InitAd();
}

Engine::Routine AppEntry::OnStart() {
    auto& runtime = Engine::Runtime::Current();
    Engine::Prefs::SetString(kFocusInKey, std::to_string(runtime.Wall().UtcNowUnixMillis()));
    for (auto path : kRootObjects)
        if (auto root = runtime.Find(path)) runtime.KeepAcrossLoads(root);
    InitSdk();
    co_await LoadServerConfig();

    co_await WaitSdkInitSuccess();

    InitIapAndAd();
    SendStep("app_launch", "1010", "app_open", Engine::Prefs::GetInt(kFirstOpenKey, 1));
    Engine::Prefs::SetInt(kFirstOpenKey, 0);
    if (_fatalError) co_return;
    co_await Resources::ResourceManager::Instance().Initialize();

    co_await UpdateManager::Instance().CheckUpdate();

    co_await WaitInitIapAndAd();

    if (Engine::App::IsEditor()) {
        co_await LoadHotfixEntryScene();
        co_return;
    }
    co_await LoadMetadataForAOTAssembly();
    co_await LoadHotfixAssembly();
    co_await LoadHotfixEntryScene();
}

Engine::Routine AppEntry::LoadServerConfig() {
    const auto cluster = GetServerClusterName();
    if (Engine::IsNullOrWhiteSpace(cluster)) {
        _fatalError = true;
        co_return;
    }
    Engine::Json request = Engine::Json::object();
    request["server_name"] = *cluster;
    request["version"] = Engine::App::Version();
    request["device"] = Engine::App::DeviceUniqueIdentifier();
    CSManager_WebRequest::Instance()->PostHttpResponse(
        GetVersionServerUrl().value_or(""), request, 0, kVersionRequestTimeout,
        [self = Self<AppEntry>()](Engine::WebRequestResult result, const std::string& text, int64_t code) {
            self->OnResponse(result, text, code);
        });
    while (!AppSettings::Instance().ServerSettings()) co_await Engine::NextFrame();
}

void AppEntry::OnResponse(Engine::WebRequestResult result, const std::string& text, int64_t responseCode) {
    if (responseCode == 404) {
        ShowBox("ServerMaintaining", &AppExit::Exit);
        return;
    }
    if (result != Engine::WebRequestResult::Success) {
        Engine::EngineLog::Error("load game setting failed. msg=" + text);
        _fatalError = true;
        return;
    }
    const auto answer = S2CFirstReq::Parse(text);
    if (!answer) {
        // Not a JSON object: as unusable as a failed request, and just as silent.
        Engine::EngineLog::Error("load game setting failed. msg=" + text);
        _fatalError = true;
        return;
    }
    if (answer->code != 0 || !Engine::IsNullOrEmpty(answer->error_msg)) {
        _fatalError = true;
        ShowBox("ServerError", &AppExit::Exit);
        Engine::EngineLog::ErrorFormat(nullptr, "load game setting failed. code = {0} msg = {1}",
                                       {answer->code, answer->error_msg});
        return;
    }
    if (!Engine::IsNullOrEmpty(answer->package_url)) {
        ShowBox("NeedUpdate", [url = *answer->package_url] {
            Engine::App::OpenURL(url);
            AppExit::Exit();
        });
        return;
    }
    if (Engine::IsNullOrEmpty(answer->cdn_url) || Engine::IsNullOrEmpty(answer->server_url) ||
        Engine::IsNullOrEmpty(answer->gm_url)) {
        Engine::EngineLog::Error("load game setting failed. cdn = " + answer->cdn_url.value_or("") +
                                 " server = " + answer->server_url.value_or("") +
                                 " gm = " + answer->gm_url.value_or(""));
        _fatalError = true;
        return;
    }
    AppSettings::Instance().SetServerSettings(std::make_shared<ServerSettings>(*answer));
}

void AppEntry::ShowBox(std::string_view contentKey, std::function<void()> confirmAction) {
    if (!UIAotMsgBox::Instance) {
        // A boot scene without its box: say what could not be shown rather than crash.
        Engine::EngineLog::Error("no message box to show \"" + std::string(contentKey) + "\"");
        return;
    }
    UIAotMsgBox::Instance->Show("Info", contentKey, std::move(confirmAction));
}

Engine::Routine AppEntry::WaitSdkInitSuccess() {
    auto& sdk = SDK::SdkZuvo::current();
    while (!sdk.SdkInitSuccess()) co_await Engine::NextFrame();
    TrackingManager::Instance().InitLogBaseInfo();
    SendStep("converstep", "8050", "step_id", 8050);
}

Engine::Routine AppEntry::WaitInitIapAndAd() {
    auto& sdk = SDK::SdkZuvo::current();
    while (!(sdk.AdInitSuccess() && sdk.IapInitSuccess())) co_await Engine::NextFrame();
    SendStep("converstep", "8060", "step_id", 8060);
}

Engine::Routine AppEntry::LoadMetadataForAOTAssembly() {
    for (auto location : AppConst::MetadataAOTDllList) co_await LoadDllMetadata(std::string(location));
}

Engine::Routine AppEntry::LoadDllMetadata(std::string location) {
    const std::string name = FileNameOf(location);
    Engine::EngineLog::Info("Loading metadata for aot assembly: " + name);
    auto handle = Resources::ResourceManager::Instance().LoadAsync<Engine::BytesAsset>(location);
    co_await handle;
    if (handle->Status() != Engine::Assets::EOperationStatus::Succeed) {
        // The handle is left as it is.
        Engine::EngineLog::Error("load aot dll failed. " + handle->LastError());
        co_return;
    }
    auto asset = handle->AssetAs<Engine::BytesAsset>();
    const auto result =
        Engine::HotUpdateRuntime::Current().RegisterMetadata(asset->Bytes(), Engine::MetadataMode::SuperSet);
    Engine::EngineLog::InfoFormat(nullptr, "LoadMetadataForAOTAssembly:{0}, ret:{1}", {name, result});
    handle->Release();
}

Engine::Routine AppEntry::LoadHotfixAssembly() {
    auto handle = Resources::ResourceManager::Instance().LoadAsync<Engine::BytesAsset>(std::string(HOTFIX_CODE_LOCATION));
    co_await handle;
    if (handle->Status() == Engine::Assets::EOperationStatus::Succeed) {
        auto asset = handle->AssetAs<Engine::BytesAsset>();
        // The loader's error (a library that does not load, or whose entry refuses)
        // counts as a failed load: the entry scene comes all the same.
        if (auto error = Engine::HotUpdateRuntime::Current().LoadCode(asset->Bytes()))
            Engine::EngineLog::Error("load hotfix dll failed. " + *error);
    } else {
        Engine::EngineLog::Error("load hotfix dll failed. " + handle->LastError());
    }
    handle->Release();
}

Engine::Routine AppEntry::LoadHotfixEntryScene() {
    auto* package = DefaultPackage();
    if (!package) {
        Engine::EngineLog::Error("Load hotfix entry scene failed. the resource package was never made");
        co_return;
    }
    // Never released: the scene keeps its load. On success this object goes with the
    // boot scene, and this routine with it.
    auto scene = package->LoadSceneAsync(HOTFIX_ENTRY_SCENE, Engine::Assets::LoadSceneMode::Single, false, 100);
    co_await scene;
    if (scene->Status() == Engine::Assets::EOperationStatus::Failed)
        Engine::EngineLog::Error("Load hotfix entry scene failed. " + scene->LastError());
}

void AppEntry::DescribeType(Engine::ComponentType<AppEntry>& type) { type.Field("_uiSpell", &AppEntry::_uiSpell); }

}  // namespace Kovra

KOVRA_REGISTER_COMPONENT(Kovra::AppEntry, "AppEntry")
