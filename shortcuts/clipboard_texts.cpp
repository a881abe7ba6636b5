#include "shortcuts/clipboard_texts.h"

QString oteSeparateur(QStringView text, QChar thousandsSeparator)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (thousandsSeparator.isNull() || c != thousandsSeparator)
            result.append(c);
    }
    return result;
}

namespace {

std::optional<QString> sentenceCopyText(int radioGroup1Index, const QString& label2Caption,
                                        const QString& label1Caption)
{
    if (radioGroup1Index == 0)
        return label2Caption + QStringLiteral(" Franc(s) = ") + label1Caption + QStringLiteral(" Euro(s)");
    if (radioGroup1Index == 1)
        return label1Caption + QStringLiteral(" Euro(s) = ") + label2Caption + QStringLiteral(" Franc(s)");
    return std::nullopt;
}

}  // namespace

std::optional<QString> copyText(Shortcut kind, int radioGroup1Index, const QString& label2Caption,
                                const QString& label1Caption, QChar thousandsSeparator)
{
    switch (kind) {
    case Shortcut::copyFrancs: return oteSeparateur(label2Caption, thousandsSeparator);
    case Shortcut::copyEuros: return oteSeparateur(label1Caption, thousandsSeparator);
    case Shortcut::copySentence: return sentenceCopyText(radioGroup1Index, label2Caption, label1Caption);
    default: return std::nullopt;
    }
}
