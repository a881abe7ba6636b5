/*
 * Starts the desktop program unless the command line settles it.
 */
#include "command_line/command_line.h"
#include "ui/desktop/character_type.h"
#include "ui/desktop/startup.h"

int main(int argc, char* argv[])
{
    preferUtf8CharacterType();
    // A status of 0 also ends here.
    if (const auto status = answerCommandLine(argc, argv))
        return *status;
    return runTarvelle(argc, argv);
}
