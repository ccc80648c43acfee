#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/install_outcome.hpp"

namespace brisvane {

namespace detail {
struct OutcomeQueue {
    std::mutex mutex; // held only for a push or a pop, never across work
    std::deque<InstallOutcome> messages;
};
} // namespace detail

// Sending end: never blocks and has no limit; a message sent after the
// receiver is gone is dropped with the queue.
class OutcomeSender {
public:
    explicit OutcomeSender(std::shared_ptr<detail::OutcomeQueue> queue) : queue_(std::move(queue)) {}
    void send(InstallOutcome outcome)
    {
        std::lock_guard lock(queue_->mutex);
        queue_->messages.push_back(std::move(outcome));
    }

private:
    std::shared_ptr<detail::OutcomeQueue> queue_;
};

// Receiving end, polled once per frame without waiting.
class OutcomeReceiver {
public:
    explicit OutcomeReceiver(std::shared_ptr<detail::OutcomeQueue> queue) : queue_(std::move(queue)) {}
    std::optional<InstallOutcome> try_receive()
    {
        std::lock_guard lock(queue_->mutex);
        if (queue_->messages.empty())
            return std::nullopt;
        InstallOutcome outcome = std::move(queue_->messages.front());
        queue_->messages.pop_front();
        return outcome;
    }

private:
    std::shared_ptr<detail::OutcomeQueue> queue_;
};

inline std::pair<OutcomeSender, OutcomeReceiver> make_outcome_channel()
{
    auto queue = std::make_shared<detail::OutcomeQueue>();
    return {OutcomeSender(queue), OutcomeReceiver(queue)};
}

} // namespace brisvane
