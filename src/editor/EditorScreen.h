#pragma once

// The editor's screens, its three result tabs and the drum workspace's two sub-tabs. Their
// numbers are the ones the session text stores and the layout reads, so never renumber them.

enum class EditorScreen
{
    drop = 0,
    fileLoaded = 1,
    modeChosen = 2,
    analysing = 3,
    results = 4
};

enum class EditorTab
{
    aiSummary = 0,
    editorExport = 1,
    sampleExtractor = 2
};

enum class DrumSubTab
{
    drumsMidi = 0,
    instrumentalMidi = 1
};

constexpr int screenToInt (EditorScreen s) noexcept
{
    return static_cast<int> (s);
}
constexpr int tabToInt (EditorTab t) noexcept
{
    return static_cast<int> (t);
}
constexpr int subTabToInt (DrumSubTab t) noexcept
{
    return static_cast<int> (t);
}

constexpr bool isValidScreen (int value) noexcept
{
    return value >= 0 && value <= 4;
}

// A stored screen number; anything outside 0..4 gives the fallback.
constexpr EditorScreen screenFromInt (int value, EditorScreen fallback = EditorScreen::drop) noexcept
{
    return isValidScreen (value) ? static_cast<EditorScreen> (value) : fallback;
}

// Stored tab numbers are clamped into range, as the session reader always did.
constexpr EditorTab tabFromInt (int value) noexcept
{
    return static_cast<EditorTab> (value < 0 ? 0 : (value > 2 ? 2 : value));
}

constexpr DrumSubTab subTabFromInt (int value) noexcept
{
    return static_cast<DrumSubTab> (value < 0 ? 0 : (value > 1 ? 1 : value));
}
