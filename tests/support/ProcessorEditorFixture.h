#pragma once

#include "editor/TessikAudioProcessorEditor.h"
#include "support/FakeEditorServices.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

// An editor on a real, prepared processor, with fake services and a private home. Fixtures
// that must set the processor up first (stems loaded, say) do it in prepareProcessor.
struct ProcessorEditorFixture : ::testing::Test
{
    TestSandbox sandbox;
    TessikAudioProcessor processor;
    FakeEditorServices fakes;
    std::unique_ptr<TessikAudioProcessorEditor> editor;

    void SetUp() override
    {
        sandbox.useAsHome();
        processor.setRateAndBufferSizeDetails (44100.0, 512);
        processor.prepareToPlay (44100.0, 512);
        prepareProcessor();
        if (! HasFatalFailure())
            editor = std::make_unique<TessikAudioProcessorEditor> (processor, fakes.services());
    }

    void TearDown() override
    {
        editor.reset();
        // Messages the editor posted while it closed are delivered before the processor goes.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        processor.releaseResources();
    }

    virtual void prepareProcessor() {}
};
