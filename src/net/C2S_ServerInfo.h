#pragma once
// Request records for the game's servers, kept for the game logic; the shell
// sends none of them. ToJson lists the fields in declaration order, base first.
#include <string>
#include <utility>

#include "engine/Json.h"

class C2S_Base {
public:
    C2S_Base() = default;
    virtual ~C2S_Base() = default;
    virtual Engine::Json ToJson() const { return Engine::Json::object(); }
};

class C2S_ServerInfo : public C2S_Base {
public:
    C2S_ServerInfo() = default;
    C2S_ServerInfo(std::string serverName, std::string version, std::string device)
        : serverName(std::move(serverName)), version(std::move(version)), device(std::move(device)) {}

    Engine::Json ToJson() const override;

    std::string serverName;
    std::string version;
    std::string device;
};
