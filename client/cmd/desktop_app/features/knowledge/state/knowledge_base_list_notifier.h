#pragma once

// The node agent's knowledge bases as the screens list them. Create, update and delete go through
// here and patch the held list, so the screens update without a reload.
//
//   KnowledgeBaseListNotifier& bases = ref.read(knowledgeBaseListProvider);   // starts loading
//   KnowledgeBase created = co_await bases.createKnowledgeBase(request);      // listed first
//   co_await bases.refresh();                                                 // loading, then the fresh list
//
// A patch applies to the list held when its call completes; while no list is held (first load
// or refresh running, failed load) the call still goes out and the next load shows its effect.
// Of overlapping loads only the newest publishes.

#include "features/knowledge/domain/knowledge_base.h"

#include "features/knowledge/data/admin/knowledge_base_grpc_service.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <vector>

namespace tolvane {

using KnowledgeBaseList = std::vector<KnowledgeBase>;
using KnowledgeBaseListState = AsyncValue<KnowledgeBaseList>;

class KnowledgeBaseListNotifier : public Notifier<KnowledgeBaseListState> {
public:
    explicit KnowledgeBaseListNotifier(const KnowledgeBaseGrpcService& service);

    // The first load; its failure becomes the error state.
    void build();
    // Drops the held list while loading; a failure becomes the error state.
    QCoro::Task<void> refresh();

    // The service's failure reaches the caller and leaves the list as it was.
    QCoro::Task<KnowledgeBase> createKnowledgeBase(kb::CreateKnowledgeBaseRequest request);
    // Replaces the entries with the request's id; a knowledge base the list lacks is not added.
    QCoro::Task<KnowledgeBase> updateKnowledgeBase(kb::UpdateKnowledgeBaseRequest request);
    // The entry goes only once the node agent confirms the removal.
    QCoro::Task<void> deleteKnowledgeBase(QString id);

    // True while the held list is the first pages of a longer one (the service's page bound).
    bool listCutShort() const { return listCutShort_; }

private:
    QCoro::Task<void> load(KnowledgeBaseListState loadingState);
    QCoro::Task<KnowledgeBaseListing> fetch();

    const KnowledgeBaseGrpcService& service_;
    std::uint64_t loadGeneration_ = 0;
    bool listCutShort_ = false;
};

} // namespace tolvane
