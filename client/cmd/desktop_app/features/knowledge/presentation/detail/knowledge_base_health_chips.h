#pragma once

// The health figures of a knowledge base's file list as a wrapping row of label/value chips: the
// files per processing state, the text and vector index cover, the quality findings and the
// orphaned-index audit. Which chips show and what they say is decided by healthChipsFor; later
// figures are set on the chips in place.
//
//   info->addWidget(new KnowledgeBaseHealthChips(result.stats));

#include "features/knowledge/domain/file_list_result.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace tolvane {

// The colour a chip takes by role; none is the on-surface text on the highest surface tone.
enum class HealthChipTone { none, secondary, info, success, statusError, schemeError, tertiary, primary, warning };

struct HealthChipSpec {
    QString key;   // the label's translation key, also the chip's automation key suffix
    QString label;
    QString value;
    HealthChipTone tone = HealthChipTone::none;
    std::optional<QString> tooltip;
};

std::vector<HealthChipSpec> healthChipsFor(const FileListStats& stats);

class HealthChip;

class KnowledgeBaseHealthChips : public QWidget {
    Q_OBJECT
public:
    explicit KnowledgeBaseHealthChips(QWidget* parent = nullptr);
    explicit KnowledgeBaseHealthChips(const FileListStats& stats, QWidget* parent = nullptr);
    ~KnowledgeBaseHealthChips() override;

    // Later figures: a chip still listed keeps its widget and shows them, one no longer listed goes.
    void setStats(const FileListStats& stats);
    const std::vector<HealthChipSpec>& chips() const { return chips_; }

private:
    std::vector<HealthChipSpec> chips_;
    KeyedWidgets<HealthChipSpec, HealthChip> chipsShown_;   // by the label's key
};

} // namespace tolvane
