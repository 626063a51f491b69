/*
 * Maps two enums to and from their names and forwards the static App and Device calls to the
 * current runtime. The facades hold no state: each call looks the runtime up again, so a changed
 * value shows at the next call. The name functions need no runtime.
 */
#include "engine/AppInfo.h"

#include <array>

#include "engine/Runtime.h"

namespace Engine {

namespace {
// Entries are found by position, so they must stay in the order of the SystemLanguage enum:
// English is 10 in both, Unknown 42. An entry inserted in only one of them would shift every later
// name.
constexpr std::array<std::string_view, 43> kLanguageNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian",
    "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian",
    "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish",
    "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown"};
// Follows the order of NetworkReachability in the same way.
constexpr std::array<std::string_view, 3> kReachabilityNames = {
    "NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork"};
}  // namespace

std::string_view EnumName(SystemLanguage language) {
    // A negative value turns into a huge unsigned index, so the single bound check below catches
    // both ends and gives an empty view.
    const auto i = static_cast<size_t>(language);
    return i < kLanguageNames.size() ? kLanguageNames[i] : std::string_view{};
}

// The match is exact and case-sensitive: "English" sets out to value 10, while "english" or an
// empty name returns false and leaves out untouched.
bool TryParseSystemLanguage(std::string_view name, SystemLanguage& out) {
    for (size_t i = 0; i < kLanguageNames.size(); ++i)
        if (kLanguageNames[i] == name) {
            out = static_cast<SystemLanguage>(i);
            return true;
        }
    return false;
}

std::string_view EnumName(NetworkReachability reachability) {
    const auto i = static_cast<size_t>(reachability);
    return i < kReachabilityNames.size() ? kReachabilityNames[i] : std::string_view{};
}

bool App::IsEditor() { return Runtime::Current().App().isEditor; }
bool App::IsPlaying() { return Runtime::Current().App().isPlaying; }
bool App::IsDevelopmentBuild() { return Runtime::Current().App().isDevelopmentBuild; }
// Returns a reference and not a copy, so take a copy if the text must outlast the runtime's
// values.
const std::string& App::Version() { return Runtime::Current().App().version; }
const std::string& App::PlatformName() { return Runtime::Current().App().platformName; }
const std::string& App::OperatingSystem() { return Runtime::Current().App().operatingSystem; }
const std::string& App::DeviceUniqueIdentifier() { return Runtime::Current().App().deviceUniqueIdentifier; }
// The member function hides the enum of the same name inside the class, which is why the header
// qualifies the return type with Engine.
SystemLanguage App::SystemLanguage() { return Runtime::Current().App().systemLanguage; }
NetworkReachability App::InternetReachability() { return Runtime::Current().App().reachability; }
bool App::HasFocus() { return Runtime::Current().App().hasFocus; }
void App::OpenURL(const std::string& address) { Runtime::Current().OpenURL(address); }
void App::Quit() { Runtime::Current().RequestQuit(); }

int32_t Device::ScreenWidth() { return Runtime::Current().Device().screenWidth; }
int32_t Device::ScreenHeight() { return Runtime::Current().Device().screenHeight; }
const DeviceInfo& Device::Info() { return Runtime::Current().Device(); }

}  // namespace Engine
