#include "core/AnalysisFileLock.h"
#include "support/ChildProcesses.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

// The lock of a track folder keeps writers in other processes out: one that cannot get it
// in time learns so and writes nothing; one that waits gets it when the holder lets go.
TEST (AnalysisFileLock, KeepsOtherProcessesOutUntilReleased)
{
    TestSandbox sandbox;
    const auto folder = sandbox.file ("Track");
    ASSERT_TRUE (folder.createDirectory());
    const auto held = sandbox.file ("held"), released = sandbox.file ("released");

    enum : int
    {
        impatientGotIt = 1,
        patientTimedOut = 2,
        patientBeforeRelease = 4,
        neverHeld = 8
    };
    const auto codes = runInChildProcesses (
        2,
        [&] (int index)
        {
            if (index == 0)
            {
                const AnalysisFileLock lock (folder);
                if (lock.timedOut())
                    return (int) neverHeld;
                held.create();
                juce::Thread::sleep (600);
                released.create();
                return 0;
            }

            for (int i = 0; i < 2000 && ! held.existsAsFile(); ++i)
                juce::Thread::sleep (2);
            if (! held.existsAsFile())
                return (int) neverHeld;
            int result = 0;
            {
                const AnalysisFileLock impatient (folder, 50);
                if (! impatient.timedOut())
                    result |= impatientGotIt;
            }
            const AnalysisFileLock patient (folder, 10000);
            if (patient.timedOut())
                result |= patientTimedOut;
            if (! released.existsAsFile())
                result |= patientBeforeRelease;
            return result;
        },
        30000);

    EXPECT_EQ (codes[0], 0);
    EXPECT_EQ (codes[1], 0) << "1 = the lock was free while held, 2 = a patient waiter timed out, "
                               "4 = a waiter got it before the holder let go, 8 = never held";
    // The lock leaves nothing in the track folder.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
}

TEST (AnalysisFileLock, MissingFolderIsNotATimeOut)
{
    TestSandbox sandbox;
    const AnalysisFileLock lock (sandbox.file ("Gone"), 10);
    EXPECT_FALSE (lock.timedOut());
}
