/*
 * Records lookups and calls, and answers the calls from two tables that the test fills: static
 * answers are keyed by class and method, instance answers by method name alone. A call is recorded
 * before its answer is looked up, so unanswered calls show in CallTexts too.
 */
#include "engine/java/ScriptedJava.h"

namespace Engine {

std::string JavaCall::Describe() const {
    std::string target = IsStatic() ? className : className + "#" + std::to_string(objectId);
    return target + "." + method + "(" + DescribeJavaArgs(args) + ")";
}

void ScriptedJava::OnStatic(const std::string& className, const std::string& method, Answer answer) {
    statics_[{className, method}] = std::move(answer);
}

void ScriptedJava::OnCall(const std::string& method, Answer answer) { instance_[method] = std::move(answer); }

// Ids count up from 1, because JavaCall takes an id of 0 for a static call.
JavaObjectRef ScriptedJava::NewObject(std::string className) { return {nextObjectId_++, std::move(className)}; }

std::vector<std::string> ScriptedJava::CallTexts() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const auto& call : calls_) out.push_back(call.Describe());
    return out;
}

std::optional<JavaClassRef> ScriptedJava::FindClass(const std::string& name) {
    lookups_.push_back(name);
    // The name is already recorded at this point, so ClassLookups lists hidden classes as well.
    if (hidden_.contains(name)) return std::nullopt;
    return JavaClassRef{name};
}

JavaValue ScriptedJava::CallStatic(const JavaClassRef& javaClass, const std::string& method, const JavaArgs& args) {
    calls_.push_back({javaClass.name, 0, method, args});
    const auto found = statics_.find({javaClass.name, method});
    // Calling an empty std::function would throw, so an empty answer counts as none and gives
    // null.
    if (found == statics_.end() || !found->second) return {};
    // A copy: the answer may program new answers.
    const Answer answer = found->second;
    return answer(args);
}

JavaValue ScriptedJava::Call(const JavaObjectRef& object, const std::string& method, const JavaArgs& args) {
    calls_.push_back({object.className, object.id, method, args});
    const auto found = instance_.find(method);
    if (found == instance_.end() || !found->second) return {};
    // Copied as in CallStatic: an answer that calls OnCall for its own method would otherwise
    // replace the function while it runs.
    const Answer answer = found->second;
    return answer(args);
}

}  // namespace Engine
