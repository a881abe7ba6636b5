#include "settings/program_settings.h"
#include "tests/common/setting_writes.h"
#include "tests/ui/control_values.h"
#include "tests/ui/main_window_controls.h"
#include "tests/ui/tray_icon_parts.h"
#include "ui/desktop/notification_area_probe.h"
#include "ui/desktop/startup.h"
#include "ui/desktop/termination_signals.h"
#include "ui/desktop/tray_icon.h"
#include "ui/help/help_window.h"
#include "ui/window/main_window.h"
#include "ui/window/notification_area.h"
#include "ui/window/tooltip_switch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <unistd.h>

namespace {

// Stands in for the desktop's notification area and writes what happens to the icon in `log`.
class FakeNotificationArea : public NotificationArea {
public:
    FakeNotificationArea(QStringList& log, bool availableAtStart)
        : available(availableAtStart),
          log_(log)
    {
    }

    bool isAvailable() const override { return available; }
    void setEntriesEnabled(bool enabled) override { entriesEnabled = enabled; }
    void remove() override
    {
        present = false;
        log_ << QStringLiteral("icon removed");
    }

    bool available;
    bool present = true;
    bool entriesEnabled = true;

private:
    QStringList& log_;
};

// Writes every quit request of the application in `log`.
class QuitWatcher : public QObject {
public:
    // The filter sits on the application object, which must therefore exist already; Qt drops the
    // filter when this object is destroyed.
    explicit QuitWatcher(QStringList& log) : log_(log) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit)
            log_ << QStringLiteral("quit");
        // False lets the quit go on to the application, so watching does not change whether the
        // program ends.
        return false;
    }

private:
    QStringList& log_;
};

// A window of the program other than the main one, as the icon's is: counts the clicks it takes.
class OtherWindow : public QWidget {
public:
    int clicks = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

const QString visibleSection = QStringLiteral("Visible");
const QString visibleKey = QStringLiteral("Visible au demarrage");
const QString storedSection = QStringLiteral("Tarvix");
const QString unitsValueKey = QStringLiteral("RxSlider1_Value");

class TrayClosingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Destroys the window while the folder, the log and the tooltip switch it was built with are
    // still alive.
    void TearDown() override { mainWindow.reset(); }

    MainWindow& makeWindow(bool trayAvailable = true)
    {
        icon = new FakeNotificationArea(log, trayAvailable);
        mainWindow = std::make_unique<MainWindow>(path(), tooltips, icon);
        return *mainWindow;
    }

    // Runs `action` inside the application's event loop; true when it ended the program.
    bool endsProgram(const std::function<void()>& action)
    {
        const QuitWatcher watcher(log);
        // Owns both timers below: once it goes out of scope, the ten-second one cannot fire into
        // an event loop that a later test runs.
        QObject context;
        // A zero timer fires only once exec() is running, and the action needs that: an exit asked
        // for before the loop starts has no effect.
        QTimer::singleShot(0, &context, [&] {
            action();
            // An action that logged no quit by the time it returns counts as not ending the
            // program: the loop is stopped with 1 and the result is false. After a logged quit the
            // loop is left to end by itself with 0.
            if (!log.contains(QStringLiteral("quit")))
                QCoreApplication::exit(1);
        });
        // Only against a hang: a quit request that is refused would leave the loop running.
        QTimer::singleShot(10000, &context, [] { QCoreApplication::exit(2); });
        // Both parts are needed: the log shows that a quit was asked for, the 0 that it was
        // carried out. The log is not cleared here, so a test can call this only once.
        return QApplication::exec() == 0 && log.contains(QStringLiteral("quit"));
    }

    QString path() const { return dir.filePath(QStringLiteral("tarvelle.ini")); }

    std::string stored(const QString& section, const QString& key) const
    {
        return readSetting(path(), section, key, QStringLiteral("<absent>")).toStdString();
    }

    std::string events() const { return log.join(QStringLiteral(", ")).toStdString(); }

