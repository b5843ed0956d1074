#pragma once

// The user's own categories under the routing scope the holder was built for. Changes are applied
// to the local list once the node agent accepted them, without a new fetch, and only while the
// scope is still the one the change started in.
//
//   co_await scope.read(classifierListProvider).addCategory(model, labels, texts, false);

#include "features/classifier_manager/data/classifier_grpc_service.h"
#include "features/classifier_manager/state/scope_guard.h"

#include "core/state/async_value.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class ClassifierListNotifier final : public Notifier<AsyncValue<QList<CategoryEntry>>> {
    Q_OBJECT
public:
    // Loads at once for `scope`; without a scope the list is empty and nothing is asked.
    ClassifierListNotifier(const ClassifierGrpcService& service, std::optional<CapabilityRoutingScope> scope,
        ClassifierScopeGuard guard);

    QCoro::Task<void> addCategory(EmbeddingModelRef embeddingModel, QList<LabelNode> labels, QStringList sampleTexts,
        bool shared);
    QCoro::Task<void> updateCategory(EmbeddingModelRef embeddingModel, int index, QList<LabelNode> labels,
        QStringList sampleTexts, bool shared);
    // Drops only the local entries of `embeddingModel` that share a label code with `labelCodes`.
    QCoro::Task<void> removeCategory(EmbeddingModelRef embeddingModel, QStringList labelCodes);

private:
    static QCoro::Task<void> build(QPointer<ClassifierListNotifier> self, CapabilityRoutingScope scope);
    CapabilityRoutingScope currentScopeOrThrow() const;
    void checkScope(const CapabilityRoutingScope& scope) const;
    void publish();

    const ClassifierGrpcService& service_;
    ClassifierScopeGuard guard_;
    QList<CategoryEntry> entries_;
};

} // namespace tolvane
