/*
 * Assembles install event sequences into stream scripts and plays timed ones. The script builders
 * share small event helpers, so their steps look alike and differ in where the stream stops.
 * playPaced bypasses scripts and writes a given list straight to the stream.
 */
#include "testing/fake_environment/fake_software_environment_service.h"

#include <thread>

namespace tolvane::test {

namespace {

// Steps count from 1; the scripts pass index 0 for events about the whole run.
env::SoftwareInstallEvent event(env::SoftwareInstallEventType type, int index, int total, const char* message)
{
    env::SoftwareInstallEvent e;
    e.set_type(type);
    e.set_step_index(index);
    e.set_total_steps(total);
    e.set_message(message);
    return e;
}

env::SoftwareInstallEvent stepStarted(int index, int total)
{
    env::SoftwareInstallEvent e = event(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_STARTED, index, total, "");
    *e.mutable_step() = InstallScripts::installedStep();
    return e;
}

env::SoftwareInstallEvent stepSucceeded(int index, int total)
{
    env::SoftwareInstallEvent e = event(env::SOFTWARE_INSTALL_EVENT_TYPE_STEP_SUCCEEDED, index, total, "");
    e.mutable_result()->set_success(true);
    e.mutable_result()->set_message("nodejs 已安装");
    e.mutable_result()->set_stdout("Setting up nodejs (18.19.0) ...");
    return e;
}

} // namespace

env::SoftwareInstallStep InstallScripts::installedStep()
{
    env::SoftwareInstallStep step;
    step.set_title("安装 Node.js");
    step.set_kind(env::SOFTWARE_INSTALL_STEP_KIND_SYSTEM_PACKAGE);
    step.set_command("apt-get");
    step.add_args("install");
    step.add_args("-y");
    step.add_args("nodejs");
    return step;
}

// completed(true, 2) yields six events: started, two pairs of step started and succeeded,
// completed. `success` affects only the last event, so the steps succeed even when the run reports
// failure.
InstallScript InstallScripts::completed(bool success, int steps)
{
    InstallScript script;
    script.message(event(env::SOFTWARE_INSTALL_EVENT_TYPE_STARTED, 0, steps, "开始安装"));
    for (int i = 1; i <= steps; ++i) {
        script.message(stepStarted(i, steps)).message(stepSucceeded(i, steps));
    }
    env::SoftwareInstallEvent done = event(env::SOFTWARE_INSTALL_EVENT_TYPE_COMPLETED, 0, steps, success ? "安装完成" : "");
    done.set_success(success);
    return script.message(done);
}

InstallScript InstallScripts::eventsAfterCompletion(grpc::Status status)
{
    InstallScript script = completed(true);
    // Messages can still be added because completed leaves the script without an explicit end.
    return script.message(stepStarted(1, 1)).end(std::move(status));
}

InstallScript InstallScripts::failMidway(grpc::Status status)
{
    InstallScript script;
    // Announces two steps but starts only the first, so the failure arrives with step 1 open and
    // step 2 unseen.
    script.message(event(env::SOFTWARE_INSTALL_EVENT_TYPE_STARTED, 0, 2, "开始安装")).message(stepStarted(1, 2));
    return script.end(std::move(status));
}

InstallScript InstallScripts::endWithoutCompletion()
{
    InstallScript script;
    return script.message(event(env::SOFTWARE_INSTALL_EVENT_TYPE_STARTED, 0, 1, "开始安装"));
}

grpc::Status FakeSoftwareEnvironmentService::playPaced(grpc::ServerContext* context,
    grpc::ServerWriter<env::SoftwareInstallEvent>* writer, const std::vector<env::SoftwareInstallEvent>& events,
    std::chrono::milliseconds step)
{
    for (const auto& event : events) {
        // Write returns false once the stream is broken. A cancellation during the sleep is
        // noticed on the next turn, up to one `step` later.
        if (context->IsCancelled() || !writer->Write(event))
            return grpc::Status::CANCELLED;
        std::this_thread::sleep_for(step);
    }
    return grpc::Status::OK;
}

} // namespace tolvane::test
