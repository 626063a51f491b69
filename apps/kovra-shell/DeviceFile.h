#pragma once
// The device a host run stands for, read from a JSON file (kovra-shell run --device):
//   {"version": "1.0.5", "platformName": "Android", "deviceUniqueIdentifier": "...",
//    "systemLanguage": "English", "operatingSystem": "...", "screenWidth": 1080,
//    "screenHeight": 2400, "isDevelopmentBuild": false}
// Every key is optional; a missing one keeps the engine's default.
#include <filesystem>
#include <stdexcept>

#include "engine/AppInfo.h"

namespace Kovra::Host {

class DeviceFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fills `app` and `device` from the file; throws DeviceFileError naming what is wrong.
void ReadDeviceFile(const std::filesystem::path& file, Engine::AppInfo& app, Engine::DeviceInfo& device);

}  // namespace Kovra::Host
