/*
 * Passes the command-line arguments, minus the program name, to runUpdater and exits with its
 * result.
 */
#include "commands.h"

int main(int argc, char** argv)
{
    return updater::runUpdater(std::vector<std::string>(argv + 1, argv + argc));
}
