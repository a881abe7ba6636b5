#pragma once
#include <QStringList>

// Index of the line that the help window replaces with the credit line when it first shows.
inline constexpr int creditLine = 2;

// The help window's text, one entry per line (116 lines), the credit line still empty.
QStringList helpTextLines();
