#pragma once

// The fake node agent as a child process of a test, serving under a home folder of the test:
//
//   QTemporaryDir home;
//   FakeNodeAgentProcess agent(home.path());
//   agent.setEnvironment("FAKE_NODE_AGENT_PROOF", "wrong-proof");   // before start
//   ASSERT_TRUE(agent.start());          // waits until its port file names its port
//   agent.kill();                        // SIGKILL: the runtime files stay behind, as after a crash
//
// The executable is found through TOLVANE_TEST_BIN_DIR. On Linux the agent ends when the test's
// process does, a crash included.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

namespace tolvane::test {

class FakeNodeAgentProcess {
public:
    explicit FakeNodeAgentProcess(QString home);
    ~FakeNodeAgentProcess();

    static QString executablePath();

    void setEnvironment(const QString& name, const QString& value);
    // Starts the agent and waits (real time, bounded) until it has written its port file.
    bool start();
    void kill();
    // SIGTERM and wait for the exit.
    void stop();

    int port() const { return port_; }
    QString portFilePath() const;
    QString machineIdPath() const;

private:
    QString home_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
};

} // namespace tolvane::test
