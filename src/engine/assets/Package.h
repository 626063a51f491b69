#pragma once
// A named, versioned resource package of the asset-package system.
#include <string>

namespace Engine::Assets {

class Package {
public:
    explicit Package(std::string name) : name_(std::move(name)) {}
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::string& Name() const { return name_; }
    // The version of the manifest the package works with; empty while it has none.
    const std::string& ActiveVersion() const { return activeVersion_; }

private:
    friend class PackageSystem;
    std::string name_;
    std::string activeVersion_;
};

}  // namespace Engine::Assets
