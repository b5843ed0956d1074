#pragma once

// An identity facade that keeps what it is told, for the demo node agent and for tests that want
// two devices on one profile: a persona with its watch, a self profile and the active space of
// one profile, revisions counted from 1.
//
//   StatefulIdentityService identity(QStringLiteral("demo-profile"), 1);
//   server.addService(&identity);
//
// Requests for another generation are refused with PROFILE_GENERATION_MISMATCH, edits based on an
// older revision with REVISION_CONFLICT. Watches send every newer persona until cancelled.

#include "brivanta/facade/identity/identity.grpc.pb.h"

#include <QString>

#include <condition_variable>
#include <mutex>

namespace tolvane::test {

class StatefulIdentityService final : public brivanta::facade::identity::ProfileIdentityService::Service {
public:
    StatefulIdentityService(QString profileId, quint64 generation);

    grpc::Status GetActiveSpace(grpc::ServerContext*, const brivanta::facade::identity::GetActiveSpaceRequest* request,
        brivanta::facade::identity::ActiveSpaceResponse* response) override;
    grpc::Status SetActiveSpace(grpc::ServerContext*, const brivanta::facade::identity::SetActiveSpaceRequest* request,
        brivanta::facade::identity::ActiveSpaceResponse* response) override;
    grpc::Status GetPersona(grpc::ServerContext*, const brivanta::facade::identity::GetPersonaRequest* request,
        brivanta::facade::identity::PersonaResponse* response) override;
    grpc::Status UpdatePersona(grpc::ServerContext*, const brivanta::facade::identity::UpdatePersonaRequest* request,
        brivanta::facade::identity::PersonaResponse* response) override;
    grpc::Status WatchPersona(grpc::ServerContext* context,
        const brivanta::facade::identity::WatchPersonaRequest* request,
        grpc::ServerWriter<brivanta::facade::identity::PersonaWatchEvent>* writer) override;
    grpc::Status GetUserSelfProfile(grpc::ServerContext*,
        const brivanta::facade::identity::GetUserSelfProfileRequest* request,
        brivanta::facade::identity::UserSelfProfileResponse* response) override;
    grpc::Status UpdateUserSelfProfile(grpc::ServerContext*,
        const brivanta::facade::identity::UpdateUserSelfProfileRequest* request,
        brivanta::facade::identity::UserSelfProfileResponse* response) override;

private:
    void stamp(google::protobuf::Timestamp* time) const;

    const quint64 generation_;
    std::mutex mutex_;
    std::condition_variable personaChanged_;
    brivanta::facade::identity::ProfileScopedPersona persona_;
    brivanta::facade::identity::UserSelfProfile self_;
    brivanta::facade::identity::ActiveSpaceAuthority space_;
};

} // namespace tolvane::test
