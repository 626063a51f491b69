/*
 * Derives the flags afresh on each call, so replaced settings take effect at the next query.
 */
#include "core/AppSettings.h"

#include "engine/AppInfo.h"

namespace Kovra {

bool AppSettings::EnableSdk() const {
    if (Engine::App::IsEditor()) return false;
    return appEntrySettings_ && appEntrySettings_->SdkType != ::AppEntrySettings::ESdkType::None;
}

bool AppSettings::EnableGM() const {
    if (appEntrySettings_ && appEntrySettings_->EnableGM) return true;
    // An asset whose flag is off does not rule GM out; the server's white list can still grant it.
    return serverSettings_ && serverSettings_->IsWhite();
}

bool AppSettings::SimulationCharge() const {
    if (Engine::App::IsEditor()) return true;
    if (_simulationCharge) return true;
    return appEntrySettings_ && appEntrySettings_->SimulationCharge;
}

}  // namespace Kovra
