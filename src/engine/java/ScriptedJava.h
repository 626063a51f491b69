#pragma once
// A Java side for tests: it records every call in order, answers with what the
// test programmed (null when nothing was), and sends reports to "SDKManager"
// at the frame the test chooses.
//
//   auto& java = Java::Install(runtime, std::make_unique<ScriptedJava>());
//   java.OnCall("SupportLogout", [](const JavaArgs&) { return JavaValue(true); });
//   java.Report("OnInitSuccess", "", 2);   // phase 1, two frames from now
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/java/JavaBridge.h"

namespace Engine {

struct JavaCall {
    std::string className;  // of the class called, or of the object called
    uint64_t objectId = 0;  // 0 for a static call
    std::string method;
    JavaArgs args;

    bool IsStatic() const { return objectId == 0; }
    // "com.x.Cls.method("a", 1)" or "com.x.Cls#2.method()".
    std::string Describe() const;
};

class ScriptedJava final : public JavaBridge {
public:
    using Answer = std::function<JavaValue(const JavaArgs& args)>;
    static constexpr const char* kReportObject = "SDKManager";

    // Programmed answers; a later one for the same call replaces the earlier.
    void OnStatic(const std::string& className, const std::string& method, Answer answer);
    // For instance calls of that name on any object.
    void OnCall(const std::string& method, Answer answer);
    // An object for answers to hand out.
    JavaObjectRef NewObject(std::string className);
    // FindClass gives absent for these names; every other class exists.
    void HideClass(std::string name) { hidden_.insert(std::move(name)); }

    // A message to "SDKManager", delivered in phase 1 `afterFrames` frames from now.
    void Report(const std::string& method, const std::string& text, int afterFrames = 1) {
        PostReport(kReportObject, method, text, afterFrames);
    }

    const std::vector<JavaCall>& Calls() const { return calls_; }
    // Calls().Describe() in order.
    std::vector<std::string> CallTexts() const;
    // Every FindClass name, in order.
    const std::vector<std::string>& ClassLookups() const { return lookups_; }
    void ClearCalls() {
        calls_.clear();
        lookups_.clear();
    }

    std::optional<JavaClassRef> FindClass(const std::string& name) override;
    JavaValue CallStatic(const JavaClassRef& javaClass, const std::string& method, const JavaArgs& args) override;
    JavaValue Call(const JavaObjectRef& object, const std::string& method, const JavaArgs& args) override;

private:
    std::map<std::pair<std::string, std::string>, Answer> statics_;
    std::map<std::string, Answer> instance_;
    std::set<std::string> hidden_;
    std::vector<JavaCall> calls_;
    std::vector<std::string> lookups_;
    uint64_t nextObjectId_ = 1;
};

}  // namespace Engine
