#include "DemoGame.h"

#include <memory>

#include "core/AppSettings.h"
#include "core/GameEventManager.h"
#include "core/Log.h"
#include "engine/AppInfo.h"
#include "engine/EngineClock.h"
#include "engine/Json.h"
#include "net/CSManager_WebRequest.h"
#include "resources/ImageExtension.h"
#include "resources/ResourceManager.h"

namespace DemoGameLogic {

namespace {
constexpr const char* TAG = "DemoGame";
// Frames to wait for the sprite before saying it did not come.
constexpr int kSpriteFrames = 20;
constexpr int32_t kEchoTimeoutSeconds = 10;

using Kovra::Event::GameEventManager;
using Log = Kovra::Common::Log;
}  // namespace

Engine::Routine DemoGame::OnStart() {
    Log::Info(TAG, "the game logic runs: application {0}, resource package {1}",
              {Engine::App::Version(), Kovra::Resources::ResourceManager::GetDefaultPackageVersion()});

    GameEventManager::AddListener<DemoStarted>({this, &DemoGame::OnStarted});
    _listening = true;
    GameEventManager::Raise(std::make_shared<DemoStarted>(Engine::Time::FrameCount()));

    PostEcho();
    co_await ShowLogo();
}

void DemoGame::OnUpdate() {
    // The game logic drives the event bus; the shell never does.
    GameEventManager::Update();
}

void DemoGame::OnDestroy() {
    if (_listening) GameEventManager::RemoveListener<DemoStarted>({this, &DemoGame::OnStarted});
}

void DemoGame::OnStarted(const DemoStarted& started) {
    Log::Info(TAG, "event DemoStarted raised in frame {0}, handled in frame {1}",
              {started.Frame, Engine::Time::FrameCount()});
}

Engine::Routine DemoGame::ShowLogo() {
    if (!_logo) {
        Log::Warning(TAG, "the entry scene has no logo image");
        co_return;
    }
    Kovra::ImageExtension::SetSprite(_logo, _logoKey, true);
    for (int i = 0; i < kSpriteFrames && !_logo->GetSprite(); ++i) co_await Engine::NextFrame();
    if (auto sprite = _logo->GetSprite())
        Log::Info(TAG, "sprite \"{0}\" shown at {1}x{2}", {_logoKey, sprite->Width(), sprite->Height()});
    else
        Log::Warning(TAG, "sprite \"{0}\" did not arrive", {_logoKey});
}

void DemoGame::PostEcho() {
    const auto& server = Kovra::AppSettings::Instance().ServerSettings();
    if (!server) {
        Log::Warning(TAG, "no game server is known; no request sent");
        return;
    }
    Engine::Json request = Engine::Json::object();
    request["greeting"] = "hello from the game logic";
    request["frame"] = Engine::Time::FrameCount();
    CSManager_WebRequest::Instance()->PostHttpResponse(server->LoginServer() + "/echo", request, 0,
                                                      kEchoTimeoutSeconds, &DemoGame::OnEcho);
}

void DemoGame::OnEcho(Engine::WebRequestResult result, const std::string& text, int64_t code) {
    if (result == Engine::WebRequestResult::Success)
        Log::Info(TAG, "the game server echoed: {0}", {text});
    else
        Log::Error(TAG, "the echo request failed ({0}, code {1}): {2}", {result, code, text});
}

void DemoGame::DescribeType(Engine::ComponentType<DemoGame>& type) {
    type.Field("_logo", &DemoGame::_logo).Field("_logoKey", &DemoGame::_logoKey);
}

}  // namespace DemoGameLogic
