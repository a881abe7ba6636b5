#pragma once
#include <functional>

// Runs one event handler of the program: an error it raises is shown in the error box instead of
// reaching the event loop, and the window is repainted from the model afterwards.
class HandlerRunner {
public:
    virtual ~HandlerRunner() = default;
    virtual void run(const std::function<void()>& handler) = 0;
};
