#pragma once
// Process-wide pools of lists, one per element type: Get hands out an empty list
// (made only when the pool is empty), Release clears it and takes it back. The
// counts let a caller see that nothing is allocated once the pool is warm.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Errors.h"

namespace Engine {

struct ListPoolCounts {
    int64_t gets = 0;
    int64_t releases = 0;
    int64_t allocations = 0;
};

template <class T>
class ListPool {
public:
    static std::vector<T>* Get() {
        auto& s = State();
        ++s.counts.gets;
        if (s.free.empty()) {
            ++s.counts.allocations;
            s.owned.push_back(std::make_unique<std::vector<T>>());
            return s.owned.back().get();
        }
        auto* list = s.free.back();
        s.free.pop_back();
        return list;
    }
    static void Release(std::vector<T>* list) {
        if (!list) throw ArgumentNullError("list");
        auto& s = State();
        for (auto* f : s.free)
            if (f == list) throw InvalidOperationError("the list was already released to the pool");
        list->clear();
        s.free.push_back(list);
        ++s.counts.releases;
    }
    static const ListPoolCounts& Counts() { return State().counts; }
    static size_t Idle() { return State().free.size(); }

private:
    struct Pool {
        std::vector<std::unique_ptr<std::vector<T>>> owned;
        std::vector<std::vector<T>*> free;
        ListPoolCounts counts;
    };
    static Pool& State() {
        static Pool pool;
        return pool;
    }
};

}  // namespace Engine
