#include "sim/commands.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    const Crovask::Sim::Environment environment{
        .Assets = CROVASK_ASSET_DIR, .Out = std::cout, .Err = std::cerr, .ShowsProgress = isatty(STDERR_FILENO) != 0};
    return static_cast<int>(Crovask::Sim::RunCommandLine({argv + 1, argv + argc}, environment));
}
