// Track folders that cannot be opened and edits that cannot be saved: a box says why and the
// session stays as it was.
#include "editor/TessikAudioProcessorEditor.h"
#include "engine/TrackFolder.h"
#include "support/ProcessorEditorFixture.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

namespace
{
using EditorTrackLoading = ProcessorEditorFixture;
}

// One editor serves all the rows, so each refused load must also leave the session intact for the
// row that follows.
TEST_F (EditorTrackLoading, UnreadableFoldersShowTheirBoxAndChangeNothing)
{
    struct Row
    {
        // Doubles as the name of the row's track folder, so no row sees a file left behind by
        // another.
        const char* name;
        // Null and the empty text are different cases: with null no analysis file is written at
        // all, with "" a file of zero length is. They lead to different messages.
        const char* analysisText;
        const char* message;
    };
    const Row rows[] = {
        { "no file", nullptr, TrackFolder::missingFileMessage },
        { "empty file", "", TrackFolder::corruptFileMessage },
        { "truncated", "{\"bpm\": 120, \"grid\": [0.5,", TrackFolder::corruptFileMessage },
        { "not an object", "[1, 2, 3]", TrackFolder::corruptFileMessage },
    };

    // Screen, tab and trims are set by hand, so a refused load that reset or half applied any of
    // them shows in the comparisons below.
    editor->getModel().setScreen (EditorScreen::modeChosen);
    editor->getModel().setTab (EditorTab::editorExport);
    editor->getModel().timeline.trimStart = 1.0;
    editor->getModel().timeline.trimEnd = 3.0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // The fake keeps adding to this list; without the clear, the count of one would hold for
        // the first row only.
        fakes.dialogs.shown.clear();
        const auto folder = sandbox.file (juce::String ("Lib/Full_Mixes/Song/") + row.name);
        ASSERT_TRUE (folder.createDirectory());
        if (row.analysisText != nullptr)
            folder.getChildFile ("analysis_data.json").replaceWithText (row.analysisText);

        EXPECT_FALSE (editor->loadTrackFolder (folder));
        // Fatal, because the next two lines index the list.
        ASSERT_EQ (fakes.dialogs.shown.size(), 1u);
        EXPECT_EQ (fakes.dialogs.shown[0].title, "Cannot Load Track");
        EXPECT_EQ (fakes.dialogs.shown[0].message, juce::String (row.message));
        EXPECT_EQ (editor->getModel().getScreen(), EditorScreen::modeChosen);
        EXPECT_EQ (editor->getModel().getTab(), EditorTab::editorExport);
        // No track was loaded before, so the folder must still be the empty File. A load that
        // stored the folder before reading its analysis would fail here.
        EXPECT_EQ (editor->getModel().track.projectFolder, juce::File());
        EXPECT_DOUBLE_EQ (editor->getModel().timeline.trimStart, 1.0);
        EXPECT_DOUBLE_EQ (editor->getModel().timeline.trimEnd, 3.0);
    }
}

TEST_F (EditorTrackLoading, EditsThatCannotBeWrittenShowSaveFailedAndStayUnsaved)
{
    // The track folder lost its analysis file: nothing to merge the edits into.
    const auto folder = sandbox.file ("Lib/Full_Mixes/Song/track");
    ASSERT_TRUE (folder.createDirectory());
    // Pointing the model straight at the folder gives saveSong a target without going through a
    // load, which this folder would refuse.
    editor->getModel().track.projectFolder = folder;
    editor->getModel().setScreen (EditorScreen::results);
    editor->getModel().hasUnsavedEdits = true;

    EXPECT_FALSE (editor->saveSong());
    ASSERT_EQ (fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ (fakes.dialogs.shown[0].title, "Save Failed");
    EXPECT_TRUE (editor->getModel().hasUnsavedEdits);

    // With the file back, the edits merge into it and the flag clears.
    folder.getChildFile ("analysis_data.json").replaceWithText ("{\"bpm\": 128.0, \"note\": \"kept\"}");
    editor->setTempoBoxValue (131.0, false);   // the tempo the user sees is the one saved
    std::vector<std::pair<juce::File, double>> saved;
    // Hooked up only after the failed save, so the one entry expected below belongs to the save
    // that succeeds.
    editor->onLibraryBpmSaved = [&] (const juce::File& f, double t) { saved.emplace_back (f, t); };
    EXPECT_TRUE (editor->saveSong());
    EXPECT_FALSE (editor->getModel().hasUnsavedEdits);
    const auto written = juce::JSON::parse (folder.getChildFile ("analysis_data.json"));
    // Nothing in the editor set this key. It survives only if the save reads the file and adds to
    // it instead of writing a new one.
    EXPECT_EQ (written["note"].toString(), "kept");
    // The file came with a bpm of 128, so 131 here and in the callback can only have come from the
    // tempo box.
    EXPECT_DOUBLE_EQ ((double) written["user_bpm"], 131.0);
    EXPECT_DOUBLE_EQ ((double) written["library_bpm"], 131.0);
    ASSERT_EQ (saved.size(), 1u);
    EXPECT_DOUBLE_EQ (saved[0].second, 131.0);
}

TEST_F (EditorTrackLoading, TheInspectedHitDragsOutAsAFile)
{
    auto& panel = *editor->extractorPanel;
    EXPECT_TRUE (panel.getHitExportFile().isEmpty());   // no inspected hit yet: nothing to drag

    // Buffer, hit time and fractions are filled in directly, in place of a hit picked in the
    // panel. The sine turns 0.05 radians a sample, about 126 samples a cycle, so the exported half
    // holds real signal.
    panel.hitAudio.setSize (1, 4410);
    for (int i = 0; i < panel.hitAudio.getNumSamples(); ++i)
        panel.hitAudio.setSample (0, i, 0.5f * std::sin ((float) i * 0.05f));
    panel.inspectedHitTime = 1.25;
    panel.hitStartFraction = 0.0;
    panel.hitEndFraction = 0.5;
    const juce::File file (panel.getHitExportFile());
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getFileExtension(), ".wav");
}
