#include "analytics/AnalyticsTimeEvent.h"

#include <exception>
#include <string>

#include "analytics/TrackingManager.h"
#include "engine/AppInfo.h"
#include "engine/EngineClock.h"
#include "engine/EngineLog.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace AnalyticsSessionTime {

using Engine::EngineLog;
using Engine::Prefs;

float AnalyticsTimeEvent::SavedSessionTime() {
    const std::string text = Prefs::GetString(SessionSecondsPrefsKey, "0");
    return Engine::ParseFloatInvariant(text).value_or(0.0f);
}

void AnalyticsTimeEvent::SetSavedSessionTime(float seconds) {
    Prefs::SetString(SessionSecondsPrefsKey, Engine::FloatToText(seconds));
}

int32_t AnalyticsTimeEvent::SavedPlaytimeMinutes() {
    int32_t minutes = 0;
    Engine::TryParseInt32(Prefs::GetString(SessionMinutesPrefsKey, "0"), minutes);
    return minutes;
}

void AnalyticsTimeEvent::SetSavedPlaytimeMinutes(int32_t minutes) {
    Prefs::SetString(SessionMinutesPrefsKey, std::to_string(minutes));
}

Engine::Routine AnalyticsTimeEvent::OnStart() {
    _sessionTime = SavedSessionTime();
    GetSceneObject()->GetRuntime().KeepAcrossLoads(GetSceneObject());
    return {};
}

void AnalyticsTimeEvent::OnUpdate() {
    if (Engine::App::HasFocus()) _sessionTime += Engine::Time::UnscaledDeltaTime();
    if (_sessionTime < 60.0f) return;

    _sessionTime -= 60.0f;
    SetSavedSessionTime(_sessionTime);
    SetSavedPlaytimeMinutes(SavedPlaytimeMinutes() + 1);
    Prefs::Save();
    if (Engine::App::IsDevelopmentBuild() || Engine::App::IsEditor())
        EngineLog::Info("Send playtime event. Elapsed minutes: " + std::to_string(SavedPlaytimeMinutes()));
    SendPlaytimeEvent();
}

void AnalyticsTimeEvent::SendPlaytimeEvent() {
    try {
        Kovra::SDK::SdkValueMap fields;
        fields.Add("time", std::to_string(SavedPlaytimeMinutes()));
        TrackingManager::Instance().EventLog_Common("timer", "", fields);
    } catch (const std::exception& error) {
        // The minute stays counted; no retry.
        EngineLog::Exception(error, this);
    }
}

void AnalyticsTimeEvent::SaveProgress() {
    SetSavedSessionTime(_sessionTime);
    Prefs::Save();
}

void AnalyticsTimeEvent::OnQuit() { SaveProgress(); }

void AnalyticsTimeEvent::OnDestroy() { SaveProgress(); }

}  // namespace AnalyticsSessionTime
