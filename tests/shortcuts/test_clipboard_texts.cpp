/*
 * Tests how the displayed amounts become text to copy. The first test covers the removal of one
 * given separator on its own; the others go through copyText, where a single amount loses its
 * grouping while the sentence keeps it. The chosen currency decides which amount opens the
 * sentence, so without a choice the single amounts still copy but the sentence does not. The
 * result is optional: no text at all is a different outcome from an empty text.
 */
#include "shortcuts/clipboard_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(WithoutThousandsSeparators, RemovesEveryThousandsSeparatorAndKeepsTheRest)
{
    struct Case {
        QString text;
        // The one character to remove. A null QChar means that there is none, and the text must
        // come back unchanged.
        QChar separator;
        QString expected;
    };
    // With a plain space as separator, the first text loses both its spaces and keeps its decimal
    // comma. The plain space and U+202F are different characters, so asking for one must not
    // remove the other.
    const Case cases[] = {
        {QStringLiteral("1 234 567,89"), u' ', QStringLiteral("1234567,89")},
        {QStringLiteral("1\u202F234\u202F567,89"), u'\u202F', QStringLiteral("1234567,89")},
        {QStringLiteral("1,234.56"), u',', QStringLiteral("1234.56")},
        {QStringLiteral("1.234.567,00"), u'.', QStringLiteral("1234567,00")},
        {QStringLiteral("-1 000,00"), u' ', QStringLiteral("-1000,00")},
        {QStringLiteral("1 234,56"), u'\u202F', QStringLiteral("1 234,56")},  // other spaces stay
        {QStringLiteral("1E18"), u' ', QStringLiteral("1E18")},
        {QStringLiteral("1 234,56"), QChar(),
         QStringLiteral("1 234,56")},  // no grouping: nothing removed
        {QString(), u' ', QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withoutThousandsSeparators(c.text, c.separator), c.expected)
            << c.text.toStdString();
}

TEST(CopyText, EuroModeWithSpaceSeparator)
{
    const QString francsAmount = QStringLiteral("8 098,18");
    const QString eurosAmount = QStringLiteral("1 234,56");
    // Euros are the chosen currency, so their amount opens the sentence although the francs amount
    // is the earlier argument.
    EXPECT_EQ(copyText(Shortcut::CopySentence, Currency::Euros, francsAmount, eurosAmount, u' '),
              QStringLiteral("1 234,56 Euro(s) = 8 098,18 Franc(s)"));
    EXPECT_EQ(copyText(Shortcut::CopyEuros, Currency::Euros, francsAmount, eurosAmount, u' '),
              QStringLiteral("1234,56"));
    EXPECT_EQ(copyText(Shortcut::CopyFrancs, Currency::Euros, francsAmount, eurosAmount, u' '),
              QStringLiteral("8098,18"));
}

TEST(CopyText, FrancModeSentenceStartsWithFrancs)
{
    EXPECT_EQ(copyText(Shortcut::CopySentence, Currency::Francs, QStringLiteral("1 000,00"),
                       QStringLiteral("152,45"), u' '),
              QStringLiteral("1 000,00 Franc(s) = 152,45 Euro(s)"));
}

TEST(CopyText, SentenceKeepsNarrowSpaceSeparators)
{
    const QString francsAmount = QStringLiteral("6\u202F559,57");
    const QString eurosAmount = QStringLiteral("1\u202F000,00");
    EXPECT_EQ(
        copyText(Shortcut::CopySentence, Currency::Euros, francsAmount, eurosAmount, u'\u202F'),
        QStringLiteral("1\u202F000,00 Euro(s) = 6\u202F559,57 Franc(s)"));
    // The separator passed must be the very character used in the amounts, here U+202F; a plain
    // space would leave the grouping in place.
    EXPECT_EQ(copyText(Shortcut::CopyFrancs, Currency::Euros, francsAmount, eurosAmount, u'\u202F'),
              QStringLiteral("6559,57"));
}

TEST(CopyText, CommaGroupingWithPointDecimals)
{
    const QString francsAmount = QStringLiteral("8,098.18");
    const QString eurosAmount = QStringLiteral("1,234.56");
    // The comma groups digits here and the point marks the decimals, so 1,234.56 has to become
    // 1234.56.
    EXPECT_EQ(copyText(Shortcut::CopyEuros, Currency::Francs, francsAmount, eurosAmount, u','),
              QStringLiteral("1234.56"));
    EXPECT_EQ(copyText(Shortcut::CopyFrancs, Currency::Francs, francsAmount, eurosAmount, u','),
              QStringLiteral("8098.18"));
    EXPECT_EQ(copyText(Shortcut::CopySentence, Currency::Francs, francsAmount, eurosAmount, u','),
              QStringLiteral("8,098.18 Franc(s) = 1,234.56 Euro(s)"));
}

TEST(CopyText, AmountsCopyWhateverTheCurrencyChoice)
{
    EXPECT_EQ(copyText(Shortcut::CopyFrancs, currencyAt(-1), QStringLiteral("1 000,00"),
                       QStringLiteral("152,45"), u' '),
              QStringLiteral("1000,00"));
    EXPECT_EQ(copyText(Shortcut::CopyEuros, currencyAt(-1), QStringLiteral("1 000,00"),
                       QStringLiteral("1 152,45"), u' '),
              QStringLiteral("1152,45"));
}

TEST(CopyText, NothingWithoutACurrencyOrForANonCopyAction)
{
    const QString francsAmount = QStringLiteral("1 000,00");
    const QString eurosAmount = QStringLiteral("152,45");
    EXPECT_FALSE(copyText(Shortcut::CopySentence, currencyAt(-1), francsAmount, eurosAmount, u' ')
                     .has_value());
    // Both ends are tried, -1 and 2: neither index gives a currency to start the sentence with, so
    // there is no text.
    EXPECT_FALSE(copyText(Shortcut::CopySentence, currencyAt(2), francsAmount, eurosAmount, u' ')
                     .has_value());
    for (Shortcut kind :
         {Shortcut::None, Shortcut::Help, Shortcut::StepUnits, Shortcut::StepHundredths})
        EXPECT_FALSE(copyText(kind, Currency::Francs, francsAmount, eurosAmount, u' ').has_value());
}

TEST(CopyText, EmptyCaptionsGiveTheBareLiterals)
{
    EXPECT_EQ(copyText(Shortcut::CopySentence, Currency::Francs, QString(), QString(), u' '),
              QStringLiteral(" Franc(s) =  Euro(s)"));
    // An empty optional never equals a value, so this asks for a text that is present but empty.
    EXPECT_EQ(copyText(Shortcut::CopyFrancs, Currency::Francs, QString(), QString(), u' '),
              QString());
}

}  // namespace
