#include "help_window.h"
#include "main_window.h"
#include "notification_area.h"
#include "single_instance.h"
#include "startup.h"
#include "temporary_program_folder.h"
#include "termination_signals.h"
#include "tooltip_switch.h"
#include "tray_icon.h"
#include "unitini.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Stands in for the desktop's notification area and writes what happens to the icon in `log`.
class FakeNotificationArea : public NotificationArea {
public:
    FakeNotificationArea(QStringList& log, bool available) : available(available), log_(log) {}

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
    explicit QuitWatcher(QStringList& log) : log_(log) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit)
            log_ << QStringLiteral("quit");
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

    void TearDown() override { form1.reset(); }

    MainWindow& makeWindow(bool trayAvailable = true)
    {
        icon = new FakeNotificationArea(log, trayAvailable);
        form1 = std::make_unique<MainWindow>(tooltips, icon);
        return *form1;
    }

    // Runs `action` inside the application's event loop; true when it ended the program.
    bool endsProgram(const std::function<void()>& action)
    {
        const QuitWatcher watcher(log);
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            action();
            if (!log.contains(QStringLiteral("quit")))
                QCoreApplication::exit(1);
        });
        // Only against a hang: a quit request that is refused would leave the loop running.
        QTimer::singleShot(10000, &context, [] { QCoreApplication::exit(2); });
        return QApplication::exec() == 0 && log.contains(QStringLiteral("quit"));
    }

    static std::string stored(const QString& section, const QString& key)
    {
        return LitIni(section, key, QStringLiteral("<absent>")).toStdString();
    }

    std::string events() const { return log.join(QStringLiteral(", ")).toStdString(); }

    TemporaryProgramFolder dir;
    QStringList log;
    TooltipSwitch tooltips;
    FakeNotificationArea* icon = nullptr;
    std::unique_ptr<MainWindow> form1;
};

struct CloseRequest {
    const char* name;
    std::function<void(MainWindow&)> make;
};

void PrintTo(const CloseRequest& request, std::ostream* os) { *os << request.name; }

class CloseRequestTest : public TrayClosingTest, public ::testing::WithParamInterface<CloseRequest> {};

TEST_P(CloseRequestTest, SavesThenHidesAndTheIconStays)
{
    MainWindow& w = makeWindow();
    w.showForm();
    w.visDem->setChecked(false);
    w.model().rxSlider1.setValue(42);

    EXPECT_FALSE(endsProgram([&] { GetParam().make(w); }));

    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(icon->present);
    EXPECT_EQ(w.finDemandee, 0);
    EXPECT_EQ(stored(visibleSection, visibleKey), "False");
    EXPECT_EQ(stored(storedSection, unitsValueKey), "42");
}

INSTANTIATE_TEST_SUITE_P(
    Closing, CloseRequestTest,
    ::testing::Values(CloseRequest{"CloseBox", [](MainWindow& w) { w.close(); }},
                      CloseRequest{"Button1", [](MainWindow& w) { w.button1->click(); }}),
    [](const ::testing::TestParamInfo<CloseRequest>& info) { return std::string(info.param.name); });

TEST_F(TrayClosingTest, VoirTarvelleShowsTheWindowWithWhatTheFileHoldsNow)
{
    MainWindow& w = makeWindow();
    w.showForm();
    w.model().rxSlider1.setValue(42);
    w.close();
    ASSERT_TRUE(w.isHidden());

    EcritIni(storedSection, unitsValueKey, QStringLiteral("57"));
    emit icon->showRequested();

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.model().rxSlider1.value(), 57);
}

TEST_F(TrayClosingTest, VoirTarvelleOnAShownWindowRestoresNothing)
{
    MainWindow& w = makeWindow();
    w.showForm();
    w.model().rxSlider1.setValue(42);
    EcritIni(storedSection, unitsValueKey, QStringLiteral("57"));

    emit icon->showRequested();

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.model().rxSlider1.value(), 42);
}

