#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/process.h"

namespace e2e {

// The desktop's screen reader, run as a blind user runs it, on the accessibility bus of a test's
// session. It needs no sound card: everything it says goes, as it says it, into its debug log,
// which is the test's record of its speech.
class ScreenReader {
public:
    // `env`: the session's environment, with its session bus and the accessibility bus up.
    ScreenReader(const Environment& env, const std::filesystem::path& logFile);

    // True once the screen reader has said that it is on.
    bool waitUntilOn(std::chrono::milliseconds timeout = 60s);

    // Where the record stands: what is said from now on comes after it.
    std::size_t mark() const;
    // Every utterance said after `mark`, in order.
    std::vector<std::string> saidSince(std::size_t mark) const;
    // Waits until something said after `mark` holds `words`, then until the screen reader has
    // been silent for a moment, so that whatever else it had to say is said too; the utterances
    // after `mark`, or nullopt when `words` never came.
    std::optional<std::vector<std::string>>
    waitForSpeech(std::size_t mark, const std::string& words,
                  std::chrono::milliseconds timeout = 20s) const;

    const std::filesystem::path& logFile() const { return logFile_; }
    void stop() { reader_.stop(); }

private:
    std::filesystem::path logFile_;
    ChildProcess reader_;
};

// Utterances as one text for failure messages: "«41» «6,25 euros»".
std::string quoted(const std::vector<std::string>& utterances);

}  // namespace e2e
