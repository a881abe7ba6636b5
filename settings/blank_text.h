#pragma once
#include <QChar>

// A blank of the settings file: any character with a code up to 32.
inline bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}
inline bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

// The text without the blanks at either end; a QStringView or a QByteArrayView.
template <typename View>
View trimmed(View text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}
