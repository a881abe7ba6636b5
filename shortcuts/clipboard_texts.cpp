/*
 * Builds the text for a copy shortcut out of two amounts already formatted for display. Nothing is
 * parsed, converted or rounded here, so the digits copied are the ones passed in.
 */
#include "shortcuts/clipboard_texts.h"

QString withoutThousandsSeparators(QStringView text, QChar thousandsSeparator)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        // The null test comes first because comparing with a null separator would strip any U+0000
        // character from the text.
        if (thousandsSeparator.isNull() || c != thousandsSeparator)
            result.append(c);
    }
    return result;
}

namespace {

std::optional<QString> sentenceCopyText(std::optional<Currency> currency, const QString& francsText,
                                        const QString& eurosText)
{
    if (!currency)
        return std::nullopt;
    // With "100,00" and "15,24", francs give "100,00 Franc(s) = 15,24 Euro(s)"; any other currency
    // value takes the euros-first form below.
    if (*currency == Currency::Francs)
        return francsText + QStringLiteral(" Franc(s) = ") + eurosText + QStringLiteral(" Euro(s)");
    return eurosText + QStringLiteral(" Euro(s) = ") + francsText + QStringLiteral(" Franc(s)");
}

}  // namespace

std::optional<QString> copyText(Shortcut kind, std::optional<Currency> currency,
                                const QString& francsText, const QString& eurosText,
                                QChar thousandsSeparator)
{
    switch (kind) {
    case Shortcut::CopyFrancs:
        return withoutThousandsSeparators(francsText, thousandsSeparator);
    case Shortcut::CopyEuros:
        return withoutThousandsSeparators(eurosText, thousandsSeparator);
    case Shortcut::CopySentence:
        return sentenceCopyText(currency, francsText, eurosText);
    default:
        return std::nullopt;
    }
}
