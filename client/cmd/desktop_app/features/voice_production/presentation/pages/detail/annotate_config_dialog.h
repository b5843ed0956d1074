#pragma once

// Before the LLM annotation of all chapters: which LLM provider, pipeline mode, how many chapters
// at most (0 = all) and the synthesis batch size. None when cancelled, when no provider is
// configured (a warning says so) or when the provider list fails (reported as feedback).
//
//   if (auto config = co_await showAnnotateConfigDialog(self, scope)) { ... }

#include "features/model_providers/data/provider_detail.h"

#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>

class QPushButton;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

struct AnnotateConfig {
    QString llmProviderId;
    int maxChapters = 0;
    bool pipelineMode = true;
    int synthBatchSize = 10;
};

// A field's text as a whole number, or the fallback when it is none.
int annotateNumber(const QString& text, int fallback);

class AnnotateConfigDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    AnnotateConfigDialog(QWidget* parent, const QList<ProviderDetail>& providers);

    const AnnotateConfig& config() const { return config_; }
    bool canStart() const { return !config_.llmProviderId.isEmpty(); }

private:
    struct Parts;
    AnnotateConfigDialog(QWidget* parent, Parts parts);
    static Parts buildParts(const QList<ProviderDetail>& providers);

    AnnotateConfig config_;
    QPushButton* start_;
};

QCoro::Task<std::optional<AnnotateConfig>> showAnnotateConfigDialog(QPointer<QWidget> context, ProviderContainer& scope);

} // namespace tolvane::voice_production
