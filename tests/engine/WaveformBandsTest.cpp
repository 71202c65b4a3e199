/*
 * Tests the low, mid, high and full peaks computed for blocks of 256 samples, and the background
 * delivery of those peaks to a WaveformOverview. The first half feeds computeWaveformBands from
 * audio held in memory, so lengths and amplitudes are exact. The second half starts workers on
 * real files and joins them through WaveformWorkerRegistry. It then runs the queued results by
 * hand, which fixes the order of finishing, cancelling and delivering without relying on timing.
 */
#include "engine/TessikAudioProcessor.h"
#include "engine/WaveformBands.h"
#include "engine/WaveformOverview.h"
#include "engine/WaveformWorkerRegistry.h"
#include "support/TestAudio.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <cmath>
#include <deque>
#include <mutex>

namespace
{
// A reader over an audio buffer held in memory.
class BufferReader : public juce::AudioFormatReader
{
public:
    // Passes no stream to the base class and fills in the format fields itself. Since
    // usesFloatingPointData is true, the int pointers given to readSamples are taken to hold float
    // bits.
    BufferReader (juce::AudioBuffer<float> b, double rate)
        : juce::AudioFormatReader (nullptr, "buffer")
        , buffer (std::move (b))
    {
        sampleRate = rate;
        lengthInSamples = buffer.getNumSamples();
        numChannels = (unsigned int) buffer.getNumChannels();
        bitsPerSample = 32;
        usesFloatingPointData = true;
    }

    bool readSamples (int* const* dest, int numDestChannels, int startOffset, juce::int64 start,
                      int numSamples) override
    {
        // The raw float bytes are copied without conversion. Extra destination channels repeat the
        // last source channel, and null ones are skipped. A request must stay within the buffer,
        // as nothing here shortens it.
        for (int c = 0; c < numDestChannels; ++c)
            if (dest[c] != nullptr)
                std::memcpy (dest[c] + startOffset,
                             buffer.getReadPointer (juce::jmin (c, buffer.getNumChannels() - 1), (int) start),
                             sizeof (float) * (size_t) numSamples);
        return true;
    }

    juce::AudioBuffer<float> buffer;
};

// Takes the largest value of each band after the first skipFrames frames. If that skips the whole
// result, the default frame comes back.
WaveformBandFrame bandMaxima (const WaveformBands& bands, size_t skipFrames)
{
    WaveformBandFrame m;
    for (size_t i = skipFrames; i < bands.frames.size(); ++i)
    {
        m.low = std::max (m.low, bands.frames[i].low);
        m.mid = std::max (m.mid, bands.frames[i].mid);
        m.high = std::max (m.high, bands.frames[i].high);
        m.full = std::max (m.full, bands.frames[i].full);
    }
    return m;
}
}

TEST (WaveformBands, SinesLandInTheirBand)
{
    struct Case
    {
        double frequency;
        int band;
    };   // 0 low, 1 mid, 2 high
    const Case cases[] = { { 100.0, 0 }, { 1000.0, 1 }, { 10000.0, 2 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.frequency);
        BufferReader reader (TestAudio::sine (c.frequency, 0.5, 48000.0, 2, 1.0f), 48000.0);
        const auto bands = computeWaveformBands (reader, {});
        ASSERT_TRUE (bands.has_value());
        // Half a second is 24000 samples or 94 frames. Leaving out 20 of them drops about 107 ms
        // and keeps 74.
        const auto m = bandMaxima (*bands, 20);   // past the filters' settling
        const float values[] = { m.low, m.mid, m.high };
        for (int b = 0; b < 3; ++b)
        {
            if (b == c.band)
                EXPECT_GT (values[b], 0.7f) << "band " << b;
            else
                EXPECT_LT (values[b], 0.3f) << "band " << b;
        }
        // The full peak follows the sine's amplitude of 1.0, whatever band it falls in.
        EXPECT_NEAR (m.full, 1.0f, 1e-3f);
    }
}

