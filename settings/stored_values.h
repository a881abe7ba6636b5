#pragma once
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// Text forms of the values kept in the settings file, and how a text read back is taken.

inline constexpr qsizetype storedValueReadLimit = 1023;  // what the window storage reads of a value
inline constexpr qsizetype readSettingLimit = 254;       // what readSetting returns of a value

using Position = std::array<std::int32_t, 4>;

// The first `limit` characters, one fewer when the cut would split a surrogate pair.
QString cutText(const QString& text, qsizetype limit);

// Removes the characters with codes up to 32 from both ends.
QString trimStored(QStringView text);

// A value as the file holds it, without one pair of matching double or single quotes around it: a
// hand edit often quotes values.
QStringView unquoted(QStringView text);

// A stored integer property: trimmed, then a signed 32-bit decimal or "$" hexadecimal; 0 when it
// does not parse.
std::int32_t readStoredInteger(QStringView text);

// A placement number: as a stored integer, a "0x" or "0X" also marking hexadecimal; nullopt when
// it does not parse, so the caller's default applies.
std::optional<std::int32_t> readPlacementInteger(QStringView text);

// "True" or "False" without regard to case (after trimming); nullopt for any other text.
std::optional<bool> readStoredBoolean(QStringView text);
QString writeStoredBoolean(bool value);

// Four numbers from words split at runs of blanks and commas; a missing or unparsable word takes
// its own default.
Position readPosition(QStringView text, const Position& defaults);
// "%d,%d,%d,%d".
QString writePosition(const Position& position);

// "(%dx%d)": what follows a position key's name for a screen of that size.
QString screenSuffix(int width, int height);
