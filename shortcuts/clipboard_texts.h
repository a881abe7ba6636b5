#pragma once
#include "shortcuts/window_shortcuts.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// `OteSeparateur`: the text without any thousands-separator character; a null separator (no
// grouping in the regional settings) removes nothing.
QString oteSeparateur(QStringView text, QChar thousandsSeparator);

// The text a copy action puts on the clipboard: Ctrl+F the francs of label2 and Ctrl+E the euros
// of label1 as bare numbers; Ctrl+D the sentence, the amount being converted first and both
// captions as displayed. Nothing for a non-copy action, or for Ctrl+D with no currency chosen.
std::optional<QString> copyText(Shortcut kind, int radioGroup1Index, const QString& label2Caption,
                                const QString& label1Caption, QChar thousandsSeparator);
