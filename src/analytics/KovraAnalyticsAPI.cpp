#include "analytics/KovraAnalyticsAPI.h"

#include "engine/Runtime.h"

namespace Kovra {

void KovraAnalyticsAPI::OnWake() { GetSceneObject()->GetRuntime().KeepAcrossLoads(GetSceneObject()); }

void KovraAnalyticsAPI::TrackEvent(SDK::SdkTextMap forms) { StartRoutine(TrackEventRoutine(std::move(forms))); }

Engine::Routine KovraAnalyticsAPI::TrackEventRoutine(SDK::SdkTextMap /*forms*/) { co_return; }

}  // namespace Kovra
