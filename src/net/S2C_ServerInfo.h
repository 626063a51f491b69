#pragma once
// Answer records of the game's servers, kept for the game logic; the shell reads
// none of them. FromJson reads each field from the key of its name; a missing
// key, or one of another kind, leaves the field at its default.
#include <cstdint>
#include <string>

#include "engine/Json.h"
#include "engine/OrderedMap.h"

class S2C_Base {
public:
    S2C_Base() = default;
    virtual ~S2C_Base() = default;

    int32_t code = 0;

protected:
    void ReadFields(const Engine::Json& json);
};

class S2C_ServerInfo : public S2C_Base {
public:
    S2C_ServerInfo() = default;
    static S2C_ServerInfo FromJson(const Engine::Json& json);

    std::string serverUrl;
    std::string gmUrl;
    std::string cdnUrl;
    std::string packageUrl;
    int32_t isWhite = 0;
    Engine::OrderedMap<std::string, int32_t> settings;
};
