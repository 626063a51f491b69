#pragma once
// Counts the time the application has the focus, in real (unscaled) time,
// carries it over between runs in the stored preferences, and sends "timer"
// with the total minutes ever counted each time another full minute is
// reached. At most one minute is counted per frame. The count is never reset.
//
// The object keeps itself across scene loads from its start on. The seconds
// toward the next minute are saved at each counted minute, at quit and when
// the component is destroyed.
#include <cstdint>

#include "engine/Component.h"

namespace AnalyticsSessionTime {

class AnalyticsTimeEvent : public Engine::Component {
protected:
    Engine::Routine OnStart() override;
    void OnUpdate() override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    static constexpr const char* SessionSecondsPrefsKey = "SessionTimeSeconds";
    static constexpr const char* SessionMinutesPrefsKey = "SessionTimeMinutes";

    // Both are stored as invariant decimal text; a text that does not parse reads as 0.
    static float SavedSessionTime();
    static void SetSavedSessionTime(float seconds);
    static int32_t SavedPlaytimeMinutes();
    static void SetSavedPlaytimeMinutes(int32_t minutes);

    void SaveProgress();
    void SendPlaytimeEvent();

    float _sessionTime = 0;
};

}  // namespace AnalyticsSessionTime
