#pragma once
// Asset kinds the engine loads from built-in resources and resource packages.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Object.h"

namespace Engine {

// Raw bytes of a text asset.
class BytesAsset : public Object {
public:
    BytesAsset(std::string name, std::vector<uint8_t> bytes) : Object(std::move(name)), bytes_(std::move(bytes)) {}
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::string Text() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<uint8_t> bytes_;
};

// A picture with its native size in pixels.
class Sprite : public Object {
public:
    Sprite(std::string name, int32_t width, int32_t height) : Object(std::move(name)), width_(width), height_(height) {}
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    int32_t width_;
    int32_t height_;
};

// A scene or a template: the JSON form the scene builder reads.
class SceneAsset : public Object {
public:
    SceneAsset(std::string name, Json data) : Object(std::move(name)), data_(std::move(data)) {}
    const Json& Data() const { return data_; }

private:
    Json data_;
};

}  // namespace Engine
