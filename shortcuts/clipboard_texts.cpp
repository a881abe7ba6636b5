/*
 * Turns the two displayed amounts into clipboard text. copyText chooses by shortcut: a single
 * amount is stripped of its grouping characters, while the sentence takes both captions unchanged,
 * grouping included. Nothing here converts, so both captions must be up to date before the call.
 */
#include "shortcuts/clipboard_texts.h"

QString withoutThousandsSeparators(QStringView text, QChar thousandsSeparator)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        // With a comma as separator, "1,234.50" becomes "1234.50": the decimal sign stays.
        if (thousandsSeparator.isNull() || c != thousandsSeparator)
            result.append(c);
    }
    return result;
}

namespace {

std::optional<QString> sentenceCopyText(int currencyIndex, const QString& francsText,
                                        const QString& eurosText)
{
    if (currencyIndex == 0)
        return francsText + QStringLiteral(" Franc(s) = ") + eurosText + QStringLiteral(" Euro(s)");
    if (currencyIndex == 1)
        return eurosText + QStringLiteral(" Euro(s) = ") + francsText + QStringLiteral(" Franc(s)");
    // Any other index, such as -1, gives no text rather than a guessed direction.
    return std::nullopt;
}

}  // namespace

std::optional<QString> copyText(Shortcut kind, int currencyIndex, const QString& francsText,
                                const QString& eurosText, QChar thousandsSeparator)
{
    switch (kind) {
    case Shortcut::copyFrancs:
        return withoutThousandsSeparators(francsText, thousandsSeparator);
    case Shortcut::copyEuros:
        return withoutThousandsSeparators(eurosText, thousandsSeparator);
    case Shortcut::copySentence:
        return sentenceCopyText(currencyIndex, francsText, eurosText);
    default:
        return std::nullopt;
    }
}
