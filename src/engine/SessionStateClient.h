#pragma once

// What the processor asks of its editor around the host's state calls: write the current
// session into the processor's session text, or apply the text the host delivered.
class SessionStateClient
{
public:
    virtual ~SessionStateClient() = default;
    virtual void saveAppState() = 0;
    virtual void restoreAppState() = 0;
};
