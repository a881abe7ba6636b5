#include "ui/desktop/graphical_session.h"

#include "conversion/terminal_text.h"
#include "ui/desktop/desktop_texts.h"

#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
// The platform the user asked for, empty when the program chose.
QString userPlatform;

// The platform named by -platform (or --platform) on the command line, which Qt prefers to
// QT_QPA_PLATFORM.
QString platformArgument(int argc, char* argv[])
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return {};
}

// Whether WAYLAND_DISPLAY names a socket a client can find: a path, or a name in the runtime
// folder.
bool waylandSocketNamed()
{
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    return !wayland.isEmpty()
           && (wayland.startsWith(u'/') || !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
}

// Qt's fatal text lists the platform plugins it found where it looks for them, the user's
// QT_PLUGIN_PATH and QT_QPA_PLATFORM_PLUGIN_PATH included (worded so in Qt 6.4.2 and 6.8.2).
bool waylandPluginFound(const QString& fatalText)
{
    const QString listed = QStringLiteral("Available platform plugins are:");
    const qsizetype at = fatalText.indexOf(listed);
    if (at < 0)
        return false;
    const QString list = fatalText.mid(at + listed.size()).section(u'\n', 0, 0);
    for (QString name : list.split(u',')) {
        name = name.trimmed();
        if (name.endsWith(u'.'))
            name.chop(1);
        if (name == QLatin1String("wayland"))
            return true;
    }
    return false;
}

// Why no display opened, in one line: what each platform tried lacked.
QString noDisplayLine(const QString& fatalText)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    const bool waylandTried = userPlatform.isEmpty() || userPlatform.contains(u"wayland");
    const bool xTried = userPlatform.isEmpty() || userPlatform.contains(u"xcb");
    QStringList causes;
    if (!userPlatform.isEmpty())
        causes << desktopTexts::platformFailed.arg(userPlatform);
    if (userPlatform.isEmpty() && display.isEmpty() && wayland.isEmpty())
        return desktopTexts::noSession;
    if (xTried)
        causes << (display.isEmpty() ? desktopTexts::emptyDisplay
                                     : desktopTexts::noXServer.arg(display));
    if (waylandTried && !wayland.isEmpty() && !waylandSocketNamed()) {
        causes << desktopTexts::noRuntimeFolder.arg(wayland);
    } else if (waylandTried && !wayland.isEmpty()) {
        causes << (waylandPluginFound(fatalText) ? desktopTexts::noCompositor.arg(wayland)
                                                 : desktopTexts::noWaylandPlugin);
    }
    return desktopTexts::noDisplay + causes.join(desktopTexts::causeSeparator);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        printErrorLine(noDisplayLine(text));
        _exit(1);
    }
    auto copy = [](const char* s) { return s ? std::string(s) : std::string(); };
    heldMessages.push_back({type, copy(context.file), context.line, copy(context.function),
                            copy(context.category), text});
}

}  // namespace

GraphicalSessionGuard::GraphicalSessionGuard(int argc, char* argv[])
{
    userPlatform = platformArgument(argc, argv);
    if (userPlatform.isEmpty())
        userPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Qt tries each platform of the list in turn: xcb gives way when no X server answers. Without
    // a Wayland session there is nothing to fall back to.
    if (userPlatform.isEmpty())
        qputenv("QT_QPA_PLATFORM", waylandSocketNamed() ? "xcb;wayland" : "xcb");
    previousHandler = qInstallMessageHandler(holdMessage);
}

void GraphicalSessionGuard::end()
{
    if (ended_)
        return;
    ended_ = true;
    qInstallMessageHandler(previousHandler);
    // Falling back to Wayland is expected where no X server answers: X11's refusal is no news.
    const bool fellBack =
        userPlatform.isEmpty() && QGuiApplication::platformName() != QLatin1String("xcb");
    for (const HeldMessage& message : heldMessages) {
        if (fellBack && (message.category == "qt.qpa.xcb" || message.category == "qt.qpa.plugin"))
            continue;
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}
