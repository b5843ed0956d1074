#pragma once

// A guest facade that keeps what it is told, for the demo node agent: two sample guests, a
// catalogue of every kind, and guests and grants changed as asked, revisions counted up.
//
//   StatefulGuestService guests(QStringLiteral("demo-profile"), 1);
//   server.addService(&guests);
//
// Requests for another generation are refused with PROFILE_GENERATION_MISMATCH, changes based on
// an older guest or grant revision with REVISION_CONFLICT.

#include "brivanta/facade/identity/guest/guest.grpc.pb.h"

#include <QString>

#include <mutex>
#include <vector>

namespace tolvane::test {

class StatefulGuestService final : public brivanta::facade::identity::guest::ProfileGuestService::Service {
public:
    StatefulGuestService(QString profileId, quint64 generation);

    grpc::Status ListGuests(grpc::ServerContext*, const brivanta::facade::identity::guest::ListGuestsRequest* request,
        brivanta::facade::identity::guest::ListGuestsResponse* response) override;
    grpc::Status GetGuestCapabilityCatalog(grpc::ServerContext*,
        const brivanta::facade::identity::guest::GetGuestCapabilityCatalogRequest* request,
        brivanta::facade::identity::guest::GetGuestCapabilityCatalogResponse* response) override;
    grpc::Status CreateGuest(grpc::ServerContext*, const brivanta::facade::identity::guest::CreateGuestRequest* request,
        brivanta::facade::identity::guest::GuestMutationResponse* response) override;
    grpc::Status UpdateGuest(grpc::ServerContext*, const brivanta::facade::identity::guest::UpdateGuestRequest* request,
        brivanta::facade::identity::guest::GuestMutationResponse* response) override;
    grpc::Status RevokeGuest(grpc::ServerContext*, const brivanta::facade::identity::guest::RevokeGuestRequest* request,
        brivanta::facade::identity::guest::GuestMutationResponse* response) override;
    grpc::Status PutGuestGrant(grpc::ServerContext*, const brivanta::facade::identity::guest::PutGuestGrantRequest* request,
        brivanta::facade::identity::guest::GuestMutationResponse* response) override;
    grpc::Status RevokeGuestGrant(grpc::ServerContext*,
        const brivanta::facade::identity::guest::RevokeGuestGrantRequest* request,
        brivanta::facade::identity::guest::GuestMutationResponse* response) override;

private:
    using Guest = brivanta::facade::identity::guest::ProfileGuest;
    using Reply = brivanta::facade::identity::guest::GuestMutationResponse;

    void authorize(google::protobuf::Message& message) const;
    Guest* find(const std::string& guestId);
    // False (and the refusal in `reply`) for another generation, an unknown guest or a stale revision.
    bool admit(quint64 generation, const std::string& guestId, quint64 revision, Reply* reply, Guest** guest);
    void accept(Guest& guest, Reply* reply) const;

    std::mutex mutex_;
    std::string profileId_;
    quint64 generation_;
    std::vector<Guest> guests_;
    int nextGuest_ = 1;
};

} // namespace tolvane::test
