#pragma once
// Base of everything the engine owns: scene objects, components and assets.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// Never reused within a process, so maps keyed by engine objects stay correct
// after an object is destroyed and another is made.
using ObjectId = uint64_t;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // A destroyed object keeps its memory while referenced, but counts as absent.
    bool IsDestroyed() const { return destroyed_; }

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class Runtime;
    void MarkDestroyed() { destroyed_ = true; }

    ObjectId id_;
    std::string name_;
    bool destroyed_ = false;
};

}  // namespace Engine
