#pragma once
// Reads a scene field that is a record given as a JSON object: each key present
// goes into its member through the member's FieldCodec, a missing key keeps the
// member's value, and the first error names its key.
//
//   if (!v.is_object()) return "expects {\"distance\", \"layer\"}";
//   return RecordReader(v, context).Field("distance", out.distance).Field("layer", out.layer).Error();
#include <string>

#include "engine/ComponentRegistry.h"

namespace Engine {

class RecordReader {
public:
    RecordReader(const Json& object, const FieldContext& context) : object_(object), context_(context) {}

    template <class T>
    RecordReader& Field(const std::string& key, T& member) {
        if (!error_.empty()) return *this;
        if (auto it = object_.find(key); it != object_.end())
            if (auto error = FieldCodec<T>::Read(*it, member, context_); !error.empty()) error_ = key + " " + error;
        return *this;
    }
    const std::string& Error() const { return error_; }

private:
    const Json& object_;
    const FieldContext& context_;
    std::string error_;
};

}  // namespace Engine
