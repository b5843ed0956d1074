#pragma once

// The model pool of the compute status panel: a badge per pooled model (four at most, then "+N"),
// and for the tapped one its replica devices and the scheduler's explanation, asked anew on every
// tap. A new pool list without the selected model drops the selection and its answer.
//
//   auto* pool = new ModelPoolSummary([service](const ComputeModelPoolInfo& p) {
//       return service->explainComputeSchedule(p.costDomain, p.modelId, p.workerType);
//   });
//   pool->setPools(status.modelPool);

#include "features/lan_share/domain/compute_status.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tolvane {

class ModelPoolSummary : public QWidget {
    Q_OBJECT
public:
    using Explain = std::function<QCoro::Task<ComputeScheduleExplanation>(const ComputeModelPoolInfo&)>;
    enum class Answer { none, pending, failed, ready };

    explicit ModelPoolSummary(Explain explain, QWidget* parent = nullptr);

    void setPools(const QList<ComputeModelPoolInfo>& pools);
    void selectModel(const ComputeModelPoolInfo& pool);

    const std::optional<ComputeModelPoolInfo>& selected() const { return selected_; }
    Answer answer() const { return answer_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> ask(ComputeModelPoolInfo pool, int request);
    void render();
    // Each pool's badge as wide as the summary's width allows.
    void fitBadges();

    Explain explain_;
    QList<ComputeModelPoolInfo> pools_;
    std::optional<ComputeModelPoolInfo> selected_;
    Answer answer_ = Answer::none;
    ComputeScheduleExplanation explanation_;
    int request_ = 0;
    // The badges of the pools shown, whose widths follow the summary's.
    QList<QWidget*> poolBadges_;
    QVBoxLayout* column_;
};

} // namespace tolvane
