// A blind user's conversion, with the desktop's screen reader on the test's own session and
// accessibility buses, driven by keys only; what the screen reader says after each key is read from
// its speech record.
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "tests/e2e/accessibility_bus.h"
#include "tests/e2e/journey.h"
#include "tests/e2e/screen_reader.h"
#include "tests/e2e/session_bus.h"

namespace e2e {
namespace {

using Speech = std::vector<std::string>;

bool saysAnything(const Speech& said, const std::string& words)
{
    return std::any_of(said.begin(), said.end(),
                       [&](const std::string& u) { return u.find(words) != std::string::npos; });
}

// How many utterances hold `words`.
long timesSaid(const Speech& said, const std::string& words)
{
    return std::count_if(said.begin(), said.end(),
                         [&](const std::string& u) { return u.find(words) != std::string::npos; });
}

// Where `words` is first said; the end when never.
std::size_t whereSaid(const Speech& said, const std::string& words)
{
    const auto at = std::find_if(said.begin(), said.end(), [&](const std::string& u) {
        return u.find(words) != std::string::npos;
    });
    return static_cast<std::size_t>(at - said.begin());
}

// Whether `item` is said as the chosen item of a group, its name then its state and role, over one
// utterance or several ("Euro." then "sélectionné bouton radio", or "Euro sélectionné bouton
// radio.").
bool saysChosenItem(const Speech& said, const std::string& item)
{
    std::string all;
    for (const std::string& u : said)
        all += u + " ";
    all.erase(std::remove(all.begin(), all.end(), '.'), all.end());
    return all.find(item + " s\u00e9lectionn\u00e9 bouton radio") != std::string::npos;
}

class ScreenReaderJourney : public JourneyTest {
protected:
    // The desktop's own accessibility bus, which the screen reader starts on.
    bool findsControls() const override { return false; }
    void SetUp() override
    {
        JourneyTest::SetUp();
        bus_.emplace(session());
        environment_ = french();
        environment_.push_back({"DBUS_SESSION_BUS_ADDRESS", bus_->address()});
        // The desktop's accessibility switch, as a desktop with a screen reader has it on: read by
        // the accessibility bus, which then tells the program to make its tree.
        environment_.push_back({"GSETTINGS_BACKEND", "keyfile"});
        const auto settings = session().tempDir() / "home/.config/glib-2.0/settings";
        std::filesystem::create_directories(settings);
        std::ofstream(settings / "keyfile")
            << "[org/gnome/desktop/interface]\ntoolkit-accessibility=true\n";

        accessibilityBus_.emplace(session().environment(environment_),
                                  session().tempDir() / "at-spi-bus-launcher.log");
        ASSERT_TRUE(accessibilityBus_->waitUntilUp())
            << readFile(session().tempDir() / "at-spi-bus-launcher.log");
        reader_.emplace(session().environment(environment_),
                        session().tempDir() / "screen-reader.log");
        ASSERT_TRUE(reader_->waitUntilOn())
            << "the screen reader did not start: "
            << readFile(session().tempDir() / "screen-reader.log.out");
    }

    void TearDown() override
    {
        // The screen reader goes first, so that it reads nothing of the desktop's end.
        if (reader_)
            reader_->stop();
        JourneyTest::TearDown();
    }

    std::optional<WindowId> start()
    {
        const std::size_t mark = reader_->mark();
        program().start(environment_);
        const auto window = waitForMainWindow(10s);
        // The focus lands on the units slider, named by its unit.
        if (window) {
            EXPECT_TRUE(reader_->waitForSpeech(mark, "Euros")) << quoted(reader_->saidSince(mark));
        }
        return window;
    }

    // Presses keys on the window; what the screen reader said after them, once it has said
    // `words` and fallen silent. A key that brings no `words` fails the test.
    Speech hear(WindowId window, const std::vector<std::string>& keys, const std::string& words)
    {
        return hearAfter([&] { desktop().sendKeys(window, keys); }, keys.front(), words);
    }
    // The same with keys to whatever window has the focus: a box or the help window.
    Speech hear(const std::vector<std::string>& keys, const std::string& words)
    {
        return hearAfter([&] { desktop().pressKeys(keys); }, keys.front(), words);
    }

    // Says `value` and then `conversion`, each once: the step as the control reports it, then what
    // it converts to.
    void expectValueThenConversion(const Speech& said, const std::string& value,
                                   const std::string& conversion)
    {
        EXPECT_EQ(timesSaid(said, conversion), 1) << quoted(said);
        EXPECT_LT(whereSaid(said, value), whereSaid(said, conversion)) << quoted(said);
    }

private:
    Speech hearAfter(const std::function<void()>& press, const std::string& key,
                     const std::string& words)
    {
        const std::size_t mark = reader_->mark();
        press();
        const auto said = reader_->waitForSpeech(mark, words);
        EXPECT_TRUE(said) << "after " << key << ", no \u00ab" << words << "\u00bb in "
                          << quoted(reader_->saidSince(mark));
        return said ? *said : reader_->saidSince(mark);
    }

