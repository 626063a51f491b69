#pragma once
// How a package is initialised, and the services host mode is given.
#include <memory>
#include <string>
#include <variant>

namespace Engine::Assets {

// Whether a file of a package ships inside the application (its raw-file area).
// `fileCRC` is the decimal text of the file's unsigned CRC-32.
class IBuildinQueryServices {
public:
    virtual ~IBuildinQueryServices() = default;
    virtual bool Query(const std::string& packageName, const std::string& fileName, const std::string& fileCRC) = 0;
};

// Where a file is downloaded from: the main address first, the fallback after a failure.
class IRemoteServices {
public:
    virtual ~IRemoteServices() = default;
    virtual std::string GetRemoteMainURL(const std::string& fileName) = 0;
    virtual std::string GetRemoteFallbackURL(const std::string& fileName) = 0;
};

// The editor: assets come straight from a package source folder, as the simulated
// manifest that the package tool writes lists them. Nothing is downloaded.
struct EditorSimulateModeParameters {
    std::string simulateManifestFilePath;
};

// A device: signed manifests from the content server, files built in or downloaded.
struct HostPlayModeParameters {
    std::shared_ptr<IBuildinQueryServices> buildinQueryServices;
    std::shared_ptr<IRemoteServices> remoteServices;
};

// Only what the application ships in its raw-file area.
struct OfflinePlayModeParameters {};

using InitializeParameters = std::variant<EditorSimulateModeParameters, HostPlayModeParameters, OfflinePlayModeParameters>;

enum class EPlayMode { None, EditorSimulateMode, HostPlayMode, OfflinePlayMode };

// The version that editor simulation reports.
inline constexpr const char* kSimulateVersion = "Simulate";
// The folder of the raw-file area that holds built-in package files: <raw>/BuildinFiles/<package>/<file>.
inline constexpr const char* kBuildinFolderName = "BuildinFiles";

}  // namespace Engine::Assets
