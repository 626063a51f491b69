#pragma once
// The Java side of the application, as native code sees it: classes found by
// name, static and instance calls with typed arguments and results. A side
// answers calls synchronously, inside the call; what it has to say later it
// reports as a message to a named scene object, which the runtime delivers in
// phase 1 of a later frame (never inside the call that caused it).
//
// Implementations: ScriptedJava (tests), SimulatedChannelSdk (the host program).
// Shell code reaches the installed side through the Java facade (Java.h).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/java/JavaValue.h"

namespace Engine {

class Runtime;

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    JavaBridge() = default;
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    // Absent when the class does not exist.
    virtual std::optional<JavaClassRef> FindClass(const std::string& name) = 0;
    virtual JavaValue CallStatic(const JavaClassRef& javaClass, const std::string& method, const JavaArgs& args) = 0;
    virtual JavaValue Call(const JavaObjectRef& object, const std::string& method, const JavaArgs& args) = 0;

    // Called once when the side is installed into a runtime.
    virtual void OnInstalled() {}

protected:
    // Delivered to the active object of that name in phase 1 of the frame
    // `afterFrames` from now (at least the next one).
    void PostReport(const std::string& objectName, const std::string& method, const std::string& text,
                    int afterFrames = 1);
    // The runtime the side is installed in; throws before installation.
    Runtime& GetRuntime() const;

private:
    friend class JavaHost;
    Runtime* runtime_ = nullptr;
};

}  // namespace Engine
