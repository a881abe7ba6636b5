#pragma once

// Runs the program's start-up sequence and event loop; returns the exit status.
int runTarvelle(int argc, char* argv[]);
