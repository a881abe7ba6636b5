#pragma once

// Registers the accessible interface of the main window, beside those of the widgets it holds.
void installMainWindowAccessible();
