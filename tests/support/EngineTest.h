#pragma once
// A fresh engine runtime per test: memory preferences, a fake wall clock and zone,
// a seeded random source, a captured log and a scripted HTTP transport (http()).
// Device mode and playing by default; flip runtime().App() fields for editor or
// edit-mode tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/http/ScriptedHttp.h"

namespace Kovra::Testing {

// 2026-03-14 01:59:26.535 UTC.
inline constexpr int64_t kTestEpochMillis = 1773453566535;

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    Engine::Runtime& runtime() { return *runtime_; }
    Engine::Logger& log() { return runtime_->Log(); }
    Engine::MemoryPrefs& prefs() { return static_cast<Engine::MemoryPrefs&>(runtime_->Prefs()); }
    Engine::FakeWallClock& wall() { return static_cast<Engine::FakeWallClock&>(runtime_->Wall()); }
    Engine::FixedRulesZone& zone() { return static_cast<Engine::FixedRulesZone&>(runtime_->Zone()); }
    // The scripted transport installed for this test; gone once a test installs another.
    Engine::ScriptedHttp& http() { return *http_; }

    void Tick(double dt = 1.0 / 60) { runtime_->Tick(dt); }
    void RunFrames(int count, double dt = 1.0 / 60) { runtime_->RunFrames(count, dt); }
    // Fails the test when `pred` does not hold within `maxFrames`.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 600, double dt = 1.0 / 60);

    // All captured lines, one per row, for failure messages.
    std::string DumpLog() const;

    std::unique_ptr<Engine::Runtime> runtime_;
    Engine::ScriptedHttp* http_ = nullptr;
};

}  // namespace Kovra::Testing
