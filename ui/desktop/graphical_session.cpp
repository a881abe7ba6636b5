#include "ui/desktop/graphical_session.h"

#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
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

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs("tarvelle: needs a graphical session, and no display could be opened "
                   "(is DISPLAY or WAYLAND_DISPLAY set?)\n",
                   stderr);
        _exit(1);
    }
    auto copy = [](const char* s) { return s ? std::string(s) : std::string(); };
    heldMessages.push_back({type, copy(context.file), context.line, copy(context.function),
                            copy(context.category), text});
}

}  // namespace

GraphicalSessionGuard::GraphicalSessionGuard()
{
    previousHandler = qInstallMessageHandler(holdMessage);
}

void GraphicalSessionGuard::end()
{
    if (ended_)
        return;
    ended_ = true;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}
