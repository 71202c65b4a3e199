/*
 * Checks that a callback posted to the message thread runs only while its owner still wants it. A
 * test posts first, then changes the shared token or deletes the target, and only then runs the
 * message loop, so the state at delivery decides and not the state at posting. Callbacks tied to a
 * generation also lapse when the token advances; those tied to life alone do not.
 */
#include "core/MessagePoster.h"
#include <gtest/gtest.h>

namespace
{
void pump()
{
    // Posted callbacks wait until the loop runs, so whatever a test does before this call happens
    // ahead of them.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
}

TEST (MessagePoster, RunsOnlyForTheCurrentGenerationOfALiveOwner)
{
    struct Case
    {
        const char* name;
        int advancesAfterPost;
        bool ownerGone;
        bool runs;
    };
    const Case cases[] = {
        { "current generation", 0, false, true },
        { "a newer request started", 1, false, false },
        { "the owner went away", 0, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto token = std::make_shared<GenerationToken>();
        const auto generation = token->advance();
        int runs = 0;
        MessagePoster::post (token, generation, [&] { ++runs; });
        // The plain post adds 1 and the sender adds 10, so 11 proves that both ran exactly once
        // and 0 that neither did.
        auto send = MessagePoster::forGeneration<int> (token, generation, [&] (const int& v) { runs += v; });
        send (10);
        for (int i = 0; i < c.advancesAfterPost; ++i)
            token->advance();
        if (c.ownerGone)
            token->markGone();
        pump();
        EXPECT_EQ (runs, c.runs ? 11 : 0);
    }
}

TEST (MessagePoster, WhileAliveIgnoresTheGeneration)
{
    auto token = std::make_shared<GenerationToken>();
    int runs = 0;
    auto send = MessagePoster::whileAlive<int> (token, [&] (const int&) { ++runs; });
    send (1);
    token->advance();
    pump();
    EXPECT_EQ (runs, 1);

    // The message is already queued when the owner goes, and it must still be dropped.
    send (1);
    token->markGone();
    pump();
    EXPECT_EQ (runs, 1);
    // Without a token there is no owner to ask, so the callback is expected not to run.
    MessagePoster::post (nullptr, 0, [&] { ++runs; });
    pump();
    EXPECT_EQ (runs, 1);
}

TEST (MessagePoster, PostToRunsWithTheTargetOnlyWhileItExists)
{
    struct Target
    {
        int runs = 0;
        JUCE_DECLARE_WEAK_REFERENCEABLE (Target)
    };
    for (const bool goneFirst : { false, true })
    {
        SCOPED_TRACE (goneFirst ? "target deleted before the message runs" : "target alive");
        auto target = std::make_unique<Target>();
        // seen lives outside the target, so it can still be read after the target has been
        // deleted.
        int seen = 0;
        MessagePoster::postTo (juce::WeakReference<Target> (target.get()), [&seen] (Target& t) { seen = ++t.runs; });
        if (goneFirst)
            target.reset();
        pump();
        EXPECT_EQ (seen, goneFirst ? 0 : 1);
        if (target != nullptr)
        {
            EXPECT_EQ (target->runs, 1);
        }
    }
}
