#pragma once
// The built-in resource "HttpSettings" (builtin/HttpSettings.json): the step table
// of the request-body scramble, shared with the game's servers, under
// "BodyScrambleSteps" as an array of exactly ten positive 32-bit integers.
//   {"BodyScrambleSteps": [7, 3, 11, 5, 2, 13, 4, 9, 6, 8]}
// A table that is missing or breaks that rule is kept as absent, with the reason.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/Object.h"
#include "net/BodyScramble.h"

namespace Kovra::Net {

class HttpSettings : public Engine::Object {
public:
    static constexpr std::string_view kResourcePath = "HttpSettings";

    static std::shared_ptr<HttpSettings> FromJson(const Engine::Json& json);
    static std::shared_ptr<HttpSettings> WithSteps(const ScrambleSteps& steps);

    // The checked table of the built-in resource; absent, with `problem` set, when
    // the resource is missing or its table is unusable.
    static std::optional<ScrambleSteps> LoadSteps(std::string& problem);

    const std::optional<ScrambleSteps>& BodyScrambleSteps() const { return steps_; }
    // Why the table is absent; empty when it is usable.
    const std::string& Problem() const { return problem_; }

private:
    std::optional<ScrambleSteps> steps_;
    std::string problem_;
};

}  // namespace Kovra::Net
