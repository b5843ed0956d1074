// The node agent's management commands and an idle agent, without the gRPC side; the supervisor
// tests install this as the node agent.

#include "testing/fake_node_agent_management/management_commands.h"

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    if (tolvane::testing::isFakeManagementCommand(arguments)) {
        return tolvane::testing::runFakeManagementCommand(arguments);
    }
    return tolvane::testing::runFakeIdleAgent();
}
