#pragma once

// The editor's modal overlays, as the overlay host opens them.
enum class OverlayId
{
    settings,
    about,
    quickStart,
    whatsNew,
    updateAvailable,
    analysisError,
    sampleRateChange
};
