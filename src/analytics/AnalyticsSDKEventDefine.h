#pragma once
// Event names and the client-start steps of the analytics surface, for the game logic.
#include <string_view>

namespace Kovra::SDK {

struct AnalyticsSDKEventDefine {
    struct EventName {
        static constexpr std::string_view ClientStart = "client_start";
        static constexpr std::string_view Heartbeat = "role_heartbeat";
    };

    struct ClientStartEventID {
        static constexpr std::string_view GameStart = "1001";
        static constexpr std::string_view DownloadServerConfig = "1002";
        static constexpr std::string_view InitResourceManager = "1003";
        static constexpr std::string_view CheckUpdate = "1004";
        static constexpr std::string_view LoadHotfixAssembly = "1005";
        static constexpr std::string_view InitUIManager = "1006";
        static constexpr std::string_view LoadConfig = "1007";
        static constexpr std::string_view UILogin = "1008";
        static constexpr std::string_view SDKLogin = "1009";
        static constexpr std::string_view GameAccountServerLogin = "1010";
        static constexpr std::string_view GameServerLogin = "1011";
        static constexpr std::string_view EnterMainCity = "1012";
    };

    // Each step's name is its own text.
    struct ClientStartEventName {
        static constexpr std::string_view GameStart = "GameStart";
        static constexpr std::string_view DownloadServerConfig = "DownloadServerConfig";
        static constexpr std::string_view InitResourceManager = "InitResourceManager";
        static constexpr std::string_view CheckUpdate = "CheckUpdate";
        static constexpr std::string_view LoadHotfixAssembly = "LoadHotfixAssembly";
        static constexpr std::string_view InitUIManager = "InitUIManager";
        static constexpr std::string_view LoadConfig = "LoadConfig";
        static constexpr std::string_view UILogin = "UILogin";
        static constexpr std::string_view SDKLogin = "SDKLogin";
        static constexpr std::string_view GameAccountServerLogin = "GameAccountServerLogin";
        static constexpr std::string_view GameServerLogin = "GameServerLogin";
        static constexpr std::string_view EnterMainCity = "EnterMainCity";
    };
};

}  // namespace Kovra::SDK
