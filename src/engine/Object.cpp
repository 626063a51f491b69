/*
 * Numbers objects at construction from one process-wide counter, starting at 1 so that 0 can mean
 * no object.
 */
#include "engine/Object.h"

#include <atomic>

namespace Engine {

namespace {
ObjectId NextObjectId() {
    static std::atomic<ObjectId> next{1};
    // Relaxed order is enough, as ids need only be unique.
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Object::Object() : id_(NextObjectId()) {}
Object::Object(std::string name) : id_(NextObjectId()), name_(std::move(name)) {}

}  // namespace Engine
