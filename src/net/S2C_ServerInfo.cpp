/*
 * Builds an answer record from parsed JSON: the base-class field comes first through ReadFields,
 * then the record's own fields, and the nested settings object is copied entry by entry.
 */
#include "net/S2C_ServerInfo.h"

void S2C_Base::ReadFields(const Engine::Json& json) { Engine::JsonRead(json, "code", code); }

S2C_ServerInfo S2C_ServerInfo::FromJson(const Engine::Json& json) {
    using Engine::JsonRead;
    S2C_ServerInfo info;
    info.ReadFields(json);
    JsonRead(json, "serverUrl", info.serverUrl);
    JsonRead(json, "gmUrl", info.gmUrl);
    JsonRead(json, "cdnUrl", info.cdnUrl);
    JsonRead(json, "packageUrl", info.packageUrl);
    JsonRead(json, "isWhite", info.isWhite);
    if (json.is_object()) {
        if (const auto found = json.find("settings"); found != json.end() && found->is_object()) {
            for (const auto& [key, value] : found->items()) {
                int32_t number = 0;
                // An entry whose value cannot be read as an integer is skipped; the others are
                // still kept.
                if (Engine::JsonReadValue(value, number)) info.settings.Set(key, number);
            }
        }
    }
    return info;
}
