#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace e2e {

// Windows mapped and destroyed on a display over and over, on a thread of their own, for as long as
// the object lives: menus, boxes and tooltips coming and going, for the searches that must not trip
// over them.
class PassingWindows {
public:
    explicit PassingWindows(const std::string& display);
    ~PassingWindows();
    PassingWindows(const PassingWindows&) = delete;
    PassingWindows& operator=(const PassingWindows&) = delete;

    // How many rounds of windows have come and gone so far.
    long rounds() const { return rounds_; }

private:
    void run(const std::string& display);

    std::atomic<bool> stop_ = false;
    std::atomic<long> rounds_ = 0;
    std::thread thread_;
};

}  // namespace e2e
