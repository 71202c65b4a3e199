#pragma once

#include <functional>
#include <vector>

// The one frame clock of the editor: the editor's 60 Hz timer calls tick(), and every panel
// that animates or polls listens here instead of running its own timer. Tests call tick()
// themselves, so animations are frozen and deterministic.
class FrameTicker
{
public:
    using Listener = std::function<void (long frame)>;

    // Returns an id for remove().
    int add (Listener listener)
    {
        listeners.push_back ({ nextId, std::move (listener) });
        return nextId++;
    }

    void remove (int id)
    {
        for (auto it = listeners.begin(); it != listeners.end(); ++it)
            if (it->first == id)
            {
                listeners.erase (it);
                return;
            }
    }

    // One frame: every listener in the order added. A listener may remove itself or others.
    void tick()
    {
        ++frame;
        const auto snapshot = listeners;
        for (auto& [id, fn] : snapshot)
            if (isListening (id) && fn)
                fn (frame);
    }

    long frameCount() const noexcept { return frame; }

private:
    bool isListening (int id) const
    {
        for (auto& l : listeners)
            if (l.first == id)
                return true;
        return false;
    }

    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
    long frame = 0;
};
