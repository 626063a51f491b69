#include "support/EngineTest.h"

namespace Kovra::Testing {

EngineTest::EngineTest() {
    Engine::RuntimeOptions options;
    // The fixture's prefs(), wall() and zone() downcast without a check, so these concrete types
    // have to match theirs.
    options.prefs = std::make_unique<Engine::MemoryPrefs>();
    auto wallClock = std::make_unique<Engine::FakeWallClock>();
    wallClock->Set(kTestEpochMillis);
    options.wallClock = std::move(wallClock);
    options.timeZone = std::make_unique<Engine::FixedRulesZone>("Asia/Shanghai", 480);
    options.random = std::make_unique<Engine::SeededRandom>(20260314);
    options.captureLog = true;
    runtime_ = std::make_unique<Engine::Runtime>(std::move(options));
    http_ = &Engine::ScriptedHttp::Install(*runtime_);
}

EngineTest::~EngineTest() = default;

bool EngineTest::RunUntil(const std::function<bool()>& pred, int maxFrames, double dt) {
    const bool met = runtime_->RunUntil(pred, maxFrames, dt);
    // ADD_FAILURE does not leave the test; a caller that cannot go on has to check the returned
    // value.
    if (!met) ADD_FAILURE() << "condition not met within " << maxFrames << " frames\n" << DumpLog();
    return met;
}

std::string EngineTest::DumpLog() const {
    std::string out;
    for (const auto& line : runtime_->Log().Lines())
        out += "[" + std::string(Engine::EnumName(line.level)) + "] " + line.text + "\n";
    return out;
}

}  // namespace Kovra::Testing
