#pragma once

// The import limits, asked for on first read and then kept for the life of the app (loading,
// value or error); the import dialog shows them.
//
//   const auto& limits = ref.read(knowledgeImportLimitsProvider).state();

#include "features/knowledge/domain/knowledge_import_limits.h"

#include "core/state/async_value_notifier.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

using KnowledgeImportLimitsLoader = std::function<QCoro::Task<KnowledgeImportLimits>()>;

class KnowledgeImportLimitsNotifier : public AsyncValueNotifier<KnowledgeImportLimits> {
public:
    explicit KnowledgeImportLimitsNotifier(KnowledgeImportLimitsLoader loader) : loader_(std::move(loader)) {}

    void build() { load(loader_()); }

private:
    KnowledgeImportLimitsLoader loader_;
};

} // namespace tolvane
