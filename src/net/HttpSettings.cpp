/*
 * Checks a scramble table given as JSON and keeps either the table or the reason it was refused.
 * FromJson holds the rule, WithSteps feeds it a table from code, and LoadSteps hands the built-in
 * resource's result to the caller.
 */
#include "net/HttpSettings.h"

#include <limits>

#include "engine/BuiltinResources.h"

namespace Kovra::Net {
namespace {

constexpr std::string_view kKey = "BodyScrambleSteps";

std::string Rule() { return "\"" + std::string(kKey) + "\" must hold ten positive 32-bit integers"; }

}  // namespace

std::shared_ptr<HttpSettings> HttpSettings::FromJson(const Engine::Json& json) {
    auto settings = std::make_shared<HttpSettings>();
    const auto found = json.is_object() ? json.find(kKey) : json.end();
    if (!json.is_object() || found == json.end()) {
        settings->problem_ = Rule() + "; it is missing";
        return settings;
    }
    if (!found->is_array() || found->size() != ScrambleSteps().size()) {
        settings->problem_ = Rule() + "; it holds " +
                             (found->is_array() ? std::to_string(found->size()) + " values" : std::string("no array"));
        return settings;
    }
    ScrambleSteps steps{};
    for (size_t i = 0; i < steps.size(); ++i) {
        int32_t value = 0;
        // The reported index counts from 0: a table starting 7, 3, 0 is refused with "value 2 is
        // 0".
        if (!Engine::JsonReadValue((*found)[i], value) || value <= 0) {
            settings->problem_ = Rule() + "; value " + std::to_string(i) + " is " + (*found)[i].dump();
            return settings;
        }
        steps[i] = value;
    }
    // Set only after all ten values pass, so a partly read table never shows.
    settings->steps_ = steps;
    return settings;
}

std::shared_ptr<HttpSettings> HttpSettings::WithSteps(const ScrambleSteps& steps) {
    // Goes through JSON so that a table from code meets the same checks; one with a zero step
    // comes back absent, with its reason.
    Engine::Json json;
    json[kKey] = steps;
    return FromJson(json);
}

std::optional<ScrambleSteps> HttpSettings::LoadSteps(std::string& problem) {
    const auto settings = Engine::BuiltinResources::Load<HttpSettings>(kResourcePath);
    if (!settings) {
        problem = "the built-in resource \"" + std::string(kResourcePath) + "\" is missing";
        return std::nullopt;
    }
    problem = settings->Problem();
    return settings->BodyScrambleSteps();
}

}  // namespace Kovra::Net
