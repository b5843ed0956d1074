#pragma once

// The parts of the unified model list, each built once and set in place: a model's card, the
// models of one source under their head, and a worker type's group of sources. A list read again
// keeps the card of each model still listed and sets it to the model's values.
//
//   auto* group = new UnifiedWorkerGroupView(WORKER_TYPE_LLM);
//   group->setGroup(groupModelsByWorkerType(entries).front());

#include "features/settings/model_providers/view/unified_models_section.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QLabel;

namespace tolvane {

class ElidedLabel;
class SourceBadge;
class TintedBox;

// A small tinted chip with a count or a word on it.
struct UnifiedCountChip {
    QWidget* box;
    QLabel* text;
};
UnifiedCountChip unifiedCountChip(const QString& text);

class UnifiedModelCard : public QWidget {
    Q_OBJECT
public:
    explicit UnifiedModelCard(const UnifiedModelEntry& entry, QWidget* parent = nullptr);
    void setEntry(const UnifiedModelEntry& entry);

private:
    QLabel* star_;
    ElidedLabel* name_;
    QWidget* defaultChip_;
    ElidedLabel* modelId_;
    ElidedLabel* runtime_;
    SourceBadge* badge_;
    TintedBox* dot_;
};

// The models of one source: its head (glyph, name, count) and a card for each.
class UnifiedSourceView : public QWidget {
    Q_OBJECT
public:
    explicit UnifiedSourceView(ModelSource source, QWidget* parent = nullptr);
    ~UnifiedSourceView() override;
    // Shown only with models.
    void setEntries(const QList<UnifiedModelEntry>& entries);

private:
    QLabel* count_;
    QVBoxLayout* cardColumn_;
    std::unique_ptr<KeyedWidgets<UnifiedModelEntry, UnifiedModelCard>> cards_;
};

// One worker type: its head (glyph, name, count of models) and its local, LAN and configured
// provider sources in that order.
class UnifiedWorkerGroupView : public QWidget {
    Q_OBJECT
public:
    explicit UnifiedWorkerGroupView(brivanta::client::common::WorkerType workerType, QWidget* parent = nullptr);
    void setGroup(const UnifiedWorkerGroup& group);

private:
    QLabel* count_;
    std::vector<std::pair<ModelSource, UnifiedSourceView*>> sources_;
};

} // namespace tolvane
