/*
 * Looks up a key in a parsed settings document and cleans its raw text for the window storage,
 * keeping a missing key apart from an empty value until readPositionText treats both alike.
 */
#include "settings/stored_reads.h"

#include "settings/stored_values.h"

std::optional<QString> readStoredValue(const ProfileDocument& document, QStringView section,
                                       QStringView key)
{
    const std::optional<QString> text = document.find(section, key);
    if (!text)
        return std::nullopt;
    // Trimming comes last, so blanks inside the quotes go too, but they count towards the limit.
    return trimStored(cutText(unquoted(*text).toString(), storedValueReadLimit));
}

QString readPositionText(const ProfileDocument& document, QStringView section, const QString& key,
                         const QString& suffix)
{
    const QString suffixed =
        readStoredValue(document, section, QString(key + suffix)).value_or(QString());
    return suffixed.isEmpty() ? readStoredValue(document, section, key).value_or(QString())
                              : suffixed;
}
