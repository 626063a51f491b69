#pragma once
// Handle to an engine object. It keeps the object's memory (a destroyed object's
// fields stay readable) but tests as absent once the object is destroyed, the
// way game code expects a destroyed object to compare equal to null.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/Errors.h"
#include "engine/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<T> object) : ptr_(std::move(object)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.Shared()) {}

    // True only when set and not destroyed.
    explicit operator bool() const { return ptr_ && !ptr_->IsDestroyed(); }
    bool IsAlive() const { return static_cast<bool>(*this); }
    // True only when never set (a destroyed object is not "none").
    bool IsNone() const { return !ptr_; }

    T* operator->() const {
        if (!ptr_) throw MissingObjectError("the object is not set");
        return ptr_.get();
    }
    T& operator*() const { return *operator->(); }
    T* Get() const { return ptr_.get(); }
    const std::shared_ptr<T>& Shared() const { return ptr_; }
    void Reset() { ptr_.reset(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(ptr_));
    }

    // Identity; a destroyed object equals null, as game code expects.
    friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    std::shared_ptr<T> ptr_;
};

template <class T>
Ref<T> MakeRef(std::shared_ptr<T> object) {
    return Ref<T>(std::move(object));
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.Get()); }
};
