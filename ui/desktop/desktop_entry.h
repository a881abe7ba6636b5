#pragma once
#include <QString>

// The name compositors know the program's windows by (the Wayland app id, the X11 desktop-file
// hint): the installed desktop entry's, so that its name and icon go with every window whatever
// the executable is called; without an installed entry that id is the only name a compositor
// has for the window, so it is the program's name as written.
QString desktopEntryName();
