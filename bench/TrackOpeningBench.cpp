// Opening a three-minute library track (four stereo FLAC stems, nine FLAC drum channels)
// in an editor on a prepared processor.
//   loadTrackFolderAtOnce:  loadTrackFolder on the message thread, which is frozen meanwhile.
//   openTrackFolderOnWorker: from openTrackFolder until the results screen is up, the
//                            message loop running (the editor's timer ticks go on). Target:
//                            within 1.2 times loadTrackFolderAtOnce.
// Between rounds every background worker of the previous open (three-band overview,
// thumbnails) is let finish, untimed, so the rounds do not compete.
#include "editor/TessikAudioProcessorEditor.h"
#include "core/LibraryLocation.h"
#include "core/WorkerRegistry.h"
#include <benchmark/benchmark.h>
#include "BenchTrackFixture.h"
#include "JuceBenchmarkMain.h"

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
struct Library
{
    juce::File root, track;
};

const Library& library()
{
    static const Library lib = []
    {
        Library l;
        // The program's own library location, in the benchmark's private home.
        const auto chosen =
            juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("bench-library");
        chosen.createDirectory();
        l.root = LibraryLocation::setLibraryFolder (chosen);
        l.track = l.root.getChildFile ("Full_Mixes/Bench Song/track_01");
        BenchTrackFixture::writeTrack (l.root, l.track);
        return l;
    }();
    return lib;
}

void pumpOnce()
{
    if (! juce::dispatchNextMessageOnSystemQueue (true))
        juce::Thread::sleep (1);
}

// The open's background work (overview worker, thumbnails that read their files) ends.
void settle (TessikAudioProcessorEditor& editor)
{
    const auto end = juce::Time::getMillisecondCounter() + 60000;
    const auto busy = [&editor]
    {
        for (auto* list : { &editor.getStemThumbnails(), &editor.getDrumThumbnails() })
            for (auto& t : *list)
                if (t->getTotalLength() > 0.0 && ! t->isFullyLoaded())
                    return true;
        return false;
    };
    while (busy() && juce::Time::getMillisecondCounter() < end)
        pumpOnce();
    WorkerRegistry::instance().joinAll();
    for (int i = 0; i < 50; ++i)
        pumpOnce();
}

struct Session
{
    TessikAudioProcessor processor;
    std::unique_ptr<TessikAudioProcessorEditor> editor;

    Session()
    {
        processor.setRateAndBufferSizeDetails (BenchTrackFixture::sampleRate, 512);
        processor.prepareToPlay (BenchTrackFixture::sampleRate, 512);
        editor.reset (dynamic_cast<TessikAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    }

    ~Session()
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        for (int i = 0; i < 20; ++i)
            pumpOnce();
    }
};

void loadTrackFolderAtOnce (benchmark::State& state)
{
    const auto& lib = library();
    Session session;
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const bool ok = session.editor->loadTrackFolder (lib.track);
        const auto elapsed = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        if (! ok || session.editor->getModel().getScreen() != EditorScreen::results)
        {
            state.SkipWithError ("the track did not load");
            return;
        }
        state.SetIterationTime (elapsed);
        settle (*session.editor);
    }
}

void openTrackFolderOnWorker (benchmark::State& state)
{
    const auto& lib = library();
    Session session;
    double longestFrameMs = 0.0;
    for (auto _ : state)
    {
        session.editor->getModel().setScreen (EditorScreen::drop);   // so the results screen is seen to come up
        const auto start = juce::Time::getMillisecondCounterHiRes();
        session.editor->openTrackFolder (lib.track);
        auto last = juce::Time::getMillisecondCounterHiRes();
        double longest = last - start;
        while (session.editor->isOpeningTrack())
        {
            pumpOnce();
            const auto now = juce::Time::getMillisecondCounterHiRes();
            longest = juce::jmax (longest, now - last);
            last = now;
        }
        const auto elapsed = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        if (session.editor->getModel().getScreen() != EditorScreen::results
            || session.editor->getModel().track.projectFolder != lib.track)
        {
            state.SkipWithError ("the track did not open");
            return;
        }
        state.SetIterationTime (elapsed);
        longestFrameMs = juce::jmax (longestFrameMs, longest);
        settle (*session.editor);
    }
    // The longest the message thread was busy at one time while the track opened (the last
    // step, applying the result, included).
    state.counters["longest_busy_ms"] = longestFrameMs;
}
}

BENCHMARK (loadTrackFolderAtOnce)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);
BENCHMARK (openTrackFolderOnWorker)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runJuceBenchmarksInPrivateHome (argc, argv);
}
