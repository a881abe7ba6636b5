#pragma once

class HelpWindow;
class MainWindow;

// Runs the program's start-up sequence and event loop; returns the exit status.
int runTarvelle(int argc, char* argv[]);

// Makes `helpWindow` the help window of `mainWindow`: modal to `mainWindow` only, so that the
// notification-area icon still answers while help is open, and shown by `mainWindow`'s help
// request.
void connectHelpWindow(MainWindow& mainWindow, HelpWindow& helpWindow);