    QTemporaryDir dir;
    QStringList log;
    TooltipSwitch tooltips;
    // Null until makeWindow() has run.
    FakeNotificationArea* icon = nullptr;
    std::unique_ptr<MainWindow> mainWindow;
};

// One way of asking the window to close. The name becomes part of the test's name, where
// GoogleTest takes only letters, digits and underscores.
struct CloseRequest {
    const char* name;
    std::function<void(MainWindow&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure prints the parameter as raw bytes.
void PrintTo(const CloseRequest& request, std::ostream* os)
{
    *os << request.name;
}

class CloseRequestTest : public TrayClosingTest,
                         public ::testing::WithParamInterface<CloseRequest> {};

TEST_P(CloseRequestTest, SavesThenHidesAndTheIconStays)
{
    MainWindow& w = makeWindow();
    w.showWindow();
    controlsOf(w).showAtStartBox->setChecked(false);
    setValueOf(controlsOf(w).unitsSlider, 42);

    EXPECT_FALSE(endsProgram([&] { GetParam().make(w); }));

    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(icon->present);
    EXPECT_FALSE(w.endRequested());
    EXPECT_EQ(stored(visibleSection, visibleKey), "False");
    EXPECT_EQ(stored(storedSection, unitsValueKey), "42");
}

INSTANTIATE_TEST_SUITE_P(
    Closing, CloseRequestTest,
    ::testing::Values(CloseRequest{"CloseBox", [](MainWindow& w) { w.close(); }},
                      CloseRequest{"Button1",
                                   [](MainWindow& w) { controlsOf(w).quitButton->click(); }}),
    [](const ::testing::TestParamInfo<CloseRequest>& test) {
        return std::string(test.param.name);
    });

TEST_F(TrayClosingTest, VoirTarvelleShowsTheWindowWithWhatTheFileHoldsNow)
{
    MainWindow& w = makeWindow();
    w.showWindow();
    setValueOf(controlsOf(w).unitsSlider, 42);
    w.close();
    ASSERT_TRUE(w.isHidden());

    ASSERT_TRUE(writeSetting(path(), storedSection, unitsValueKey, QStringLiteral("57")));
    emit icon->showRequested();

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(valueOf(controlsOf(w).unitsSlider), 57);
}

TEST_F(TrayClosingTest, VoirTarvelleOnAShownWindowRestoresNothing)
{
    MainWindow& w = makeWindow();
    w.showWindow();
    setValueOf(controlsOf(w).unitsSlider, 42);
    ASSERT_TRUE(writeSetting(path(), storedSection, unitsValueKey, QStringLiteral("57")));

    emit icon->showRequested();

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(valueOf(controlsOf(w).unitsSlider), 42);
}

// A way to end the program and the state it starts from. The two flags give three states: shown
// (true, false), shown then hidden (true, true) and never shown (false, false).
struct EndingCase {
    const char* name;
    bool shownFirst;
    bool hiddenAfter;
    std::function<void(MainWindow&, FakeNotificationArea&)> end;
};

void PrintTo(const EndingCase& c, std::ostream* os)
{
    *os << c.name;
}

class EndingTest : public TrayClosingTest, public ::testing::WithParamInterface<EndingCase> {};

// "&Fermer" and the termination signals end the program from any state: the settings are saved
// first, and the icon leaves the notification area before the program ends.
TEST_P(EndingTest, SavesRemovesTheIconThenEnds)
{
    const EndingCase& c = GetParam();
    MainWindow& w = makeWindow();
    if (c.shownFirst)
        w.showWindow();
    if (c.hiddenAfter)
        w.close();
    // Changed after the possible close above, which makes a save of its own: "False" in the file
    // then has to come from the save made while ending.
    controlsOf(w).showAtStartBox->setChecked(false);

    EXPECT_TRUE(endsProgram([&] { c.end(w, *icon); }));

    // The comparison is exact, so a second removal, a second quit or the reverse order fails as
    // well.
    EXPECT_EQ(events(), "icon removed, quit");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stored(visibleSection, visibleKey), "False");
    // The stored properties are written only once the window has been shown.
    EXPECT_EQ(stored(storedSection, unitsValueKey) != "<absent>", c.shownFirst);
}

// Both lambdas take the window and the icon to fit `EndingCase::end`, and each uses one of them.
// The second calls endProgram() directly; that a real signal arrives as a request is tested
// separately below.
const auto fermer = [](MainWindow&, FakeNotificationArea& icon) { emit icon.quitRequested(); };
const auto terminationSignal = [](MainWindow& w, FakeNotificationArea&) { w.endProgram(); };

INSTANTIATE_TEST_SUITE_P(
    Ending, EndingTest,
    ::testing::Values(EndingCase{"FermerShown", true, false, fermer},
                      EndingCase{"FermerHidden", true, true, fermer},
                      EndingCase{"FermerNeverShown", false, false, fermer},
                      EndingCase{"SignalShown", true, false, terminationSignal},
                      EndingCase{"SignalHidden", true, true, terminationSignal},
                      EndingCase{"SignalNeverShown", false, false, terminationSignal}),
    [](const ::testing::TestParamInfo<EndingCase>& test) { return std::string(test.param.name); });

TEST_F(TrayClosingTest, WithoutNotificationAreaClosingEndsAfterSaving)
{
    MainWindow& w = makeWindow(false);
    w.showWindow();
    setValueOf(controlsOf(w).unitsSlider, 42);

    EXPECT_TRUE(endsProgram([&] { w.close(); }));

    EXPECT_EQ(events(), "icon removed, quit");
    EXPECT_EQ(stored(storedSection, unitsValueKey), "42");
}

// The window must ask for the area when it closes, not once when it is built: `available` is false
// during construction and true by the time of the close.
TEST_F(TrayClosingTest, NotificationAreaAppearingLaterMakesClosingHideAgain)
{
    MainWindow& w = makeWindow(false);
    w.showWindow();
    icon->available = true;

    EXPECT_FALSE(endsProgram([&] { w.close(); }));

    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(icon->present);
}

// Log-off and other endings from outside send the application a quit: the shown window must not
// hold it up.
TEST_F(TrayClosingTest, QuitFromOutsideIsNotHeldUpByTheShownWindow)
{
    MainWindow& w = makeWindow();
    w.showWindow();

    // The quit comes straight from the application, without the window's or the icon's own
    // commands. A true result needs the loop to end with 0, so a window that refused to close
    // would fail here.
    EXPECT_TRUE(endsProgram([] { QCoreApplication::quit(); }));
    EXPECT_FALSE(w.isVisible());
}

// The session manager's order to end comes as a quit request of the application. During the
// start, while the restore's rate message waits, it must end the program before its main loop.
TEST_F(TrayClosingTest, SessionEndDuringTheStartupRateMessageSavesAndEndsBeforeTheLoop)
{
    MainWindow& w = makeWindow();
    TerminationSignals ending;
    QObject::connect(&ending, &TerminationSignals::terminationRequested, &w,
                     &MainWindow::endProgram);
    ASSERT_TRUE(
        writeSetting(path(), storedSection, QStringLiteral("Edit1_Text"), QStringLiteral("abc")));
    bool messageOpen = false;
    QTimer::singleShot(0, &w, [&] {
        messageOpen = QApplication::activeModalWidget() != nullptr;
        QEvent sessionEnd(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &sessionEnd);
    });

    w.showWindow();

    EXPECT_TRUE(messageOpen);
    EXPECT_TRUE(w.isEnding());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(events(), "icon removed");
    EXPECT_EQ(stored(storedSection, QStringLiteral("Edit1_Text")), "abc");
    // No event loop runs again in an ending program; one turn of the main loop gives them back.
    QTimer::singleShot(0, &w, [] { QCoreApplication::exit(0); });
    QApplication::exec();
}

// When the area that held the icon goes, a hidden window comes back: it would be out of reach.
TEST_F(TrayClosingTest, LosingTheAreaShowsAHiddenWindowAndLeavesAShownOneAlone)
{
    MainWindow& w = makeWindow();
    w.showWindow();
    w.close();
    ASSERT_TRUE(w.isHidden());
    emit icon->areaLost();
    EXPECT_TRUE(w.isVisible());

    setValueOf(controlsOf(w).unitsSlider, 42);  // a shown window is not restored again
    emit icon->areaLost();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(valueOf(controlsOf(w).unitsSlider), 42);
}

TEST_F(TrayClosingTest, HelpWindowDisablesTheEntriesAndLeavesOtherWindowsUsable)
{
    MainWindow& w = makeWindow();
    w.showWindow();
    HelpWindow helpWindow(QIcon{});
    connectHelpWindow(w, helpWindow);
    OtherWindow other;
    other.resize(20, 20);
    other.show();

    // Both flags start with the value that fails the test, so a timer that never runs cannot pass
    // unnoticed.
    bool helpOpen = false;
    bool enabledMeanwhile = true;
    // Runs inside the modal loop that the click on the help button opens; that click returns only
    // after reject().
    QTimer::singleShot(0, &helpWindow, [&] {
        helpOpen = QApplication::activeModalWidget() == &helpWindow;
        enabledMeanwhile = icon->entriesEnabled;
        // Sent to the QWindow rather than to the widget, so the click passes the toolkit's modal
        // blocking. A count of 1 shows that the help window does not block the other window. The
        // handle exists only because `other` was shown before.
        QTest::mouseClick(other.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
        helpWindow.reject();
    });
    controlsOf(w).helpButton->click();

    EXPECT_TRUE(helpOpen);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_EQ(other.clicks, 1);
    EXPECT_TRUE(icon->entriesEnabled);
}

TEST_F(TrayClosingTest, RateMessageDisablesTheEntriesAndLeavesOtherWindowsUsable)
{
    MainWindow& w = makeWindow();
    w.showWindow();
    OtherWindow other;
    other.resize(20, 20);
    other.show();
    // An unusable rate, typed: the next slider step shows the message.
    QLineEdit* rate = controlsOf(w).rateEdit;
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("abc"));
    ASSERT_EQ(rate->text(), QStringLiteral("abc"));

    bool messageOpen = false;
    bool enabledMeanwhile = true;
    QTimer::singleShot(0, &w, [&] {
        QWidget* box = QApplication::activeModalWidget();
        messageOpen = box != nullptr;
        enabledMeanwhile = icon->entriesEnabled;
        QTest::mouseClick(other.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
        if (box)
            box->close();
    });
    controlsOf(w).unitsSlider->setFocus();
    QTest::keyClick(controlsOf(w).unitsSlider, Qt::Key_Right);

    EXPECT_TRUE(messageOpen);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_EQ(other.clicks, 1);
    EXPECT_TRUE(icon->entriesEnabled);
}

// Stands in for the desktop's notification areas: which ones are there, and when that changes.
class FakeProbe : public NotificationAreaProbe {
public:
    FakeProbe(bool statusNotifierHost, bool xembedTray) : host(statusNotifierHost), tray(xembedTray)
    {
    }

    bool hasStatusNotifierHost() const override { return host; }
    bool hasXEmbedTray() const override { return tray; }

    // Both values are in place before the signal goes out, so a listener that asks the probe from
    // its slot sees the new state. The constructor emits nothing.
    void set(bool statusNotifierHost, bool xembedTray)
    {
        host = statusNotifierHost;
        tray = xembedTray;
        emit changed();
    }

    bool host;
    bool tray;
};

// The desktop's icon itself, on a desktop with an XEmbed tray.
class TrayIconTest : public ::testing::Test {
protected:
    QSystemTrayIcon& systemIcon() { return *systemIconOf(trayIcon); }
    QAction* showEntry() const { return showEntryOf(trayIcon); }
    QAction* quitEntry() const { return quitEntryOf(trayIcon); }

    // Members are built in the order declared: the icon needs the probe, and the spies need the
    // icon.
    FakeProbe* probe = new FakeProbe(false, true);
    TrayIcon trayIcon{nullptr, probe};
    QSignalSpy shows{&trayIcon, &NotificationArea::showRequested};
    QSignalSpy quits{&trayIcon, &NotificationArea::quitRequested};
};

TEST_F(TrayIconTest, MenuHasTheBoldDefaultEntryThenFermer)
{
    QMenu* menu = systemIcon().contextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("PopupMenu1"));
    ASSERT_EQ(menu->actions(), (QList<QAction*>{showEntry(), quitEntry()}));
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&Voir Tarvelle"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("&Fermer"));
    EXPECT_EQ(menu->defaultAction(), showEntry());
    EXPECT_TRUE(showEntry()->font().bold());
    EXPECT_FALSE(quitEntry()->font().bold());
    EXPECT_EQ(systemIcon().toolTip(), QStringLiteral("Tarvelle"));
    EXPECT_TRUE(systemIcon().isVisible());
}

TEST_F(TrayIconTest, EntriesRunTheirHandlers)
{
    showEntry()->trigger();
    EXPECT_EQ(shows.count(), 1);
    EXPECT_EQ(quits.count(), 0);
    quitEntry()->trigger();
    EXPECT_EQ(shows.count(), 1);
    EXPECT_EQ(quits.count(), 1);
}

TEST_F(TrayIconTest, EntriesAreGreyedTogether)
{
    trayIcon.setEntriesEnabled(false);
    EXPECT_FALSE(showEntry()->isEnabled());
    EXPECT_FALSE(quitEntry()->isEnabled());
    trayIcon.setEntriesEnabled(true);
    EXPECT_TRUE(showEntry()->isEnabled());
    EXPECT_TRUE(quitEntry()->isEnabled());
}

// A double-click shows the window exactly once, entries enabled or not; other clicks do nothing.
TEST_F(TrayIconTest, OnlyADoubleClickShowsTheWindow)
{
    // Disabling greys the menu entries only; the double-click must work in both passes. `shows` is
    // cleared for each pass, while `quits` adds up over both and is checked once at the end.
    for (bool enabled : {true, false}) {
        trayIcon.setEntriesEnabled(enabled);
        shows.clear();
        for (auto reason :
             {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick})
            emit systemIcon().activated(reason);
        EXPECT_EQ(shows.count(), 0);
        emit systemIcon().activated(QSystemTrayIcon::DoubleClick);
        EXPECT_EQ(shows.count(), 1) << "entries enabled: " << enabled;
    }
    EXPECT_EQ(quits.count(), 0);
}

TEST_F(TrayIconTest, RemovingTakesTheIconAway)
{
    trayIcon.remove();
    EXPECT_FALSE(systemIcon().isVisible());
}

// One kind of click in one kind of area; `shows` is the number of show requests expected from it.
struct ClickCase {
    const char* name;
    bool statusNotifierHost;  // else an XEmbed tray
    QSystemTrayIcon::ActivationReason reason;
    int shows;
};

void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class TrayIconClicks : public ::testing::TestWithParam<ClickCase> {};

// A StatusNotifierItem host sends its click (Activate, a trigger here) and never a double-click:
// there the click shows the window, and so does the middle one (SecondaryActivate), an activation
// too; in an XEmbed tray only the double-click does.
TEST_P(TrayIconClicks, ShowTheWindowOnceWhereTheAreaMeansIt)
{
    const ClickCase& c = GetParam();
    TrayIcon trayIcon(nullptr, new FakeProbe(c.statusNotifierHost, !c.statusNotifierHost));
    ASSERT_NE(systemIconOf(trayIcon), nullptr);
    QSignalSpy shows(&trayIcon, &NotificationArea::showRequested);
    emit systemIconOf(trayIcon)->activated(c.reason);
    EXPECT_EQ(shows.count(), c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, TrayIconClicks,
    ::testing::Values(ClickCase{"HostClick", true, QSystemTrayIcon::Trigger, 1},
                      ClickCase{"HostMiddleClick", true, QSystemTrayIcon::MiddleClick, 1},
                      ClickCase{"TrayMiddleClick", false, QSystemTrayIcon::MiddleClick, 0},
                      ClickCase{"HostContextMenu", true, QSystemTrayIcon::Context, 0},
                      ClickCase{"TrayClick", false, QSystemTrayIcon::Trigger, 0},
                      ClickCase{"TrayDoubleClick", false, QSystemTrayIcon::DoubleClick, 1}),
    [](const ::testing::TestParamInfo<ClickCase>& test) { return std::string(test.param.name); });

// The toolkit settles the kind of an icon when it makes it: with no area at start the icon waits
// for one, so that a StatusNotifierItem host that comes later gets it.
TEST(TrayIconAreas, WithoutAnyAreaTheIconIsMadeWhenOneAppears)
{
    auto* probe = new FakeProbe(false, false);
    TrayIcon trayIcon(nullptr, probe);
    EXPECT_EQ(systemIconOf(trayIcon), nullptr);
    EXPECT_FALSE(trayIcon.isAvailable());

    probe->set(true, false);
    ASSERT_NE(systemIconOf(trayIcon), nullptr);
    EXPECT_TRUE(trayIcon.isAvailable());
    ASSERT_NE(systemIconOf(trayIcon)->contextMenu(), nullptr);
    EXPECT_EQ(systemIconOf(trayIcon)->contextMenu()->actions(),
              (QList<QAction*>{showEntryOf(trayIcon), quitEntryOf(trayIcon)}));
    QSignalSpy shows(&trayIcon, &NotificationArea::showRequested);
    emit systemIconOf(trayIcon)->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(shows.count(), 1) << "made for the host, the click shows";
}

TEST(TrayIconAreas, TheHostGoingAwayIsTheAreaLostAndOnlyThat)
{
    auto* probe = new FakeProbe(true, false);
    TrayIcon trayIcon(nullptr, probe);
    QSystemTrayIcon* made = systemIconOf(trayIcon);
    QSignalSpy lost(&trayIcon, &NotificationArea::areaLost);

    probe->set(true, true);  // an XEmbed tray besides changes nothing for this icon
    EXPECT_EQ(lost.count(), 0);
    probe->set(false, true);
    EXPECT_EQ(lost.count(), 1);
    EXPECT_FALSE(trayIcon.isAvailable()) << "the XEmbed tray cannot hold an icon made for the host";
    probe->set(true, false);  // back again: the toolkit registers the same icon anew
    EXPECT_TRUE(trayIcon.isAvailable());
    EXPECT_EQ(systemIconOf(trayIcon), made);
}

TEST(TrayIconAreas, ARemovedIconIsNotMadeWhenAnAreaAppears)
{
    auto* probe = new FakeProbe(false, false);
    TrayIcon trayIcon(nullptr, probe);
    trayIcon.remove();
    probe->set(true, true);
    EXPECT_EQ(systemIconOf(trayIcon), nullptr);
}

struct Signal {
    int number;
};

void PrintTo(Signal signal, std::ostream* os)
{
    *os << "SIG" << ::sigabbrev_np(signal.number);
}

class TerminationSignalsTest : public ::testing::TestWithParam<Signal> {};

TEST_P(TerminationSignalsTest, ReachTheEventLoopAsARequest)
{
    TerminationSignals termination;
    QSignalSpy requests(&termination, &TerminationSignals::terminationRequested);
    ASSERT_EQ(::raise(GetParam().number), 0);
    EXPECT_TRUE(requests.wait());
    EXPECT_EQ(requests.count(), 1);
}

// Past the event loop, while the program takes itself down, a further signal has nothing left to
// ask; its default action would end the program by the signal instead of with its exit code.
TEST_P(TerminationSignalsTest, AfterTheEndNoLongerEndTheProgram)
{
    EXPECT_EXIT(
        {
            {
                TerminationSignals termination;
            }
            ::raise(GetParam().number);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest,
                         ::testing::Values(Signal{SIGTERM}, Signal{SIGHUP}, Signal{SIGINT}),
                         [](const auto& test) {
                             return std::string("SIG") + ::sigabbrev_np(test.param.number);
                         });

}  // namespace
