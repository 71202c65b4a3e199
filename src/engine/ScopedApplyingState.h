#pragma once

// Sets an "applying" flag (the editor's isApplyingState) for the lifetime of the object and
// puts the previous value back on every way out, early returns and exceptions included.
class ScopedApplyingState
{
public:
    explicit ScopedApplyingState (bool& flagToSet) noexcept
        : flag (flagToSet)
        , previous (flagToSet)
    {
        flag = true;
    }
    ~ScopedApplyingState() noexcept { flag = previous; }

    ScopedApplyingState (const ScopedApplyingState&) = delete;
    ScopedApplyingState& operator= (const ScopedApplyingState&) = delete;

private:
    bool& flag;
    const bool previous;
};
