#pragma once
// Native code's door to the Java side: the runtime holds at most one installed
// side (a JavaHost service); the static Java facade reaches the current
// runtime's. Without an installed side no class exists and every call gives null.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/RuntimeService.h"
#include "engine/java/JavaBridge.h"

namespace Engine {

class JavaHost final : public RuntimeService {
public:
    explicit JavaHost(Runtime& runtime) : RuntimeService(runtime) {}

    // Replaces any side installed before; returns the new one.
    JavaBridge& Install(std::unique_ptr<JavaBridge> side);
    JavaBridge* Side() const { return side_.get(); }
    unsigned Phases() const override { return 0; }
    void OnShutdown() override { side_.reset(); }

private:
    std::unique_ptr<JavaBridge> side_;
};

class Java {
public:
    template <class T>
    static T& Install(Runtime& runtime, std::unique_ptr<T> side) {
        T& installed = *side;
        InstallSide(runtime, std::move(side));
        return installed;
    }
    // The current runtime's side, null when none is installed.
    static JavaBridge* Side();

    static std::optional<JavaClassRef> FindClass(const std::string& name);
    static JavaValue CallStatic(const JavaClassRef& javaClass, const std::string& method, const JavaArgs& args = {});
    static JavaValue Call(const JavaObjectRef& object, const std::string& method, const JavaArgs& args = {});

private:
    static void InstallSide(Runtime& runtime, std::unique_ptr<JavaBridge> side);
};

}  // namespace Engine
