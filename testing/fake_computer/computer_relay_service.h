#pragma once

// The node agent's computer-control service as a relay: it lists one target and serves each
// opened session from a computer driver program (built with the simulated desktop) over the pipes
// of the driver tests' harness. Enough of the node agent's rules to drive a session end to end:
// the control token of the listing must come back, only the user's owner may act, and Disable
// names the enable request it ends.
//
//   ComputerRelayService relay(binDir + "/computer-test-driver");
//   server.addService(&relay);
//   ... EXPECT_EQ(relay.executedActions().back().kind(), cu::ACTION_KIND_CLICK);

#include "brivanta/facade/computer/control.grpc.pb.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace computer::testing {
class DriverProcess;
}

namespace tolvane::test {

namespace cu = brivanta::facade::computer;

class ComputerRelayService final : public cu::ComputerControlService::Service {
public:
    static constexpr const char* kTargetId = "application:net.example.notes";

    // The simulated desktop is shared: the target and its sessions say so.
    explicit ComputerRelayService(std::string driverProgram);
    ~ComputerRelayService() override;

    grpc::Status ListTargets(grpc::ServerContext*, const cu::ThreadRequest*, cu::TargetsResponse*) override;
    grpc::Status EnableAndOpen(grpc::ServerContext*, const cu::EnableRequest*, cu::SessionResponse*) override;
    grpc::Status Disable(grpc::ServerContext*, const cu::ThreadRequest*, cu::DisabledResponse*) override;
    grpc::Status GetSession(grpc::ServerContext*, const cu::SessionRequest*, cu::SessionResponse*) override;
    grpc::Status SetOwner(grpc::ServerContext*, const cu::OwnerRequest*, cu::SessionResponse*) override;
    grpc::Status Observe(grpc::ServerContext*, const cu::ObserveRequest*, cu::ObservationResponse*) override;
    grpc::Status ExecuteUser(grpc::ServerContext*, const cu::UserActionRequest*, cu::ActionResponse*) override;

    // Every action the driver was asked to run, and the receipts it gave.
    std::vector<cu::Action> executedActions() const;
    std::vector<cu::Receipt> receipts() const;
    bool driverRunning() const;
    int disables() const;

private:
    // Whether the request names the open session with the listing's token; holds mutex_.
    bool bound(const cu::SessionRequest& request) const;
    void closeDriver();

    const std::string program_;
    mutable std::mutex mutex_;
    std::string controlToken_;
    std::string enableRequestId_;
    cu::Session session_;
    std::unique_ptr<::computer::testing::DriverProcess> driver_;
    std::uint64_t nextFrame_ = 1;
    std::vector<cu::Action> actions_;
    std::vector<cu::Receipt> receipts_;
    int disables_ = 0;
};

} // namespace tolvane::test