TEST (WaveformBands, FullScaleLowSineAndHighSine)
{
    BufferReader low (TestAudio::sine (100.0, 0.5, 48000.0, 1, 1.0f), 48000.0);
    // Skips 40 frames, about 213 ms, because the limits here are tighter than in the test above.
    const auto lowBands = bandMaxima (*computeWaveformBands (low, {}), 40);
    EXPECT_NEAR (lowBands.low, 1.0f, 0.05f);
    EXPECT_LT (lowBands.high, 0.01f);

    BufferReader high (TestAudio::sine (10000.0, 0.5, 48000.0, 1, 1.0f), 48000.0);
    const auto highBands = bandMaxima (*computeWaveformBands (high, {}), 40);
    EXPECT_NEAR (highBands.high, 1.0f, 0.05f);
    EXPECT_LT (highBands.low, 0.01f);
}

TEST (WaveformBands, FrameCountsForPartialBlocks)
{
    struct Case
    {
        int samples;
        size_t frames;
    };
    // A partial block counts as a frame, so the number is samples / 256 rounded up: 257 gives 2,
    // and 40000 gives 157 from 156.25. The pairs 256/257 and 16384/16385 sit on either side of a
    // block border.
    const Case cases[] = {
        { 1000, 4 }, { 256, 1 }, { 257, 2 }, { 1, 1 }, { 16384, 64 }, { 16385, 65 }, { 40000, 157 }
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.samples);
        BufferReader reader (TestAudio::sine (440.0, c.samples / 48000.0, 48000.0, 2, 0.5f), 48000.0);
        // The length passes through seconds and back, so a rounding slip there would otherwise
        // look like a wrong frame count.
        ASSERT_EQ (reader.lengthInSamples, c.samples);
        const auto bands = computeWaveformBands (reader, {});
        ASSERT_TRUE (bands.has_value());
        EXPECT_EQ (bands->frames.size(), c.frames);
        EXPECT_EQ (bands->sampleRate, 48000.0);
    }
}

TEST (WaveformBands, LastPartialBlockHoldsItsOwnPeak)
{
    juce::AudioBuffer<float> b (1, 1000);
    b.clear();
    b.setSample (0, 990, 0.6f);   // inside the last 232 samples
    BufferReader reader (b, 48000.0);
    const auto bands = computeWaveformBands (reader, {});
    ASSERT_EQ (bands->frames.size(), 4u);
    EXPECT_FLOAT_EQ (bands->frames[3].full, 0.6f);
    // Frame 2 covers samples 512 to 767, so the peak at 990 must not reach it.
    EXPECT_EQ (bands->frames[2].full, 0.0f);
}

TEST (WaveformBands, ValuesAreCappedAtOne)
{
    // An amplitude of 3.0 goes well past the cap, so uncapped values would fail.
    BufferReader reader (TestAudio::sine (100.0, 0.2, 48000.0, 2, 3.0f), 48000.0);
    const auto bands = computeWaveformBands (reader, {});
    ASSERT_TRUE (bands.has_value());
    for (const auto& f : bands->frames)
    {
        EXPECT_LE (f.full, 1.0f);
        EXPECT_LE (f.low, 1.0f);
    }
}

TEST (WaveformBands, NothingForUnreadableOrEmptySources)
{
    TestSandbox sandbox;
    sandbox.file ("junk.wav").replaceWithText ("not audio");
    EXPECT_FALSE (computeWaveformBands (sandbox.file ("junk.wav"), {}).has_value());
    EXPECT_FALSE (computeWaveformBands (sandbox.file ("missing.wav"), {}).has_value());

    // Sources that open but hold no samples, or have a rate of 0, also give no result rather than
    // an empty one.
    BufferReader empty (juce::AudioBuffer<float> (2, 0), 48000.0);
    EXPECT_FALSE (computeWaveformBands (empty, {}).has_value());
    BufferReader noRate (juce::AudioBuffer<float> (1, 100), 0.0);
    EXPECT_FALSE (computeWaveformBands (noRate, {}).has_value());
}

