/*
 * Drops the program name, passes the other arguments to Program::main and returns its result as
 * the exit status.
 */
#include <string>
#include <vector>

#include "app/cli/Program.h"

int main(int argc, char** argv)
{
    return app::Program::main(std::vector<std::string>(argv + 1, argv + argc));
}