struct EndingCase {
    const char* name;
    bool shownFirst;
    bool hiddenAfter;
    std::function<void(MainWindow&, FakeNotificationArea&)> end;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class EndingTest : public TrayClosingTest, public ::testing::WithParamInterface<EndingCase> {};

// "&Fermer" and the termination signals end the program from any state: the close query saves
// first, and the icon leaves the notification area before the program ends.
TEST_P(EndingTest, SavesRemovesTheIconThenEnds)
{
    const EndingCase& c = GetParam();
    MainWindow& w = makeWindow();
    if (c.shownFirst)
        w.showForm();
    if (c.hiddenAfter)
        w.close();
    w.visDem->setChecked(false);

    EXPECT_TRUE(endsProgram([&] { c.end(w, *icon); }));

    EXPECT_EQ(events(), "icon removed, quit");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stored(visibleSection, visibleKey), "False");
    // The stored properties are written only once the window has been shown.
    EXPECT_EQ(stored(storedSection, unitsValueKey) != "<absent>", c.shownFirst);
}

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
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST_F(TrayClosingTest, WithoutNotificationAreaClosingEndsAfterSaving)
{
    MainWindow& w = makeWindow(false);
    w.showForm();
    w.model().rxSlider1.setValue(42);

    EXPECT_TRUE(endsProgram([&] { w.close(); }));

    EXPECT_EQ(events(), "icon removed, quit");
    EXPECT_EQ(stored(storedSection, unitsValueKey), "42");
}

TEST_F(TrayClosingTest, NotificationAreaAppearingLaterMakesClosingHideAgain)
{
    MainWindow& w = makeWindow(false);
    w.showForm();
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
    w.showForm();

    EXPECT_TRUE(endsProgram([] { QCoreApplication::quit(); }));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(TrayClosingTest, HelpWindowDisablesTheEntriesAndLeavesOtherWindowsUsable)
{
    MainWindow& w = makeWindow();
    w.showForm();
    HelpWindow form2(QIcon{});
    connectHelpWindow(w, form2);
    OtherWindow other;
    other.resize(20, 20);
    other.show();

    bool helpOpen = false;
    bool enabledMeanwhile = true;
    QTimer::singleShot(0, &form2, [&] {
        helpOpen = QApplication::activeModalWidget() == &form2;
        enabledMeanwhile = icon->entriesEnabled;
        QTest::mouseClick(other.windowHandle(), Qt::RightButton, {}, QPoint(5, 5));
        form2.reject();
    });
    w.btnaide->click();

    EXPECT_TRUE(helpOpen);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_EQ(other.clicks, 1);
    EXPECT_TRUE(icon->entriesEnabled);
}

TEST_F(TrayClosingTest, RateMessageDisablesTheEntriesAndLeavesOtherWindowsUsable)
{
    MainWindow& w = makeWindow();
    w.showForm();
    OtherWindow other;
    other.resize(20, 20);
    other.show();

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
    w.model().edit1Text = QStringLiteral("abc");
    w.run([&w] { w.model().calcule(); });

    EXPECT_TRUE(messageOpen);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_EQ(other.clicks, 1);
    EXPECT_TRUE(icon->entriesEnabled);
}

// The desktop's icon itself, without a notification area to show in.
class TrayIconTest : public ::testing::Test {
protected:
    QSystemTrayIcon& systemIcon() { return *trayIcon.findChild<QSystemTrayIcon*>(); }

    TrayIcon trayIcon;
    QSignalSpy shows{&trayIcon, &NotificationArea::showRequested};
    QSignalSpy quits{&trayIcon, &NotificationArea::quitRequested};
};

TEST_F(TrayIconTest, MenuHasTheBoldDefaultEntryThenFermer)
{
    QMenu* menu = trayIcon.popupMenu1();
    ASSERT_EQ(systemIcon().contextMenu(), menu);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&Voir Tarvelle"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("&Fermer"));
    EXPECT_EQ(menu->defaultAction(), trayIcon.mnuAffiReg());
    EXPECT_TRUE(trayIcon.mnuAffiReg()->font().bold());
    EXPECT_FALSE(trayIcon.mnuQuitter()->font().bold());
    EXPECT_EQ(systemIcon().toolTip(), QStringLiteral("Tarvelle"));
    EXPECT_TRUE(systemIcon().isVisible());
}

TEST_F(TrayIconTest, EntriesRunTheirHandlers)
{
    trayIcon.mnuAffiReg()->trigger();
    EXPECT_EQ(shows.count(), 1);
    EXPECT_EQ(quits.count(), 0);
    trayIcon.mnuQuitter()->trigger();
    EXPECT_EQ(shows.count(), 1);
    EXPECT_EQ(quits.count(), 1);
}

TEST_F(TrayIconTest, EntriesAreGreyedTogether)
{
    trayIcon.setEntriesEnabled(false);
    EXPECT_FALSE(trayIcon.mnuAffiReg()->isEnabled());
    EXPECT_FALSE(trayIcon.mnuQuitter()->isEnabled());
    trayIcon.setEntriesEnabled(true);
    EXPECT_TRUE(trayIcon.mnuAffiReg()->isEnabled());
    EXPECT_TRUE(trayIcon.mnuQuitter()->isEnabled());
}

// A double-click shows the window exactly once, entries enabled or not; other clicks do nothing.
TEST_F(TrayIconTest, OnlyADoubleClickShowsTheWindow)
{
    for (bool enabled : {true, false}) {
        trayIcon.setEntriesEnabled(enabled);
        shows.clear();
        for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::MiddleClick})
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

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString settingsPath(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, SecondLaunchShowsTheFirst)
{
    SingleInstance first(settingsPath("tarvelle.ini"));
    ASSERT_FALSE(first.notifyRunningInstance());
    ASSERT_TRUE(first.listen());
    QSignalSpy shows(&first, &SingleInstance::showRequested);

    SingleInstance second(settingsPath("tarvelle.ini"));
    EXPECT_TRUE(second.notifyRunningInstance());
    EXPECT_TRUE(shows.wait());
    EXPECT_EQ(shows.count(), 1);
}

TEST_F(SingleInstanceTest, AnotherSettingsFileRunsItsOwnInstance)
{
    SingleInstance first(settingsPath("tarvelle.ini"));
    ASSERT_TRUE(first.listen());

    SingleInstance other(settingsPath("autre.ini"));
    EXPECT_FALSE(other.notifyRunningInstance());
    EXPECT_TRUE(other.listen());
}

TEST_F(SingleInstanceTest, StaleSocketOfACrashedInstanceDoesNotStopANewStart)
{
    const QString path = settingsPath("tarvelle.ini");
    // A crash leaves the socket file behind with nobody listening on it.
    const QByteArray socketFile = QFile::encodeName(QDir::tempPath() + u'/' + singleInstanceName(path));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(socketFile.size()), sizeof address.sun_path);
    std::copy(socketFile.begin(), socketFile.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(socketFile)));

    SingleInstance restarted(path);
    EXPECT_FALSE(restarted.notifyRunningInstance());
    EXPECT_TRUE(restarted.listen());
    SingleInstance second(path);
    EXPECT_TRUE(second.notifyRunningInstance());
}

