#include "DeviceFile.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/Json.h"

namespace Kovra::Host {

namespace {

template <class T>
void Take(const Engine::Json& json, const char* key, T& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) throw DeviceFileError(std::string("\"") + key + "\" must be a text");
        out = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw DeviceFileError(std::string("\"") + key + "\" must be true or false");
        out = it->template get<bool>();
    } else {
        if (!it->is_number_integer() || it->template get<int64_t>() <= 0 ||
            it->template get<int64_t>() > std::numeric_limits<int32_t>::max())
            throw DeviceFileError(std::string("\"") + key + "\" must be a positive whole number");
        out = static_cast<T>(it->template get<int64_t>());
    }
}

}  // namespace

void ReadDeviceFile(const std::filesystem::path& file, Engine::AppInfo& app, Engine::DeviceInfo& device) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DeviceFileError("cannot read " + file.string());
    const std::string text(std::istreambuf_iterator<char>(in), {});
    auto json = Engine::TryParseJson(text);
    if (!json || !json->is_object()) throw DeviceFileError(file.string() + " is not a JSON object");
    static const char* const kKeys[] = {"version",         "platformName", "deviceUniqueIdentifier",
                                        "systemLanguage",  "operatingSystem", "screenWidth",
                                        "screenHeight",    "isDevelopmentBuild"};
    for (const auto& [key, value] : json->items())
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            throw DeviceFileError(file.string() + ": unknown key \"" + key + "\"");
    Take(*json, "version", app.version);
    Take(*json, "platformName", app.platformName);
    Take(*json, "deviceUniqueIdentifier", app.deviceUniqueIdentifier);
    Take(*json, "operatingSystem", app.operatingSystem);
    Take(*json, "isDevelopmentBuild", app.isDevelopmentBuild);
    Take(*json, "screenWidth", device.screenWidth);
    Take(*json, "screenHeight", device.screenHeight);
    std::string language;
    Take(*json, "systemLanguage", language);
    if (!language.empty() && !Engine::TryParseSystemLanguage(language, app.systemLanguage))
        throw DeviceFileError(file.string() + ": unknown system language \"" + language + "\"");
}

}  // namespace Kovra::Host
