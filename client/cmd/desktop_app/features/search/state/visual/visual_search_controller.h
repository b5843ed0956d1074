#pragma once

// The request state of the visual channel: the query, the selected knowledge bases (at most 16,
// in selection order), and one search at a time whose answers are dropped once a newer request,
// a change of the visual scope or disposal overtook it.
//
//   VisualSearchController& visual = container.read(visualSearchProvider);
//   visual.select("kb-handbook", true);
//   visual.query(VisualTextQuery{"a red car"});
//   co_await visual.search();

#include "features/knowledge/data/visual/visual_service.h"

#include "core/search_rpc/search_rpc_scope.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

inline constexpr const char* kVisualModelMismatch = "所选知识库未启用同一内置图文模型，请检查视觉设置";

enum class VisualSearchPhase { idle, searching, completed, failed, cancelled };

bool isValidVisualQuery(const VisualQuery& query);

struct VisualSearchState {
    static constexpr int kMaxSelected = 16;

    VisualSearchPhase phase = VisualSearchPhase::idle;
    QStringList selectedKnowledgeBaseIds;
    std::optional<VisualQuery> query;
    std::optional<VisualSearchResult> result;
    std::exception_ptr error;

    bool operator==(const VisualSearchState& other) const;
};

class VisualSearchController : public Notifier<VisualSearchState> {
    Q_OBJECT
public:
    using ScopeReader = std::function<std::optional<VisualAuthority>()>;

    VisualSearchController(const VisualService& service, std::optional<VisualAuthority> scope, ScopeReader current);
    ~VisualSearchController() override;

    void query(std::optional<VisualQuery> query);
    void select(const QString& knowledgeBaseId, bool selected);
    QCoro::Task<void> search();
    void cancel();
    void dispose();

private:
    bool current(quint64 generation) const;

    const VisualService& service_;
    std::optional<VisualAuthority> scope_;
    ScopeReader currentScope_;
    std::shared_ptr<SearchRpcScope> rpc_;
    quint64 generation_ = 1;
    bool alive_ = true;
};

} // namespace tolvane
