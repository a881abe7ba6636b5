#pragma once
#include <QImage>
#include <QPalette>
#include <QStringList>

#include <array>
#include <utility>

// A palette whose every role has a colour of its own, and pictures read back as the roles of their
// pixels: a drawing of ours compared so shows the role each pixel takes, whatever shades the
// toolkit's default palette has in a given version.

// The letter each role is written with.
inline constexpr std::array<std::pair<QPalette::ColorRole, char>, 12> roleLetters{{
    {QPalette::Window, '.'},
    {QPalette::WindowText, 'T'},
    {QPalette::Button, 'B'},
    {QPalette::ButtonText, 'x'},
    {QPalette::Light, 'L'},
    {QPalette::Midlight, 'l'},
    {QPalette::Mid, 'm'},
    {QPalette::Dark, 'D'},
    {QPalette::Shadow, 'S'},
    {QPalette::Base, 'b'},
    {QPalette::Text, 't'},
    {QPalette::Highlight, 'H'},
}};

// Twelve hues around the circle, no two alike.
inline QRgb distinctColour(std::size_t index)
{
    return QColor::fromHsv(int(index * 360 / roleLetters.size()), 255 - int(index % 3) * 60,
                           255 - int(index % 2) * 90)
        .rgb();
}

inline QPalette distinctPalette()
{
    QPalette palette;
    for (std::size_t i = 0; i < roleLetters.size(); ++i)
        palette.setColor(roleLetters[i].first, QColor::fromRgb(distinctColour(i)));
    return palette;
}

// Each pixel of the area as the letter of the distinct palette's role it shows, '?' for none.
inline QStringList rolesOf(const QImage& image, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    QStringList rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QString row;
        for (int x = area.left(); x <= area.right(); ++x) {
            char letter = '?';
            for (std::size_t i = 0; i < roleLetters.size(); ++i)
                if (image.pixel(x, y) == distinctColour(i))
                    letter = roleLetters[i].second;
            row += QLatin1Char(letter);
        }
        rows << row;
    }
    return rows;
}
