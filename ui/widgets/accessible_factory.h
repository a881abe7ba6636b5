#pragma once

// Registers the accessible interfaces of the program's own widgets. Interfaces are made only when
// assistive technology (or a test) asks for one; until then nothing of them exists.
void installAccessibleInterfaces();