TEST (WaveformBands, StopsWhenNoLongerCurrent)
{
    BufferReader reader (TestAudio::sine (440.0, 2.0, 48000.0, 2, 0.5f), 48000.0);
    int asked = 0;
    // Answers true twice and then false. A stopped run returns nothing, not the frames finished so
    // far.
    const auto bands = computeWaveformBands (reader, [&] { return ++asked < 3; });
    EXPECT_FALSE (bands.has_value());
    EXPECT_EQ (asked, 3) << "asked before each chunk, stopped at the third";
}

// The overview's workers and posted results, with a poster that queues instead of
// posting to the message thread.
namespace
{
// Workers push their results from their own threads, and the test picks the moment they run. The
// poster captures this object, so it has to outlive the workers that use it.
struct QueuePoster
{
    std::mutex lock;
    std::deque<std::function<void()>> queue;

    WaveformOverview::Poster poster()
    {
        return [this] (std::function<void()> f)
        {
            std::lock_guard<std::mutex> g (lock);
            queue.push_back (std::move (f));
        };
    }
    size_t size()
    {
        std::lock_guard<std::mutex> g (lock);
        return queue.size();
    }
    void runAll()
    {
        // The queue is swapped out under the lock and run after it is released. A callback that
        // posts again would otherwise lock the same mutex twice; now its entry waits for the next
        // runAll().
        std::deque<std::function<void()>> q;
        {
            std::lock_guard<std::mutex> g (lock);
            q.swap (queue);
        }
        for (auto& f : q)
            f();
    }
};

juce::File writeSine (const TestSandbox& sandbox, const juce::String& name, double frequency, double seconds)
{
    const auto file = sandbox.file (name);
    TestAudio::write (file, TestAudio::sine (frequency, seconds, 48000.0, 2, 0.9f), 48000.0, 16);
    return file;
}
}

TEST (WaveformOverviewThreaded, SupersededRequestPostsNothing)
{
    TestSandbox sandbox;
    // Twenty seconds of audio against half a second gives the first worker plenty left to do when
    // the second request replaces it.
    const auto first = writeSine (sandbox, "first.wav", 100.0, 20.0);
    const auto second = writeSine (sandbox, "second.wav", 10000.0, 0.5);

    QueuePoster queue;
    int readyCalls = 0;
    {
        WaveformOverview overview;
        overview.setPoster (queue.poster());
        overview.onBandsReady = [&] { ++readyCalls; };

        ASSERT_TRUE (overview.start (first));
        ASSERT_TRUE (overview.start (second));
        EXPECT_FALSE (overview.isReady());
        // Once the workers are joined nothing more can be posted, so the queue size is final.
        WaveformWorkerRegistry::instance().joinAll();

        EXPECT_EQ (queue.size(), 1u) << "only the second request posts";
        queue.runAll();
        ASSERT_TRUE (overview.isReady());
        EXPECT_EQ (readyCalls, 1);
        // 0.5 s at 48 kHz is 93.75 blocks, so 94 frames.
        EXPECT_EQ (overview.getBands().size(), (size_t) std::ceil (0.5 * 48000.0 / 256.0));
        EXPECT_EQ (overview.getSampleRate(), 48000.0);
        EXPECT_EQ (overview.getFrameSize(), 256);
        const auto m = bandMaxima ({ overview.getBands(), 48000.0 }, 20);
        EXPECT_GT (m.high, 0.5f) << "the bands are the second file's";
    }
}

