#pragma once
// One request header for CSManager_WebRequest's own header lists. The value may
// be absent; the engine's request refuses an absent value and an empty name.
#include <optional>
#include <string>
#include <utility>

class HeaderData {
public:
    HeaderData(std::string name, std::optional<std::string> value) : name_(std::move(name)), value_(std::move(value)) {}

    const std::string& Name() const { return name_; }
    const std::optional<std::string>& Value() const { return value_; }

private:
    std::string name_;
    std::optional<std::string> value_;
};
