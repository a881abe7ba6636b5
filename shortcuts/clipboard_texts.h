#pragma once
#include "shortcuts/window_shortcuts.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// `WithoutThousandsSeparators`: the text without any thousands-separator character; a null
// separator (no grouping in the regional settings) removes nothing.
QString withoutThousandsSeparators(QStringView text, QChar thousandsSeparator);

// The text a copy action puts on the clipboard: Ctrl+F the francs of francsAmount and Ctrl+E the
// euros of eurosAmount as bare numbers; Ctrl+D the sentence, the amount being converted first and
// both captions as displayed. Nothing for a non-copy action, or for Ctrl+D with no currency chosen.
std::optional<QString> copyText(Shortcut kind, int currencyIndex, const QString& francsText,
                                const QString& eurosText, QChar thousandsSeparator);
