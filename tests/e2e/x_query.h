#pragma once

#include <string>

namespace e2e {

// Direct questions to an X server that no command-line tool answers.
// The window owning the named selection (0 when none or the server cannot be reached).
unsigned long selectionOwner(const std::string& display, const std::string& selection);
// Whether the root window carries the named property.
bool rootHasProperty(const std::string& display, const std::string& property);

}  // namespace e2e
