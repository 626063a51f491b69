#include "update/UpdateManager.h"

#include "core/AppSettings.h"
#include "engine/AppInfo.h"
#include "engine/Errors.h"
#include "engine/Format.h"

namespace Kovra {

namespace {
const ServerSettings& RequireServerSettings() {
    const auto& settings = AppSettings::Instance().ServerSettings();
    if (!settings) throw Engine::InvalidOperationError("the resource hosts need the server settings, which are not set yet");
    return *settings;
}
}  // namespace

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
