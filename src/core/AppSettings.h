#pragma once
// The process-wide settings record: the entry settings asset, the server settings
// learnt from the version server, and the flags derived from them.
#include <memory>

#include "core/AppEntrySettings.h"
#include "core/ServerSettings.h"
#include "core/Singleton.h"

namespace Kovra {

class AppSettings : public Singleton<AppSettings> {
public:
    // Absent until the start-up loads it.
    const std::shared_ptr<::AppEntrySettings>& AppEntrySettings() const { return appEntrySettings_; }
    void SetAppEntrySettings(std::shared_ptr<::AppEntrySettings> settings) { appEntrySettings_ = std::move(settings); }
    // Absent until a good answer of the version server arrives.
    const std::shared_ptr<Kovra::ServerSettings>& ServerSettings() const { return serverSettings_; }
    void SetServerSettings(std::shared_ptr<Kovra::ServerSettings> settings) { serverSettings_ = std::move(settings); }

    // False in the editor (the asset is not read); on a device, an SDK type other than None.
    bool EnableSdk() const;
    // The asset's flag, else the server's white-list flag; false while neither exists.
    bool EnableGM() const;
    // In the editor, when set at run time, or when the asset's flag is on.
    bool SimulationCharge() const;
    void SetSimulationCharge(bool value) { _simulationCharge = value; }

private:
    std::shared_ptr<::AppEntrySettings> appEntrySettings_;
    std::shared_ptr<Kovra::ServerSettings> serverSettings_;
    bool _simulationCharge = false;
};

}  // namespace Kovra
