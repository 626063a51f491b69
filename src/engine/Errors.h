#pragma once
// Errors that callers must see. Everything else is reported through the log.
#include <stdexcept>
#include <string>

namespace Engine {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#define KOVRA_ENGINE_ERROR(Name)        \
    class Name : public Error {         \
    public:                             \
        using Error::Error;             \
    };

KOVRA_ENGINE_ERROR(ArgumentError)
KOVRA_ENGINE_ERROR(ArgumentNullError)
KOVRA_ENGINE_ERROR(ArgumentOutOfRangeError)
KOVRA_ENGINE_ERROR(InvalidOperationError)
KOVRA_ENGINE_ERROR(KeyNotFoundError)
KOVRA_ENGINE_ERROR(DuplicateKeyError)
KOVRA_ENGINE_ERROR(FormatError)
KOVRA_ENGINE_ERROR(OverflowError)
KOVRA_ENGINE_ERROR(SerializationError)
KOVRA_ENGINE_ERROR(JsonError)
// Use of an engine object that is absent or has been destroyed.
KOVRA_ENGINE_ERROR(MissingObjectError)
// Misuse of the asset-package system (a second package of one name, ...).
KOVRA_ENGINE_ERROR(PackageError)

#undef KOVRA_ENGINE_ERROR

// Readable name of an exception's dynamic type, for log lines ("Engine::FormatError").
std::string ExceptionTypeName(const std::exception& e);
// Demangled name of a type_info.
std::string DemangledName(const std::type_info& type);

}  // namespace Engine
