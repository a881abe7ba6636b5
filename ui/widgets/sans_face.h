#pragma once
#include <QFont>

// The sans face the window layouts were measured in, Liberation Sans (or Arimo, its twin), at a
// size in pixels; `base`'s family is the fallback.
inline QFont measuredSansFace(const QFont& base, int pixelSize)
{
    QFont font = base;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), base.family()});
    font.setPixelSize(pixelSize);
    return font;
}
