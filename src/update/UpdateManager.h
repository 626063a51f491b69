#pragma once
// Brings the resource package "DefaultPackage" up to date before the game logic
// loads. One attempt asks the content server for the latest version, makes that
// version's manifest the active one and downloads what the device lacks, with the
// update screen showing progress; each step is reported as a "converstep" tracking
// step. CheckUpdate repeats whole attempts, at once and without limit, until one
// ends without error. Main thread only: the routines resume in the frame loop and
// the downloader's callbacks run in phase 1.
//
// It also computes the resource hosts the package downloads from.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "engine/Routine.h"

namespace Kovra {

class UpdateManager : public Singleton<UpdateManager> {
public:
    // Runs attempts until one ends without error; the caller runs it to its end.
    Engine::Routine CheckUpdate();

    // "{channel}/{platform}/v{application version}", e.g. "TivarnOversea/Android/v1.0.5".
    std::string GetHostServerPath();
    // The server settings' resource servers + "/" + the host path; the settings must exist.
    std::string GetDefaultHostServer();
    std::string GetFallbackHostServer();

private:
    friend class Singleton<UpdateManager>;
    // The benchmark drives the four downloader callbacks without a download.
    friend class UpdateCallbackDriver;
    UpdateManager() = default;

    // One attempt: version, manifest, download; a failed step does not stop the later ones.
    Engine::Routine CheckUpdateImpl();
    // Sends "converstep" with `id` unless a step of this attempt has failed.
    void TrackingConvertStep(int id);
    Engine::Routine UpdateStaticVersion();
    Engine::Routine UpdatePatchManifest();
    Engine::Routine Download();

    void OnStartDownloadFileFunction(const std::string& fileName, int64_t sizeBytes);
    void OnDownloadProgressUpdateFunction(int totalDownloadCount, int currentDownloadCount, int64_t totalDownloadBytes,
                                          int64_t currentDownloadBytes);
    void OnDownloadOverFunction(bool isSucceed);
    void OnDownloadErrorFunction(const std::string& fileName, const std::string& error);

    // The version the last successful version request gave; kept across attempts.
    std::optional<std::string> packageVersion;
    // Some step of the current attempt failed.
    bool _existError = false;
};

}  // namespace Kovra
