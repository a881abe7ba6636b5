#pragma once

// While it lives, the toolkit's failure to open any display (it would abort the process) becomes
// one line on stderr that names the cause, and exit status 1; the messages the toolkit prints on
// the way are held back, and passed on as usual if the display opens after all.
//
// It also chooses the platform: X11 first, since window positions and stay-on-top need it (XWayland
// gives it on Wayland sessions), then Qt's own Wayland platform when no X server answers. A
// platform the user chose (QT_QPA_PLATFORM, or -platform on the command line) is left as chosen.
class GraphicalSessionGuard {
public:
    GraphicalSessionGuard(int argc, char* argv[]);
    ~GraphicalSessionGuard() { end(); }
    GraphicalSessionGuard(const GraphicalSessionGuard&) = delete;
    GraphicalSessionGuard& operator=(const GraphicalSessionGuard&) = delete;

    // The display is open: messages take their usual way again, the held ones first.
    void end();

private:
    bool ended_ = false;
};
