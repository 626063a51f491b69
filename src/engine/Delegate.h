#pragma once
// A callable that compares equal to another when it is the same function on the
// same target, the way game code removes a handler it added:
//   Delegate<void(int)>(this, &Hud::OnScore)       member function on a target
//   Delegate<void(int)>(&OnScore)                  free function
//   Delegate<void(int)>::Keyed(key, lambda)        anything else, identified by key
// Event<Sig> is a multicast list of them, raised over a snapshot.
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// What makes two delegates the same handler, whatever their signatures: the
// target and the function (or the key of a keyed delegate).
struct DelegateIdentity {
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> id{};
    unsigned char kind = 0;
    friend bool operator==(const DelegateIdentity&, const DelegateIdentity&) = default;
};

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    Delegate(R (*function)(A...)) : call_(function), kind_(function ? Kind::Free : Kind::None) {
        StoreId(function);
    }

    template <class T>
    Delegate(T* target, R (T::*method)(A...))
        : call_([target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); }),
          target_(target),
          kind_(Kind::Member) {
        StoreId(method);
    }

    template <class F>
    static Delegate Keyed(const void* key, F&& function) {
        Delegate d;
        d.call_ = std::forward<F>(function);
        d.target_ = key;
        d.kind_ = Kind::Keyed;
        return d;
    }

    R operator()(A... args) const { return call_(std::forward<A>(args)...); }
    explicit operator bool() const { return kind_ != Kind::None && static_cast<bool>(call_); }
    const void* Target() const { return target_; }
    DelegateIdentity Identity() const { return {target_, id_, static_cast<unsigned char>(kind_)}; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.kind_ == b.kind_ && a.target_ == b.target_ && a.id_ == b.id_;
    }

    size_t Hash() const {
        size_t h = std::hash<const void*>()(target_) ^ (static_cast<size_t>(kind_) << 1);
        for (unsigned char c : id_) h = h * 131 + c;
        return h;
    }

private:
    enum class Kind : unsigned char { None, Free, Member, Keyed };

    template <class P>
    void StoreId(const P& pointer) {
        static_assert(sizeof(P) <= sizeof(id_));
        std::memcpy(id_.data(), &pointer, sizeof(P));
    }

    std::function<R(A...)> call_;
    const void* target_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> id_{};
    Kind kind_ = Kind::None;
};

// Multicast callback list. Adding and removing replace the list as a whole, so a
// raise in progress keeps calling the handlers it started with. A handler's
// exception stops the later handlers and reaches the raiser.
template <class Sig>
class Event;

template <class... A>
class Event<void(A...)> {
public:
    using Handler = Delegate<void(A...)>;

    void Add(Handler handler) {
        if (!handler) return;
        auto next = std::make_shared<std::vector<Handler>>(handlers_ ? *handlers_ : std::vector<Handler>{});
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
    }

    // Removes the last handler equal to `handler`.
    void Remove(const Handler& handler) {
        if (!handlers_) return;
        for (size_t i = handlers_->size(); i-- > 0;) {
            if (!((*handlers_)[i] == handler)) continue;
            auto next = std::make_shared<std::vector<Handler>>(*handlers_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            handlers_ = next->empty() ? nullptr : std::move(next);
            return;
        }
    }

    void Raise(A... args) const {
        const auto snapshot = handlers_;
        if (!snapshot) return;
        for (const auto& handler : *snapshot) handler(args...);
    }

    bool IsEmpty() const { return !handlers_; }
    size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    void Clear() { handlers_.reset(); }

private:
    std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace Engine

template <>
struct std::hash<Engine::DelegateIdentity> {
    size_t operator()(const Engine::DelegateIdentity& d) const noexcept {
        size_t h = std::hash<const void*>()(d.target) ^ (static_cast<size_t>(d.kind) << 1);
        for (unsigned char c : d.id) h = h * 131 + c;
        return h;
    }
};

template <class Sig>
struct std::hash<Engine::Delegate<Sig>> {
    size_t operator()(const Engine::Delegate<Sig>& d) const noexcept { return d.Hash(); }
};
