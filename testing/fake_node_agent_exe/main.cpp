// fake-node-agent: without arguments it serves as the node agent (see serve.h); "connection
// credentials" prints the credentials the serving agent handed out; "service ...", "process ..."
// and "-version" are the management commands of the fake.

#include "testing/fake_node_agent_exe/local_credentials_file.h"
#include "testing/fake_node_agent_exe/serve.h"
#include "testing/fake_node_agent_management/management_commands.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const QString home = qEnvironmentVariable("BRIVANTA_HOME").trimmed();
    if (arguments.isEmpty()) {
        return tolvane::test::serveFakeNodeAgent(home);
    }
    if (arguments == QStringList{QStringLiteral("connection"), QStringLiteral("credentials")}) {
        return tolvane::test::printCredentials(home);
    }
    if (tolvane::testing::isFakeManagementCommand(arguments)) {
        return tolvane::testing::runFakeManagementCommand(arguments);
    }
    return 64;
}
