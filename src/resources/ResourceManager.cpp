#include "resources/ResourceManager.h"

#include "engine/AppInfo.h"
#include "engine/EngineLog.h"
#include "engine/Runtime.h"
#include "engine/assets/PackageSystem.h"

namespace Kovra::Resources {

std::string ResourceManager::GetDefaultPackageVersion() {
    if (Engine::App::IsEditor()) return "0";
    auto* system = Engine::Runtime::Current().TryService<Engine::Assets::PackageSystem>();
    if (system && system->IsInitialized()) {
        if (const auto* package = system->TryGetPackage(DEFAULT_PACKAGE_NAME); package && !package->ActiveVersion().empty())
            return package->ActiveVersion();
    }
    Engine::EngineLog::Error("GetDefaultPackageVersion failed!!!");
    return "0";
}

}  // namespace Kovra::Resources
