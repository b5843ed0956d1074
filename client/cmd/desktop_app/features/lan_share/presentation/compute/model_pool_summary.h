#pragma once

// The model pool of the compute status panel: a badge per pooled model (four at most, then "+N"),
// and for the tapped one its replica devices and the scheduler's explanation, asked anew on every
// tap. A new pool list without the selected model drops the selection and its answer. Built once:
// a badge a pool kept by the pool, and the explanation's lines set in place.
//
//   auto* pool = new ModelPoolSummary([service](const ComputeModelPoolInfo& p) {
//       return service->explainComputeSchedule(p.costDomain, p.modelId, p.workerType);
//   });
//   pool->setPools(status.modelPool);

#include "features/lan_share/domain/compute_status.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLayout;

namespace tolvane {

class ModelPoolSummary : public QWidget {
    Q_OBJECT
public:
    using Explain = std::function<QCoro::Task<ComputeScheduleExplanation>(const ComputeModelPoolInfo&)>;
    enum class Answer { none, pending, failed, ready };

    explicit ModelPoolSummary(Explain explain, QWidget* parent = nullptr);
    ~ModelPoolSummary() override;

    void setPools(const QList<ComputeModelPoolInfo>& pools);
    void selectModel(const ComputeModelPoolInfo& pool);

    const std::optional<ComputeModelPoolInfo>& selected() const { return selected_; }
    Answer answer() const { return answer_; }

signals:
    // The summary shows other pools, another choice or another answer: its parts set what changed.
    void shownChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> ask(ComputeModelPoolInfo pool, int request);
    void render();
    // Each pool's badge as wide as the summary's width allows.
    void fitBadges();
    const ComputeModelPoolInfo* poolOf(const QString& key) const;
    QWidget* scheduleLine();

    Explain explain_;
    QList<ComputeModelPoolInfo> pools_;
    std::optional<ComputeModelPoolInfo> selected_;
    Answer answer_ = Answer::none;
    ComputeScheduleExplanation explanation_;
    int request_ = 0;
    // The badges of the pools shown, by the pool, whose widths follow the summary's.
    std::unique_ptr<KeyedWidgets<ComputeModelPoolInfo>> poolBadges_;
    QLayout* flow_ = nullptr;
    QWidget* more_ = nullptr;
};

} // namespace tolvane
