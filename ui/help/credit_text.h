#pragma once
#include <QString>

// The credit shown on the third line of the help text.
QString creditText();
