/*
 * Parse checks that the text is a JSON object and FromJson then copies the known keys into a fresh
 * record.
 */
#include "core/S2CFirstReq.h"

namespace Kovra {

S2CFirstReq S2CFirstReq::FromJson(const Engine::Json& json) {
    using Engine::JsonRead;
    S2CFirstReq answer;
    JsonRead(json, "code", answer.code);
    JsonRead(json, "error_msg", answer.error_msg);
    JsonRead(json, "is_White", answer.is_White);
    JsonRead(json, "server_url", answer.server_url);
    JsonRead(json, "cdn_url", answer.cdn_url);
    JsonRead(json, "gm_url", answer.gm_url);
    JsonRead(json, "package_url", answer.package_url);
    return answer;
}

std::optional<S2CFirstReq> S2CFirstReq::Parse(std::string_view text) {
    auto json = Engine::TryParseJson(text);
    // Valid JSON such as [1] is refused here too, while {} passes and yields a record with its
    // defaults.
    if (!json || !json->is_object()) return std::nullopt;
    return FromJson(*json);
}

}  // namespace Kovra
