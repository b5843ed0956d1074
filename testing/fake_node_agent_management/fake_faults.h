#pragma once

// Fault modes of the fake's management commands. A test writes the mode word into the command's
// fault file (FakeAgentHome::faultFile("service-status") and so on); a mode followed by " once"
// is used by one command and then removed.
//
//   fail               exit 3 with a message on standard error, nothing done
//   fail-after-effect  do the work, then exit 3 as above
//   hang               write the hanging marker and never answer
//   invalid-utf8       answer with bytes that are not UTF-8
//   grandchild         answer, but leave a grandchild holding standard output open
//   oversized          answer with 2 MB of text
//   wrong-pid          "process status" repeats another pid
//   wrong-instance     "process status" repeats another instance
//   not-object         answer a JSON array
//   bad-fields         "service status" with a text where a boolean belongs
//   ignore             answer success, do nothing

#include "testing/fake_node_agent_management/fake_agent_home.h"

#include <QByteArray>
#include <QString>

namespace tolvane::testing {

enum class FakeFault {
    None,
    Fail,
    FailAfterEffect,
    Hang,
    InvalidUtf8,
    Grandchild,
    Oversized,
    WrongPid,
    WrongInstance,
    NotObject,
    BadFields,
    Ignore,
};

FakeFault takeFakeFault(const FakeAgentHome& home, const QString& command);

// Fails the command: the message on standard error, exit code 3.
int failFakeCommand(const QString& command);
[[noreturn]] void hangFakeCommand(const FakeAgentHome& home);

// Writes the answer of a successful command as the fault shapes it; returns the exit code.
int answerFakeCommand(const FakeAgentHome& home, FakeFault fault, const QByteArray& answer);

}  // namespace tolvane::testing
