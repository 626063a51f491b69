#include "engine/assets/Operation.h"

#include <exception>

#include "engine/EngineLog.h"

namespace Engine::Assets {

void AsyncOperation::OnCompleted(Callback callback) {
    if (!callback) return;
    if (IsDone()) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Finish(EOperationStatus status, std::string error) {
    if (IsDone()) return;
    status_ = status;
    error_ = std::move(error);
    // Keeps this operation alive while its callbacks run, even if one drops the last owner.
    auto self = weak_from_this().lock();
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) {
        // One failing callback must not keep the others from running.
        try {
            callback(*this);
        } catch (const std::exception& e) {
            EngineLog::Exception(e);
        }
    }
}

}  // namespace Engine::Assets
