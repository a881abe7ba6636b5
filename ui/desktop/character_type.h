#pragma once

// Where the environment leaves the character type in another set than UTF-8 (the plain C or POSIX
// locale, fr_FR@euro, a locale the system does not have), names C.UTF-8 for it instead, before the
// toolkit starts. The toolkit needs UTF-8 there: Qt 6.8 switches to it itself, or says it could
// not, in a four-line warning on standard error at every start, --convert included, where 6.4 said
// nothing (checked on 6.4.2 and 6.8.2). The terminal's own set is read before this, for what the
// program writes there. Every other category (the numbers' separators
// among them) reads as before, LC_ALL included: when LC_ALL names the plain locale, each other
// category is given its value instead.
void preferUtf8CharacterType();
