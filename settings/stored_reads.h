#pragma once
#include "settings/profile_document.h"

#include <QString>
#include <QStringView>

#include <optional>

// How the window storage reads section values: without quotes around them, at most 1023
// characters, then trimmed.
std::optional<QString> readStoredValue(const ProfileDocument& document, QStringView section,
                                       QStringView key);

// A position key: the one with the present screen's suffix first, the plain one when that is
// missing or empty; an empty text when neither holds anything.
QString readPositionText(const ProfileDocument& document, QStringView section, const QString& key,
                         const QString& suffix);
