#include "sim/commands.h"
#include "sim/online/soak.h"

#include <QCoreApplication>

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    const Crovask::Sim::Environment environment{
        .Assets = CROVASK_ASSET_DIR, .Out = std::cout, .Err = std::cerr, .ShowsProgress = isatty(STDERR_FILENO) != 0};
    std::vector<std::string> words{argv + 1, argv + argc};
    if (Crovask::Sim::Online::IsOnlineCommand(words))
    {
        // The online games speak to the relay through Qt's sockets and start their machines as processes.
        QCoreApplication application(argc, argv);
        return static_cast<int>(Crovask::Sim::Online::RunOnlineCommand(std::move(words), environment));
    }
    return static_cast<int>(Crovask::Sim::RunCommandLine(std::move(words), environment));
}
