#pragma once
// Values that cross the Java bridge: null, the primitive kinds the channel SDK
// uses, strings and object handles. std::monostate is Java's null.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// A Java class found by name.
struct JavaClassRef {
    std::string name;

    friend bool operator==(const JavaClassRef&, const JavaClassRef&) = default;
};

// A live Java object; the Java side hands out ids, never 0.
struct JavaObjectRef {
    uint64_t id = 0;
    std::string className;

    friend bool operator==(const JavaObjectRef&, const JavaObjectRef&) = default;
};

using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaObjectRef>;
using JavaArgs = std::vector<JavaValue>;

inline bool IsJavaNull(const JavaValue& value) { return std::holds_alternative<std::monostate>(value); }

// Typed reads of a result; a value of another kind (null included) gives the fallback.
bool JavaBool(const JavaValue& value, bool fallback = false);
std::optional<std::string> JavaString(const JavaValue& value);
std::optional<JavaObjectRef> JavaObject(const JavaValue& value);

// Readable form for logs and test tables: null, true, 7, 7L, 1.5f, 1.5, "text", Class#3.
std::string DescribeJavaValue(const JavaValue& value);
std::string DescribeJavaArgs(const JavaArgs& args);

}  // namespace Engine
