#include "update/UpdateManager.h"

#include "analytics/TrackingManager.h"
#include "core/AppSettings.h"
#include "engine/AppInfo.h"
#include "engine/EngineLog.h"
#include "engine/Errors.h"
#include "engine/Format.h"
#include "engine/assets/PackageSystem.h"
#include "localization/AOTLanguageManager.h"
#include "resources/ResourceManager.h"
#include "sdk/SdkMaps.h"
#include "update/UIUpdate.h"

namespace Kovra {

namespace {

using Engine::Assets::EOperationStatus;
using Engine::EngineLog;

// Tracking steps of an attempt, in the order they are sent.
constexpr int kStepAttemptBegins = 8061;
constexpr int kStepVersionDone = 8062;
constexpr int kStepManifestDone = 8063;
constexpr int kStepDownloadBegun = 8048;
constexpr int kStepDownloadSucceeded = 8049;
constexpr int kStepAttemptEnds = 8064;

constexpr int kDownloadingMaxNumber = 10;
constexpr int kFailedTryAgain = 3;
constexpr int kTimeoutSeconds = 60;

// Looked up by name at every step, as the package may be made anew.
Engine::Assets::Package& UpdatedPackage() {
    auto* package = Engine::Assets::PackageSystem::Current().TryGetPackage(Resources::ResourceManager::DEFAULT_PACKAGE_NAME);
    if (!package) throw Engine::InvalidOperationError("the update check needs ResourceManager::Initialize to have made the package");
    return *package;
}

float Kibibytes(int64_t bytes) { return static_cast<float>(bytes) / 1024.0f; }

const ServerSettings& RequireServerSettings() {
    const auto& settings = AppSettings::Instance().ServerSettings();
    if (!settings) throw Engine::InvalidOperationError("the resource hosts need the server settings, which are not set yet");
    return *settings;
}

}  // namespace

Engine::Routine UpdateManager::CheckUpdate() {
    // Every attempt waits on at least one package operation, which ends in a later
    // frame, so the attempts never spin inside one frame.
    do {
        _existError = false;
        co_await CheckUpdateImpl();
    } while (_existError);
}

Engine::Routine UpdateManager::CheckUpdateImpl() {
    TrackingConvertStep(kStepAttemptBegins);
    co_await UpdateStaticVersion();
    TrackingConvertStep(kStepVersionDone);
    co_await UpdatePatchManifest();
    TrackingConvertStep(kStepManifestDone);
    co_await Download();
    TrackingConvertStep(kStepAttemptEnds);
}

void UpdateManager::TrackingConvertStep(int id) {
    if (_existError) return;
    SDK::SdkValueMap dic;
    // The field is the number itself; the step id beside it is its text.
    dic.Set("step_id", int32_t{id});
    TrackingManager::Instance().EventLog_Common("converstep", std::to_string(id), dic);
}

Engine::Routine UpdateManager::UpdateStaticVersion() {
    auto operation = UpdatedPackage().RequestPackageVersionAsync(true, kTimeoutSeconds);
    co_await operation;
    if (operation->Status() == EOperationStatus::Succeed) {
        packageVersion = operation->PackageVersion();
        EngineLog::Info("Update package version: " + *packageVersion);
    } else {
        // The earlier version, if any, stays for the manifest update.
        _existError = true;
        EngineLog::Error(operation->Error());
    }
}

Engine::Routine UpdateManager::UpdatePatchManifest() {
    auto operation = UpdatedPackage().UpdatePackageManifestAsync(packageVersion, true, kTimeoutSeconds);
    co_await operation;
    if (operation->Status() != EOperationStatus::Succeed) {
        _existError = true;
        EngineLog::Error(operation->Error());
    }
}

Engine::Routine UpdateManager::Download() {
    auto downloader = UpdatedPackage().CreateResourceDownloader(kDownloadingMaxNumber, kFailedTryAgain, kTimeoutSeconds);
    if (!downloader || downloader->TotalDownloadCount() == 0) {
        // Nothing to fetch is no error.
        UI::UIUpdate::Instance()->HideProgress();
        co_return;
    }
    const int totalCount = downloader->TotalDownloadCount();
    const int64_t totalBytes = downloader->TotalDownloadBytes();
    UI::UIUpdate::Instance()->HideDes();
    UI::UIUpdate::Instance()->ShowProgress();
    UI::UIUpdate::Instance()->SetUpdateProgress(0.0f);
    UI::UIUpdate::Instance()->SetUpdateText(
        Engine::Format(AOTLanguageManager::Instance().GetText("UpdateManager_loading"), totalCount, Kibibytes(totalBytes)));

    downloader->SetOnStartDownloadFile(
        [this](const std::string& fileName, int64_t sizeBytes) { OnStartDownloadFileFunction(fileName, sizeBytes); });
    downloader->SetOnDownloadProgress([this](int totalDownloadCount, int currentDownloadCount, int64_t totalDownloadBytes,
                                             int64_t currentDownloadBytes) {
        OnDownloadProgressUpdateFunction(totalDownloadCount, currentDownloadCount, totalDownloadBytes, currentDownloadBytes);
    });
    downloader->SetOnDownloadOver([this](bool isSucceed) { OnDownloadOverFunction(isSucceed); });
    downloader->SetOnDownloadError(
        [this](const std::string& fileName, const std::string& error) { OnDownloadErrorFunction(fileName, error); });

    downloader->BeginDownload();
    TrackingConvertStep(kStepDownloadBegun);
    co_await downloader;
    if (downloader->Status() == EOperationStatus::Succeed) {
        EngineLog::Info("update successed.");
        TrackingConvertStep(kStepDownloadSucceeded);
    } else {
        _existError = true;
        EngineLog::Info("update failed.");
    }
}

void UpdateManager::OnStartDownloadFileFunction(const std::string& fileName, int64_t sizeBytes) {
    EngineLog::Info(Engine::Format("downloding file, size={0}, {1}", sizeBytes, fileName));
}

void UpdateManager::OnDownloadProgressUpdateFunction(int totalDownloadCount, int currentDownloadCount,
                                                     int64_t totalDownloadBytes, int64_t currentDownloadBytes) {
    // Files that are all empty have no bytes to count: they are as good as done,
    // and 0/0 would carry NaN to the bar and the log.
    const float ratio = totalDownloadBytes > 0
                            ? static_cast<float>(currentDownloadBytes) / static_cast<float>(totalDownloadBytes)
                            : 1.0f;
    EngineLog::Info(Engine::Format("downloading progress [{0}/{1}], {2:f2}%", currentDownloadCount, totalDownloadCount,
                                   ratio * 100.0f));
    const auto& screen = UI::UIUpdate::Instance();
    screen->SetUpdateProgress(ratio);
    screen->SetUpdateText(Engine::Format(AOTLanguageManager::Instance().GetText("UpdateManager_loading2"),
                                         currentDownloadCount, totalDownloadCount, Kibibytes(currentDownloadBytes),
                                         Kibibytes(totalDownloadBytes)));
}

void UpdateManager::OnDownloadOverFunction(bool isSucceed) {
    EngineLog::Info(Engine::Format("download over, isSucceed = {0}", isSucceed));
    UI::UIUpdate::Instance()->HideProgress();
}

void UpdateManager::OnDownloadErrorFunction(const std::string& fileName, const std::string& error) {
    // The downloader's final status decides the attempt, not a file's error.
    EngineLog::Error("download error, fileName=" + fileName + ", error=" + error);
}

std::string UpdateManager::GetHostServerPath() {
    const auto& entry = AppSettings::Instance().AppEntrySettings();
    if (!entry) throw Engine::InvalidOperationError("the resource host path needs the entry settings, which are not set yet");
    return Engine::Format("{0}/{1}/v{2}", entry->Channel, Engine::App::PlatformName(), Engine::App::Version());
}

std::string UpdateManager::GetDefaultHostServer() {
    return RequireServerSettings().DefaultResourceServer() + "/" + GetHostServerPath();
}

std::string UpdateManager::GetFallbackHostServer() {
    return RequireServerSettings().FallbackResourceServer() + "/" + GetHostServerPath();
}

}  // namespace Kovra
