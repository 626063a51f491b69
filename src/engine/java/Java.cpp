/*
 * Reads and prints the tagged values that cross the Java bridge, installs a side in a runtime, and
 * forwards the facade's static calls to the side of the current runtime. Installation runs from
 * Java::InstallSide to JavaHost::Install, which links the side to its runtime before telling it
 * that it is installed. Calls look the side up afresh through Java::Side, so they follow a change
 * of runtime or side, and they fall back to an absent class or a null value.
 */
#include "engine/java/Java.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/Runtime.h"
#include "engine/Text.h"

namespace Engine {

// ---------------------------------------------------------------- values

bool JavaBool(const JavaValue& value, bool fallback) {
    // The stored kind must match exactly, with no conversion: an int32_t 1 gives the fallback, not
    // true.
    const bool* b = std::get_if<bool>(&value);
    return b ? *b : fallback;
}

std::optional<std::string> JavaString(const JavaValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return std::nullopt;
}

std::optional<JavaObjectRef> JavaObject(const JavaValue& value) {
    if (const auto* o = std::get_if<JavaObjectRef>(&value)) return *o;
    return std::nullopt;
}

std::string DescribeJavaValue(const JavaValue& value) {
    struct Describe {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        // The suffix keeps apart kinds that share digits: int32_t 7 prints as 7, int64_t 7 as 7L.
        std::string operator()(int64_t i) const { return std::to_string(i) + "L"; }
        std::string operator()(float f) const { return FloatToText(f) + "f"; }
        std::string operator()(double d) const { return DoubleToText(d); }
        std::string operator()(const std::string& s) const {
            std::string out;
            AppendJsonString(out, s);
            return out;
        }
        std::string operator()(const JavaObjectRef& o) const { return o.className + "#" + std::to_string(o.id); }
    };
    return std::visit(Describe{}, value);
}

std::string DescribeJavaArgs(const JavaArgs& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ", ";
        out += DescribeJavaValue(args[i]);
    }
    return out;
}

// ---------------------------------------------------------------- sides

void JavaBridge::PostReport(const std::string& objectName, const std::string& method, const std::string& text,
                            int afterFrames) {
    Runtime& runtime = GetRuntime();
    // The max keeps the target in the future: at frame 10, an afterFrames of 0 or -3 still means
    // frame 11.
    runtime.PostMessage(objectName, method, text, runtime.Clock().FrameCount() + std::max(afterFrames, 1));
}

Runtime& JavaBridge::GetRuntime() const {
    if (!runtime_) throw InvalidOperationError("the Java side is not installed in a runtime");
    return *runtime_;
}

JavaBridge& JavaHost::Install(std::unique_ptr<JavaBridge> side) {
    if (!side) throw ArgumentNullError("side");
    side_ = std::move(side);
    // Must precede OnInstalled, because GetRuntime throws while this pointer is null and the hook
    // may already post reports.
    side_->runtime_ = &GetRuntime();
    side_->OnInstalled();
    return *side_;
}

// ---------------------------------------------------------------- facade

void Java::InstallSide(Runtime& runtime, std::unique_ptr<JavaBridge> side) {
    runtime.Service<JavaHost>().Install(std::move(side));
}

JavaBridge* Java::Side() {
    // Either lookup may come back null, for want of a current runtime or of a host in it; both end
    // as no side.
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return nullptr;
    JavaHost* host = runtime->TryService<JavaHost>();
    return host ? host->Side() : nullptr;
}

std::optional<JavaClassRef> Java::FindClass(const std::string& name) {
    JavaBridge* side = Side();
    return side ? side->FindClass(name) : std::nullopt;
}

JavaValue Java::CallStatic(const JavaClassRef& javaClass, const std::string& method, const JavaArgs& args) {
    JavaBridge* side = Side();
    // An empty JavaValue holds the variant's first alternative, std::monostate, so it reads as
    // Java's null.
    return side ? side->CallStatic(javaClass, method, args) : JavaValue{};
}

JavaValue Java::Call(const JavaObjectRef& object, const std::string& method, const JavaArgs& args) {
    JavaBridge* side = Side();
    return side ? side->Call(object, method, args) : JavaValue{};
}

}  // namespace Engine
