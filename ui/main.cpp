#include "startup.h"

int main(int argc, char* argv[])
{
    return runTarvelle(argc, argv);
}
