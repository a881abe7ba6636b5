#pragma once
#include <QStyle>

// Whether the style is Fusion, whose look the program's own drawings match where Fusion itself
// would read a picture file or show no focus.
inline bool isFusion(const QStyle& style)
{
    return style.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}
