#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

// The terminal's side of the user's locale: the character set of the LC_CTYPE the user started the
// program with (through LC_ALL, LC_CTYPE, LANG), taken before anything in the program could adjust
// the process locale for the toolkit. A C or POSIX locale is ASCII.

// The text as the terminal shows it: in that set, a character it lacks written as the nearest it
// has (a plain space for a no-break space; "e" for "é" in ASCII).
QByteArray terminalBytes(QStringView text);

// A command-line argument as the user typed it, in that set.
QString argumentText(const char* argument);

// The program's one way to write on stderr: every line of `message` after "tarvelle : ".
void printErrorLine(const QString& message);
