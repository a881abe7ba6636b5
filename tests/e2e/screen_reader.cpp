#include "tests/e2e/screen_reader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

// Silence this long after the last utterance ends a step: the screen reader said all it had to.
constexpr auto silence = 1500ms;

// Where the text of an utterance ends on a line of the log: at the quote the voice follows, as
// "'{...}", "'[{...}]", "' {...}" or "' [{...}]"; npos while the text goes on to the next line.
std::size_t textEnd(const std::string& line)
{
    for (const char* closing : {"'{", "'[", "' {", "' ["})
        if (const auto at = line.rfind(closing); at != std::string::npos)
            return at;
    return std::string::npos;
}

// The utterances of a piece of the log: "... SPEECH OUTPUT: 'text'{voice}", the text maybe over
// several lines.
std::vector<std::string> utterancesIn(const std::string& log)
{
    static const std::string tag = "SPEECH OUTPUT: '";
    std::vector<std::string> said;
    std::stringstream lines(log);
    std::string line;
    std::optional<std::string> open;  // an utterance whose text goes on
    while (std::getline(lines, line)) {
        std::string text;
        if (open) {
            text = *open + "\n" + line;
        } else if (const auto start = line.find(tag); start != std::string::npos) {
            text = line.substr(start + tag.size());
        } else {
            continue;
        }
        const auto end = textEnd(text);
        if (end == std::string::npos) {
            open = text;
            continue;
        }
        open.reset();
        said.push_back(text.substr(0, end));
    }
    return said;
}

// The log from `offset` on: it grows by megabytes of debugging, read again and again.
std::string readFrom(const std::filesystem::path& file, std::size_t offset)
{
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    return text.str();
}

}  // namespace

ScreenReader::ScreenReader(const Environment& env, const std::filesystem::path& logFile)
    : logFile_(logFile)
{
    SpawnOptions options;
    options.env = env;
    options.logFile = logFile.string() + ".out";
    reader_ = ChildProcess({"/usr/bin/python3", SCREEN_READER, "--debug-file=" + logFile.string()},
                           options);
}

bool ScreenReader::waitUntilOn(std::chrono::milliseconds timeout)
{
    return waitUntil(
        [&] {
            const auto said = saidSince(0);
            return !said.empty();
        },
        timeout, 200ms);
}

std::size_t ScreenReader::mark() const
{
    std::error_code error;
    const auto size = std::filesystem::file_size(logFile_, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

std::vector<std::string> ScreenReader::saidSince(std::size_t mark) const
{
    return utterancesIn(readFrom(logFile_, mark));
}

std::optional<std::vector<std::string>>
ScreenReader::waitForSpeech(std::size_t mark, const std::string& words,
                            std::chrono::milliseconds timeout) const
{
    const auto heard = [&] {
        const auto said = saidSince(mark);
        return std::any_of(said.begin(), said.end(), [&](const std::string& u) {
            return u.find(words) != std::string::npos;
        });
    };
    if (!waitUntil(heard, timeout, 100ms))
        return std::nullopt;
    // Silent for a moment: the log stops growing with speech.
    std::size_t count = saidSince(mark).size();
    auto quietSince = std::chrono::steady_clock::now();
    waitUntil(
        [&] {
            const std::size_t now = saidSince(mark).size();
            if (now != count) {
                count = now;
                quietSince = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - quietSince >= silence;
        },
        timeout, 100ms);
    return saidSince(mark);
}

std::string quoted(const std::vector<std::string>& utterances)
{
    std::string text;
    for (const std::string& u : utterances)
        text += (text.empty() ? "\u00ab" : " \u00ab") + u + "\u00bb";
    return text.empty() ? "(nothing)" : text;
}

}  // namespace e2e