TEST (WaveformOverviewThreaded, LateResultsAreDropped)
{
    TestSandbox sandbox;
    const auto file = writeSine (sandbox, "a.wav", 1000.0, 0.3);

    QueuePoster queue;
    {
        // Finished, but invalidated before delivery (a new track began loading).
        WaveformOverview overview;
        overview.setPoster (queue.poster());
        ASSERT_TRUE (overview.start (file));
        WaveformWorkerRegistry::instance().joinAll();
        ASSERT_EQ (queue.size(), 1u);
        // The result already waits in the queue, so stopping the worker is no longer enough; the
        // delivery itself must notice that the request is out of date.
        overview.invalidate();
        queue.runAll();
        EXPECT_FALSE (overview.isReady());
        EXPECT_TRUE (overview.getBands().empty());
    }
    {
        // The overview is gone when its result arrives.
        auto overview = std::make_unique<WaveformOverview>();
        overview->setPoster (queue.poster());
        ASSERT_TRUE (overview->start (file));
        WaveformWorkerRegistry::instance().joinAll();
        overview.reset();
        queue.runAll();   // must not touch the destroyed overview
    }
}

TEST (WaveformOverviewThreaded, MissingFileIsIgnored)
{
    TestSandbox sandbox;
    QueuePoster queue;
    WaveformOverview overview;
    overview.setPoster (queue.poster());
    // A start that is refused must leave the generation alone, so that a request made earlier
    // would still count as current.
    const auto generation = overview.getGeneration();
    EXPECT_FALSE (overview.start (sandbox.file ("none.wav")));
    EXPECT_EQ (overview.getGeneration(), generation);

    sandbox.file ("junk.wav").replaceWithText ("junk");
    // The file exists, so the start succeeds; that it is not audio comes out later, in the worker.
    EXPECT_TRUE (overview.start (sandbox.file ("junk.wav")));
    WaveformWorkerRegistry::instance().joinAll();
    EXPECT_EQ (queue.size(), 0u) << "an unreadable file posts nothing";
    EXPECT_FALSE (overview.isReady());
}

TEST (WaveformOverviewThreaded, LastProcessorStopsAndJoinsWorkers)
{
    TestSandbox sandbox;
    const auto file = writeSine (sandbox, "long.wav", 100.0, 30.0);
    QueuePoster queue;
    WaveformOverview overview;
    overview.setPoster (queue.poster());
    {
        // Two scopes stand for two processors. The worker starts while both exist and must outlast
        // the inner one.
        auto first = std::make_unique<WaveformWorkerRegistry::ProcessorScope>();
        {
            WaveformWorkerRegistry::ProcessorScope second;
            ASSERT_TRUE (overview.start (file));
        }
        EXPECT_EQ (WaveformWorkerRegistry::instance().workerCount(), 1) << "another processor is still there";
        // Ends the last scope, which cancels and joins the worker before it returns, so the counts
        // below need no waiting.
        first.reset();
    }
    EXPECT_EQ (WaveformWorkerRegistry::instance().workerCount(), 0);
    EXPECT_EQ (queue.size(), 0u) << "a cancelled worker posts nothing";
}

TEST (WaveformOverviewThreaded, ClosingTheProcessorStopsTheWorkers)
{
    TestSandbox sandbox;
    const auto file = writeSine (sandbox, "long.wav", 100.0, 30.0);
    QueuePoster queue;
    WaveformOverview overview;
    overview.setPoster (queue.poster());
    {
        // The overview lives longer than the processor here, so it is the processor's end that has
        // to stop the worker.
        TessikAudioProcessor processor;
        ASSERT_TRUE (overview.start (file));
    }
    EXPECT_EQ (WaveformWorkerRegistry::instance().workerCount(), 0);
    EXPECT_EQ (queue.size(), 0u);
}

TEST (WaveformOverviewThreaded, DeliveryThroughTheMessageThread)
{
    TestSandbox sandbox;
    const auto file = writeSine (sandbox, "m.wav", 100.0, 0.2);
    WaveformOverview overview;   // default poster
    bool ready = false;
    overview.onBandsReady = [&] { ready = true; };
    ASSERT_TRUE (overview.start (file));
    // The result arrives through JUCE's message queue, so the loop has to dispatch messages for
    // it. It gives up after 200 turns of 10 ms, about 2 s, and ends early once the callback has
    // run.
    for (int i = 0; i < 200 && ! ready; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_TRUE (ready);
    EXPECT_TRUE (overview.isReady());
}
