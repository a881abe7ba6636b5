#pragma once

// While it lives, the toolkit's failure to open any display (it would abort the process) becomes
// one line on stderr and exit status 1; the messages the toolkit prints on the way are held back,
// and passed on as usual if the display opens after all.
class GraphicalSessionGuard {
public:
    GraphicalSessionGuard();
    ~GraphicalSessionGuard() { end(); }
    GraphicalSessionGuard(const GraphicalSessionGuard&) = delete;
    GraphicalSessionGuard& operator=(const GraphicalSessionGuard&) = delete;

    // The display is open: messages take their usual way again, the held ones first.
    void end();

private:
    bool ended_ = false;
};
