// The program as a screen reader meets it: over the desktop accessibility bus of a session of the
// test's own, read with the scripting client an assistive technology is built on.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/e2e/accessibility_bus.h"
#include "tests/e2e/journey.h"
#include "tests/e2e/session_bus.h"

namespace e2e {
namespace {

// One node of the tree as the client prints it, or one change event it saw.
struct Line {
    std::vector<std::string> fields;
    const std::string& at(std::size_t i) const
    {
        static const std::string none;
        return i < fields.size() ? fields[i] : none;
    }
};

struct Reading {
    std::vector<Line> nodes;   // depth, role, name, description, value, states, actions
    std::vector<Line> events;  // kind, role, new name or value
    std::string text;          // as printed, for failure messages

    std::vector<const Line*> withRole(const std::string& role) const
    {
        std::vector<const Line*> found;
        for (const Line& n : nodes)
            if (n.at(1) == role)
                found.push_back(&n);
        return found;
    }
    const Line* node(const std::string& role, const std::string& name) const
    {
        for (const Line* n : withRole(role))
            if (n->at(2) == name)
                return n;
        return nullptr;
    }
    // The name of the static text described as `description` ("Francs" or "Euros").
    std::string amount(const std::string& description) const
    {
        for (const Line* n : withRole(kAmountRole))
            if (n->at(3) == description)
                return n->at(2);
        return "(none)";
    }
    static inline const std::string kAmountRole = "label";
};

// Processes whose environment holds `entry` ("NAME=value"): what was started for a bus inherits
// its address.
std::vector<pid_t> processesWith(const std::string& entry)
{
    std::vector<pid_t> found;
    for (const auto& dir : std::filesystem::directory_iterator("/proc")) {
        const pid_t pid = std::atoi(dir.path().filename().c_str());
        if (pid <= 0 || pid == getpid())
            continue;
        const std::string environ = readFile(dir.path() / "environ");
        std::size_t start = 0;
        while (start < environ.size()) {
            const std::size_t end = environ.find('\0', start);
            if (environ.compare(start, (end == std::string::npos ? environ.size() : end) - start,
                                entry)
                == 0) {
                const std::string stat = readFile(dir.path() / "stat");
                const auto state = stat.find(") ");
                if (state == std::string::npos || stat[state + 2] != 'Z')
                    found.push_back(pid);
                break;
            }
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    return found;
}

// The command lines of the processes, for a failure's message.
std::string commandsOf(const std::vector<pid_t>& pids)
{
    std::string text;
    for (const pid_t pid : pids) {
        std::string command = readFile("/proc/" + std::to_string(pid) + "/cmdline");
        std::replace(command.begin(), command.end(), '\0', ' ');
        text += std::to_string(pid) + " " + command + "; ";
    }
    return text;
}

bool has(const std::string& commaList, const std::string& word)
{
    std::stringstream items(commaList);
    std::string item;
    while (std::getline(items, item, ','))
        if (item == word)
            return true;
    return false;
}

Reading parse(const std::string& out)
{
    Reading reading;
    reading.text = out;
    std::stringstream lines(out);
    std::string text;
    while (std::getline(lines, text)) {
        Line line;
        std::stringstream fields(text);
        std::string field;
        while (std::getline(fields, field, '\t'))
            line.fields.push_back(field);
        if (line.fields.empty())
            continue;
        const std::string kind = line.fields.front();
        line.fields.erase(line.fields.begin());
        (kind == "event" ? reading.events : reading.nodes).push_back(line);
    }
    return reading;
}

class AccessibilityJourney : public JourneyTest {
protected:
    // The desktop's own accessibility bus, started by the test.
    bool findsControls() const override { return false; }
    void SetUp() override
    {
        JourneyTest::SetUp();
        bus_.emplace(session());
        environment_ = french();
        environment_.push_back({"DBUS_SESSION_BUS_ADDRESS", bus_->address()});
    }

    // The accessibility bus of the session, as a desktop starts it; true once it answers.
    bool startAccessibilityBus()
    {
        accessibilityBus_.emplace(session().environment(environment_),
                                  session().tempDir() / "at-spi-bus-launcher.log");
        return accessibilityBus_->waitUntilUp();
    }

    void stopAccessibilityBus() { accessibilityBus_->stop(); }
    const std::string& busAddress() const { return bus_->address(); }

    std::optional<WindowId> startReadable()
    {
        EnvOverrides env = environment_;
        env.push_back({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"});
        program().start(env);
        return waitForMainWindow(10s);
    }

    // Runs the client on the program's accessibility tree; an error fails the test.
    Reading read(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {"/usr/bin/python3", ACCESSIBILITY_CLIENT};
        argv.insert(argv.end(), args.begin(), args.end());
        const CommandResult result = runCommand(argv, session().environment(environment_), 30s);
        EXPECT_TRUE(result.ok()) << "the accessibility client failed: " << result.out;
        return parse(result.out);
    }

private:
    // Ended after the program (in TearDown), the launcher before its bus.
    std::optional<SessionBus> bus_;
    std::optional<AccessibilityBus> accessibilityBus_;
    EnvOverrides environment_;
};
E2E_SUITE_RUN(AccessibilityJourney, {.timeout = 45s});

TEST_F(AccessibilityJourney, AScreenReaderReadsTheSlidersAndAmountsAndMovesTheUnits)
{
    ASSERT_TRUE(startAccessibilityBus())
        << readFile(session().tempDir() / "at-spi-bus-launcher.log");
    const auto window = startReadable();
    ASSERT_TRUE(window) << program().output();

    // A first run converts euros; the units slider has the focus at 0 of 0..100.
    const Reading start = read({"tree", "Tarvelle"});
    const Line* units = start.node("slider", "Euros");
    const Line* hundredths = start.node("slider", "Cents");
    ASSERT_TRUE(units && hundredths) << "the sliders are named by their labels:\n" << start.text;
    EXPECT_EQ(units->at(4), "0");
    EXPECT_TRUE(has(units->at(5), "focused"));
    EXPECT_FALSE(has(hundredths->at(5), "focused"));
    EXPECT_TRUE(has(units->at(6), "Increase") && has(units->at(6), "Decrease")) << units->at(6);
    EXPECT_EQ(start.amount("Euros"), "0,00");
    EXPECT_EQ(start.amount("Francs"), "0,00");
    EXPECT_TRUE(start.node("push button", "Aide"));
    EXPECT_TRUE(start.node("text", "Taux"));

    // One step through the action, as the Right key makes it: the screen reader is told of the new
    // value and of both new amounts.
    const Reading stepped = read({"act", "Tarvelle", "slider", "Euros", "Increase"});
    const auto told = [&](const std::string& kind, const std::string& what) {
        return std::any_of(stepped.events.begin(), stepped.events.end(),
                           [&](const Line& e) { return e.at(0) == kind && e.at(2) == what; });
    };
    EXPECT_TRUE(told("accessible-value", "1"));
    EXPECT_TRUE(told("accessible-name", "1,00"));
    EXPECT_TRUE(told("accessible-name", "6,56")) << stepped.text;
    EXPECT_EQ(stepped.node("slider", "Euros")->at(4), "1");
    EXPECT_EQ(stepped.amount("Euros"), "1,00");
    EXPECT_EQ(stepped.amount("Francs"), "6,56");
    // The real program moved: its copy keys give the same amounts.
    EXPECT_EQ(euros(*window), "1,00");
    EXPECT_EQ(francs(*window), "6,56");

    // A value set outright, as a screen reader's value entry does.
    const Reading set = read({"set", "Tarvelle", "slider", "Euros", "50"});
    EXPECT_EQ(set.node("slider", "Euros")->at(4), "50");
    EXPECT_EQ(set.amount("Euros"), "50,00");
    EXPECT_EQ(set.amount("Francs"), "327,98");

    // Tab moves the focus on to the hundredths slider, and the screen reader sees it there.
    desktop().sendKeys(*window, {"Tab"});
    Reading moved;
    EXPECT_TRUE(waitUntil(
        [&] {
            moved = read({"tree", "Tarvelle"});
            const Line* cents = moved.node("slider", "Cents");
            return cents && has(cents->at(5), "focused");
        },
        10s));
    EXPECT_FALSE(has(moved.node("slider", "Euros")->at(5), "focused"));

    // Once the program and the accessibility bus are ended, nothing started for them is left.
    const std::string ours = "DBUS_SESSION_BUS_ADDRESS=" + busAddress();
    EXPECT_GE(processesWith(ours).size(), 3u)
        << "the program, the launcher and its bus are seen while they run";
    program().stop();
    stopAccessibilityBus();
    // A process that left its group ends only once it notices its bus gone.
    std::vector<pid_t> left;
    EXPECT_TRUE(waitUntil([&] { return (left = processesWith(ours)).empty(); }, 5s))
        << "still running: " << commandsOf(left);
}

}  // namespace
}  // namespace e2e
