#pragma once
#include <QByteArray>
#include <QString>

#include <exception>

// An error raised by a handler; it ends the handler (and every handler it was nested in) and
// reaches the window layer, which shows it in the error box and goes on with the next event. A
// restore skips the stored value whose handlers raised it.
class ProgramError : public std::exception {
public:
    explicit ProgramError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8())
    {
    }
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
