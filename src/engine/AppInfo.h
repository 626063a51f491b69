#pragma once
// Application and device values the engine reports; tests and the host set them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class SystemLanguage : int32_t {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Unknown
};
std::string_view EnumName(SystemLanguage language);
bool TryParseSystemLanguage(std::string_view name, SystemLanguage& out);

enum class NetworkReachability : int32_t {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};
std::string_view EnumName(NetworkReachability reachability);

struct AppInfo {
    bool isEditor = false;
    bool isPlaying = true;
    bool isDevelopmentBuild = false;
    std::string version = "1.0.5";
    std::string platformName = "Android";
    std::string operatingSystem = "Android OS 13 / API-33 (TQ3A.230805.001/10316531)";
    std::string deviceUniqueIdentifier = "5f1c0a7e9b2d4c63a8e1f0d2b3c4a5e6";
    SystemLanguage systemLanguage = SystemLanguage::English;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool hasFocus = true;
};

// Graphics interface family of the device; only the GL ES versions change behaviour.
enum class GraphicsApi : int32_t { Other, OpenGLES2, OpenGLES3, Vulkan };

struct DeviceInfo {
    int32_t screenWidth = 1080;
    int32_t screenHeight = 2400;
    // Graphics capabilities (read through SystemInfo, engine/render/SystemInfo.h). Tests flip
    // them; components that cache an answer say so in their headers.
    bool supportsInstancing = true;
    bool supportsComputeShaders = true;
    bool supportsShadows = true;
    bool usesReversedZBuffer = false;
    bool uvStartsAtTop = false;
    bool supportsMultisampledTextures = true;
    // Render textures of the packed 11-11-10 float format.
    bool supportsRGB111110FloatRenderTexture = true;
    // Blending into 16-bit float RGBA.
    bool supportsR16G16B16A16Blending = true;
    // The back buffer wants linear colour converted to sRGB by the final blit.
    bool backbufferNeedsSrgbConversion = false;
    GraphicsApi graphicsApi = GraphicsApi::Other;
};

// Static facade over the current runtime's application values.
class App {
public:
    static bool IsEditor();
    static bool IsPlaying();
    static bool IsDevelopmentBuild();
    static const std::string& Version();
    static const std::string& PlatformName();
    static const std::string& OperatingSystem();
    static const std::string& DeviceUniqueIdentifier();
    static Engine::SystemLanguage SystemLanguage();
    static NetworkReachability InternetReachability();
    static bool HasFocus();
    // Recorded; the host prints it.
    static void OpenURL(const std::string& address);
    // Takes effect at the end of the frame: quit callbacks, preferences saved, everything destroyed.
    static void Quit();
};

class Device {
public:
    static int32_t ScreenWidth();
    static int32_t ScreenHeight();
    static const DeviceInfo& Info();
};

}  // namespace Engine
