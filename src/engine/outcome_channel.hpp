#pragma once
#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "engine/install_outcome.hpp"

namespace brisvane {

// The one-way channel from the install worker to the window: unbounded, and
// neither end ever waits or takes a lock, so a frame can never stall behind
// the worker. Senders push onto a lock-free stack with a compare-and-swap; the
// one receiver takes the whole stack with a single exchange and hands it out
// oldest first. Because the receiver never pops single nodes, a sender can
// never be looking at a node that is being freed (no ABA problem).
// Either end may be dropped first; the last one frees what is left unread.
namespace detail {

struct OutcomeNode {
    InstallOutcome outcome;
    OutcomeNode* next = nullptr;
};

struct OutcomeQueue {
    std::atomic<OutcomeNode*> newest{nullptr};

    OutcomeQueue() = default;
    OutcomeQueue(const OutcomeQueue&) = delete;
    OutcomeQueue& operator=(const OutcomeQueue&) = delete;
    ~OutcomeQueue()
    {
        OutcomeNode* node = newest.load(std::memory_order_acquire);
        while (node != nullptr)
            delete std::exchange(node, node->next);
    }

    static_assert(std::atomic<OutcomeNode*>::is_always_lock_free);
};

} // namespace detail

// Sending end: never blocks and has no limit; a message sent after the
// receiver is gone is dropped with the queue, unseen.
class OutcomeSender {
public:
    explicit OutcomeSender(std::shared_ptr<detail::OutcomeQueue> queue) : queue_(std::move(queue)) {}

    void send(InstallOutcome outcome) const
    {
        auto* node = new detail::OutcomeNode{std::move(outcome)};
        node->next = queue_->newest.load(std::memory_order_relaxed);
        while (!queue_->newest.compare_exchange_weak(node->next, node, std::memory_order_release,
                                                     std::memory_order_relaxed)) {
        }
    }

private:
    std::shared_ptr<detail::OutcomeQueue> queue_;
};

// Receiving end, polled once per frame without waiting. One owner only.
class OutcomeReceiver {
public:
    explicit OutcomeReceiver(std::shared_ptr<detail::OutcomeQueue> queue) : queue_(std::move(queue)) {}

    // The oldest message not yet taken, or nothing.
    std::optional<InstallOutcome> try_receive()
    {
        if (taken_.empty()) {
            // The stack holds the newest first; putting each in front of the
            // one before restores the order of sending.
            detail::OutcomeNode* node = queue_->newest.exchange(nullptr, std::memory_order_acquire);
            while (node != nullptr) {
                taken_.push_front(std::move(node->outcome));
                delete std::exchange(node, node->next);
            }
        }
        if (taken_.empty())
            return std::nullopt;
        InstallOutcome outcome = std::move(taken_.front());
        taken_.pop_front();
        return outcome;
    }

private:
    std::shared_ptr<detail::OutcomeQueue> queue_;
    std::deque<InstallOutcome> taken_; // off the stack, not yet handed out
};

inline std::pair<OutcomeSender, OutcomeReceiver> make_outcome_channel()
{
    auto queue = std::make_shared<detail::OutcomeQueue>();
    return {OutcomeSender(queue), OutcomeReceiver(queue)};
}

} // namespace brisvane