TEST_F(SingleInstanceTest, StartThatRacedPastTheCheckLeavesTheRunningInstanceItsName)
{
    const QString path = settingsPath("tarvelle.ini");
    SingleInstance first(path);
    ASSERT_TRUE(first.listen());
    QSignalSpy shows(&first, &SingleInstance::showRequested);

    SingleInstance racer(path);
    EXPECT_FALSE(racer.listen());
    SingleInstance later(path);
    EXPECT_TRUE(later.notifyRunningInstance());
    EXPECT_TRUE(shows.wait());
}

TEST_F(SingleInstanceTest, LockLeftByACrashedInstanceDoesNotStopANewStart)
{
    const QString path = settingsPath("tarvelle.ini");
    // The lock file of a process that has ended, as a crash leaves it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    QFile lock(QDir::temp().filePath(singleInstanceName(path) + QStringLiteral(".lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(QByteArray::number(child) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
               + QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();

    SingleInstance restarted(path);
    EXPECT_FALSE(restarted.notifyRunningInstance());
    EXPECT_TRUE(restarted.listen());
    SingleInstance second(path);
    EXPECT_TRUE(second.notifyRunningInstance());
}

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, ReachTheEventLoopAsARequest)
{
    TerminationSignals termination;
    QSignalSpy requests(&termination, &TerminationSignals::terminationRequested);
    ASSERT_EQ(::raise(GetParam()), 0);
    EXPECT_TRUE(requests.wait());
    EXPECT_EQ(requests.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string("SIG") + ::sigabbrev_np(info.param); });

}  // namespace
