/*
 * Builds the record's JSON by adding its three fields to the base object.
 */
#include "net/C2S_ServerInfo.h"

Engine::Json C2S_ServerInfo::ToJson() const {
    Engine::Json json = C2S_Base::ToJson();
    json["serverName"] = serverName;
    json["version"] = version;
    json["device"] = device;
    return json;
}
