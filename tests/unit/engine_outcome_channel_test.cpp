#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/outcome_channel.hpp"

namespace brisvane {
namespace {

TEST(OutcomeChannel, EmptyUntilSomethingIsSent)
{
    auto [sender, receiver] = make_outcome_channel();
    EXPECT_EQ(receiver.try_receive(), std::nullopt);
    sender.send(InstallOutcome::succeeded());
    EXPECT_EQ(receiver.try_receive(), InstallOutcome::succeeded());
    EXPECT_EQ(receiver.try_receive(), std::nullopt);
}

TEST(OutcomeChannel, DeliversInTheOrderOfSending)
{
    auto [sender, receiver] = make_outcome_channel();
    sender.send(InstallOutcome::failed("first"));
    sender.send(InstallOutcome::failed("second"));
    EXPECT_EQ(receiver.try_receive(), InstallOutcome::failed("first"));
    sender.send(InstallOutcome::failed("third"));
    EXPECT_EQ(receiver.try_receive(), InstallOutcome::failed("second"));
    EXPECT_EQ(receiver.try_receive(), InstallOutcome::failed("third"));
    EXPECT_EQ(receiver.try_receive(), std::nullopt);
}

// No limit and no waiting: another thread sends many while this one polls.
TEST(OutcomeChannel, CarriesAnyNumberAcrossThreadsInOrder)
{
    constexpr int count = 20000;
    auto [sender, receiver] = make_outcome_channel();
    std::thread producer([sender = sender] {
        for (int i = 0; i < count; ++i)
            sender.send(InstallOutcome::failed(std::to_string(i)));
    });
    int next = 0;
    while (next < count) {
        if (std::optional<InstallOutcome> outcome = receiver.try_receive()) {
            ASSERT_EQ(outcome->message, std::to_string(next));
            ++next;
        } else {
            std::this_thread::yield();
        }
    }
    producer.join();
    EXPECT_EQ(receiver.try_receive(), std::nullopt);
}

TEST(OutcomeChannel, EitherEndMayGoFirst)
{
    {
        auto [sender, receiver] = make_outcome_channel();
        { const OutcomeReceiver gone = std::move(receiver); }
        sender.send(InstallOutcome::failed("nobody listens")); // dropped, unseen
    }
    {
        auto [sender, receiver] = make_outcome_channel();
        { const OutcomeSender gone = std::move(sender); gone.send(InstallOutcome::succeeded()); }
        EXPECT_EQ(receiver.try_receive(), InstallOutcome::succeeded());
        // Closed without more: looks empty, as the window expects.
        EXPECT_EQ(receiver.try_receive(), std::nullopt);
    }
}

} // namespace
} // namespace brisvane
