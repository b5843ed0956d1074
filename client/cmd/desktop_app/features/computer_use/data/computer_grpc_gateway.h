#pragma once

// ComputerGateway over the node agent's ComputerControlService. One instance per controller: it
// keeps the control token of its last target listing and the request id of its last enable, which
// every later request (and Disable) carries.
//
//   ComputerGrpcGateway gateway(NodeAgentConnector::instance());
//   auto targets = co_await gateway.targets(threadId);

#include "features/computer_use/data/computer_gateway.h"

#include "core/services/base_grpc_service.h"

#include <optional>
#include <string>

namespace tolvane {

class ComputerGrpcGateway : public ComputerGateway, private BaseGrpcService {
public:
    static constexpr std::uint32_t kMaxActions = 200;
    static constexpr std::uint32_t kDurationSeconds = 1800;
    static constexpr std::uint32_t kMaxElements = 300;
    static constexpr std::uint32_t kMaxImageBytes = 8 * 1024 * 1024;
    static constexpr std::chrono::seconds kEnableTimeout{25};
    static constexpr std::chrono::seconds kDisableTimeout{10};
    static constexpr std::chrono::seconds kExecuteTimeout{20};

    explicit ComputerGrpcGateway(const ChannelProvider& channels) : BaseGrpcService(channels) {}

    QCoro::Task<std::vector<cu::Target>> targets(QString thread) override;
    QCoro::Task<cu::Session> enable(QString thread, QString targetId) override;
    QCoro::Task<void> disable(QString thread) override;
    QCoro::Task<cu::Session> info(QString thread, QString sessionId) override;
    QCoro::Task<cu::Observation> observe(QString thread, QString sessionId) override;
    QCoro::Task<cu::ActionResponse> execute(QString thread, QString sessionId, cu::Action action) override;
    QCoro::Task<cu::Session> owner(QString thread, QString sessionId, cu::Owner owner) override;

protected:
    QString serviceName() const override { return QStringLiteral("ComputerGrpcGateway"); }

private:
    cu::SessionRequest session(const QString& thread, const QString& sessionId) const;

    std::string controlToken_;
    std::optional<std::string> enableRequestId_;
};

} // namespace tolvane