    // Ended in reverse: the screen reader, the accessibility bus, then the session bus.
    std::optional<SessionBus> bus_;
    std::optional<AccessibilityBus> accessibilityBus_;
    std::optional<ScreenReader> reader_;
    EnvOverrides environment_;
};
// The screen reader takes its time to start and to speak each step.
E2E_SUITE_RUN(ScreenReaderJourney, {.timeout = 400s, .cost = 80});

// The narrow no-break space of French thousands, as the amounts are said.
std::string grouped(const std::string& high, const std::string& low)
{
    return high + kGroup + low;
}

// The text of a copy (or part of it) said, as a field carrying the copy would make it read.
bool saysCopiedText(const Speech& said)
{
    return saysAnything(said, "Euro(s)") || saysAnything(said, "Franc(s)");
}

// A selection said on a copy key, which selects nothing the user sees.
bool saysASelection(const Speech& said)
{
    return saysAnything(said, "lectionn");
}

TEST_F(ScreenReaderJourney, EveryStepOfAConversionIsHeardOnceAndNothingFalseIsSaid)
{
    const auto window = start();
    ASSERT_TRUE(window) << program().output();

    // A first run converts euros; the units slider, at 0 of 0..100, has the focus. Each step is
    // said as the control's new value, then the conversion, once.
    struct Step {
        std::vector<std::string> keys;
        std::string value;       // said first: the control's value, or the item now chosen
        std::string conversion;  // then the converted amount with its currency
        bool item = false;       // the value is an item of a group, said as chosen
    };
    const std::vector<Step> steps = {
        {{"Right"}, "1", "6,56 francs"},
        {{"alt+Right"}, "11", "72,16 francs"},
        {{"alt+Left"}, "1", "6,56 francs"},
        {{"End"}, "100", "655,96 francs"},
        {{"Home"}, "0", "0,00 franc"},
        {{"ctrl+Right"}, "100", "655,96 francs"},
        {{"ctrl+Left"}, "0", "0,00 franc"},
        // The currency's caption keys move the focus to its item; the amount starts again at 0.
        {{"alt+f"}, "Franc", "0,00 euro", true},
        {{"alt+e"}, "Euro", "0,00 franc", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys.front());
        const Speech said = hear(*window, step.keys, step.conversion);
        expectValueThenConversion(said, step.value, step.conversion);
        if (step.item) {
            EXPECT_TRUE(saysChosenItem(said, step.value)) << quoted(said);
        }
    }

    // On to the decimals: the field, then its spin button.
    EXPECT_TRUE(saysAnything(hear(*window, {"Tab"}, "Nombre de"), "Nombre"));
    EXPECT_TRUE(saysAnything(hear(*window, {"Tab"}, "bouton de r\u00e9glage"), "Nombre de d"));
    // Reviewing the line of the spin button reads its number: keypad 8 with Num Lock off, as the
    // screen reader's desktop layout has it, is KP_Up (asking for KP_8 would switch Num Lock on).
    const Speech reviewed = hear(*window, {"KP_Up"}, "2");
    EXPECT_NE(std::find(reviewed.begin(), reviewed.end(), "2"), reviewed.end()) << quoted(reviewed);
    hear(*window, {"KP_Subtract"}, "balayage");  // back from reviewing
    const std::vector<Step> decimals = {
        {{"Up"}, "3", "0,000 franc"},
        {{"Down"}, "2", "0,00 franc"},
    };
    for (const Step& step : decimals) {
        SCOPED_TRACE(step.keys.front());
        expectValueThenConversion(hear(*window, step.keys, step.conversion), step.value,
                                  step.conversion);
    }

    // The two check boxes, then the scales: each scale starts at its first amount, and is said
    // chosen.
    EXPECT_TRUE(saysAnything(hear(*window, {"Tab"}, "Visible D\u00e9marrage"), "case"));
    EXPECT_TRUE(saysAnything(hear(*window, {"Tab"}, "Affiche aide"), "case"));
    EXPECT_TRUE(saysAnything(hear(*window, {"Tab"}, "0 \u00e0 100"), "Echelles"));
    const std::vector<Step> scales = {
        {{"Down"}, "101 \u00e0 1 000", "662,52 francs"},
        {{"Down"}, "1 001 \u00e0 10 000", grouped("6", "566,13 francs")},
    };
    for (const Step& step : scales) {
        SCOPED_TRACE(step.value);
        const Speech said = hear(*window, step.keys, step.conversion);
        expectValueThenConversion(said, step.value, step.conversion);
        EXPECT_TRUE(saysChosenItem(said, step.value)) << quoted(said);
    }

    // Tab comes round to the units slider; the coarsest steps need the larger scales.
    EXPECT_TRUE(saysAnything(hear(*window, {"Tab"}, "Euros glissi\u00e8re"), "1001"));
    expectValueThenConversion(hear(*window, {"shift+Right"}, grouped("13", "125,70 francs")),
                              "2001", grouped("13", "125,70 francs"));
    expectValueThenConversion(hear(*window, {"shift+Left"}, grouped("6", "566,13 francs")), "1001",
                              grouped("6", "566,13 francs"));
    EXPECT_TRUE(saysAnything(hear(*window, {"shift+Tab"}, "1 001 \u00e0 10 000"), "Echelles"));
    expectValueThenConversion(hear(*window, {"Down"}, grouped("65", "602,26 francs")),
                              "10 001 \u00e0 100 000", grouped("65", "602,26 francs"));
    EXPECT_TRUE(saysAnything(hear(*window, {"Tab"}, "Euros glissi\u00e8re"), "10001"));
    expectValueThenConversion(hear(*window, {"ctrl+shift+Right"}, grouped("131", "197,96 francs")),
                              "20001", grouped("131", "197,96 francs"));

    // The hundredths slider.
    EXPECT_TRUE(saysAnything(hear(*window, {"Tab"}, "Cents glissi\u00e8re"), "0"));
    expectValueThenConversion(hear(*window, {"Right"}, grouped("131", "198,03 francs")), "1",
                              grouped("131", "198,03 francs"));
    expectValueThenConversion(hear(*window, {"alt+Right"}, grouped("131", "198,68 francs")), "11",
                              grouped("131", "198,68 francs"));

    // The copy keys, from the rate field: the clipboard gets the text, and the screen reader says
    // nothing of a hidden field's text or selection, then or when asked where the user is.
    EXPECT_TRUE(saysAnything(hear(*window, {"Tab"}, "Taux"), "Taux"));
    for (const std::string key : {"ctrl+d", "ctrl+e", "ctrl+f", "ctrl+d"}) {
        SCOPED_TRACE(key);
        const Speech said = hear(*window, {key}, "contr\u00f4le");
        EXPECT_FALSE(saysCopiedText(said) || saysASelection(said)) << quoted(said);
    }
    const Speech whereAmI = hear(*window, {"KP_Enter"}, "Taux");
    EXPECT_FALSE(saysCopiedText(whereAmI)) << quoted(whereAmI);
    EXPECT_EQ(desktop().clipboard().value_or("(nothing)"),
              grouped("20", "001,11 Euro(s) = ") + grouped("131", "198,68 Franc(s)"));

    // The two buttons, and the help window and back.
    EXPECT_TRUE(saysAnything(hear(*window, {"Tab"}, "Aide"), "bouton"));
    EXPECT_TRUE(saysAnything(hear(*window, {"Tab"}, "Quitter"), "bouton"));
    // The currency's stop is its chosen item.
    const Speech currency = hear(*window, {"Tab"}, "bouton radio");
    EXPECT_TRUE(saysChosenItem(currency, "Euro")) << quoted(currency);
    EXPECT_TRUE(saysAnything(hear(*window, {"F1"}, "Aide de Tarvelle"), "dialogue"));
    const Speech back = hear({"Escape"}, "bouton radio");
    EXPECT_TRUE(saysAnything(back, "Tarvelle") && saysChosenItem(back, "Euro")) << quoted(back);

    // A rate that cannot convert: the next step says so, and the default rate is back.
    hear(*window, {"shift+Tab", "shift+Tab", "shift+Tab"}, "Taux");
    hear(*window, {"ctrl+a", "x"}, "x");
    hear(*window, {"shift+Tab", "shift+Tab"}, "Euros glissi\u00e8re");
    const Speech refused = hear(*window, {"Right"}, "remplacement par valeur par d\u00e9faut");
    EXPECT_TRUE(saysAnything(refused, "20002")) << quoted(refused);
    // Once the box is closed, the default rate converts the step.
    const Speech recovered = hear({"Return"}, grouped("131", "205,24 francs"));
    EXPECT_TRUE(saysAnything(recovered, "Euros glissi\u00e8re")) << quoted(recovered);
    expectValueThenConversion(recovered, "20002", grouped("131", "205,24 francs"));

    // A held key: twenty steps, told as they go by the slider and not one conversion each; the
    // last conversion said is the last amount.
    const Speech held = hear(*window, std::vector<std::string>(20, "Right"), "20022");
    const std::string last = grouped("131", "336,43 francs");
    const auto conversions = std::count_if(held.begin(), held.end(), [](const std::string& u) {
        return u.find("francs") != std::string::npos;
    });
    EXPECT_LT(conversions, 10) << quoted(held);
    ASSERT_FALSE(held.empty());
    EXPECT_TRUE(held.back().find(last) != std::string::npos) << quoted(held);
}

}  // namespace
}  // namespace e2e
