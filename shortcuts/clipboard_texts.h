#pragma once
#include "conversion/currency.h"
#include "shortcuts/window_shortcuts.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// The text without any thousands-separator character; a null separator (no grouping in the
// regional settings) removes nothing.
QString withoutThousandsSeparators(QStringView text, QChar thousandsSeparator);

// The text a copy action puts on the clipboard: Ctrl+F francsText and Ctrl+E eurosText (the two
// amounts as displayed) without their thousands separators; Ctrl+D the sentence, the amount being
// converted first and both as displayed. Nothing for a non-copy action, or for Ctrl+D with no
// currency chosen.
std::optional<QString> copyText(Shortcut kind, std::optional<Currency> currency,
                                const QString& francsText, const QString& eurosText,
                                QChar thousandsSeparator);
