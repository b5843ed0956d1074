#pragma once

// The parts of the ingest timeline card, each built once and set to a later snapshot in place:
// the six-stage pipeline, a count of the summary, and one file's entry of the files' timeline.
//
//   auto* pipeline = new IngestPipelineView;
//   pipeline->setSnapshot(pipelineSnapshotOf(progress));
//   entry->setFile(progress.activeFiles[i], i + 1 == progress.activeFiles.size());

#include "features/knowledge/data/ingest/ingest_batch_progress.h"
#include "features/knowledge/presentation/detail/ingest_pipeline.h"

#include "core/theme/theme_data.h"
#include "core/widgets/text/themed_text.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLayout;

namespace tolvane {

class CircularProgress;
class ElidedLabel;
class ProgressLine;

ColorFn ingestSchemeTone(QColor ColorScheme::*member);
ColorFn ingestStatusTone(QColor StatusVisualTheme::*member);

// A dot of the pipeline or of the files' timeline: outlined, filled with a mark, or spinning.
class TimelineDot : public QWidget {
public:
    enum class Look { outlined, filledCheck, filledCross, spinning };

    TimelineDot(int diameter, QString glyph, QWidget* parent = nullptr);

    void setLook(Look look, ColorFn color);
    Look look() const { return look_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_ = Look::outlined;
    QString glyph_;
    ColorFn color_;
    CircularProgress* ring_ = nullptr;
};

// The six stages of the pipeline, each with its dot, its lines and its word.
class IngestPipelineView : public QWidget {
public:
    explicit IngestPipelineView(QWidget* parent = nullptr);

    void setSnapshot(const PipelineSnapshot& snapshot);

private:
    std::array<QWidget*, kPipelineStageCount> columns_{};
    std::array<TimelineDot*, kPipelineStageCount> dots_{};
    std::array<QWidget*, kPipelineStageCount> before_{};
    std::array<QWidget*, kPipelineStageCount> after_{};
    std::array<ElidedLabel*, kPipelineStageCount> words_{};
    std::optional<PipelineSnapshot> shown_;
};

// A count of the summary: its glyph, its word and the number.
class IngestStatBadge : public QWidget {
public:
    IngestStatBadge(const char* glyph, QString label, ColorFn color, const QString& key, QWidget* parent = nullptr);

    void setCount(int count);

private:
    QString label_;
    QLabel* text_;
};

// One file of the running batch: its dot and the rail to the next, its name, its status chip,
// why it failed, and its bar while it runs.
class IngestFileEntry : public QWidget {
public:
    explicit IngestFileEntry(const ActiveFileStatus& file, QWidget* parent = nullptr);

    // `last`: no rail under it.
    void setFile(const ActiveFileStatus& file, bool last);

private:
    IngestStatus status_ = IngestStatus::pending;
    std::optional<IngestStatus> looked_;
    TimelineDot* dot_;
    QWidget* rail_;
    ElidedLabel* name_;
    QLabel* chip_;
    ElidedLabel* failure_;
    QWidget* failureGap_;
    ProgressLine* bar_;
    QLayout* text_;
};

} // namespace tolvane
