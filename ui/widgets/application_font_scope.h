#pragma once
#include <QFont>
#include <QGuiApplication>

// While it lives, the application's font is `font`: for a control that uses the application's font
// while it is being built, before it takes its own. Loading a face nothing shows costs about a
// twentieth of the program's start.
class ApplicationFontScope {
public:
    // The toolkit's own setter, not the widgets': that one would also drop the desktop's fonts for
    // menus and boxes, and tell every widget of each change.
    explicit ApplicationFontScope(const QFont& font) : saved_(QGuiApplication::font())
    {
        QGuiApplication::setFont(font);
    }
    ~ApplicationFontScope() { QGuiApplication::setFont(saved_); }
    ApplicationFontScope(const ApplicationFontScope&) = delete;
    ApplicationFontScope& operator=(const ApplicationFontScope&) = delete;

private:
    QFont saved_;
};
