#pragma once

class HelpWindow;
class MainWindow;

// Runs the program's start-up sequence and event loop; returns the exit status.
int runTarvelle(int argc, char* argv[]);

// Makes `form2` the help window of `form1`: modal to `form1` only, so that the notification-area
// icon still answers while help is open, and shown by `form1`'s help request.
void connectHelpWindow(MainWindow& form1, HelpWindow& form2);
