#pragma once

// The form's first tab: name, description, document type, labels, network sharing, the analysis
// engine with its policies, the embedding and OCR models and, for an existing knowledge base, its
// visual index. Every control writes into the dialog's working values; nothing is saved here.
//
//   auto* basic = new KnowledgeBaseBasicTab(scope, values, edited, [this] { valuesChanged(); });

#include "features/knowledge/presentation/form/knowledge_base_form_values.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>
#include "core/widgets/layout/keyed_widgets.h"

#include <memory>

class QCheckBox;
class QPushButton;
class QLineEdit;
class QVBoxLayout;

namespace tolvane {

class CheckedField;
class DocumentTypePicker;
class ProviderContainer;

class KnowledgeBaseBasicTab : public QWidget {
    Q_OBJECT
public:
    KnowledgeBaseBasicTab(ProviderContainer& scope, KnowledgeBaseFormValues& values,
        std::optional<KnowledgeBase> edited, std::function<void()> changed, QWidget* parent = nullptr);

    // Shows the name's message; true when it is valid.
    bool validate();
    // The switch is disabled while the dialog saves.
    void setSaving(bool saving);

    CheckedField* nameField() const { return name_; }
    CheckedField* descriptionField() const { return description_; }
    QLineEdit* labelInput() const { return labelInput_; }
    QCheckBox* sharingSwitch() const { return sharing_; }

signals:
    // The working values changed by a control of the tab: the labels, the analysis engine and the
    // OCR section set what changed.
    void valuesShown();

private:
    // The labels' chips, one a label kept by it, before the field that adds one.
    void showLabels();
    // The analysis engine, built once: the mode, the AI service and its model (built the first time
    // AI is chosen), the cost and conflict policies, or the notice of a stored engine.
    void buildAnalysis();
    // The OCR section, built once; its engines, hints and provider follow the values.
    void buildOcr();
    QWidget* embeddingSection();
    QWidget* embeddingLockedNotice();
    QWidget* costPolicy();
    QWidget* conflictPolicy();
    QWidget* aiModelDetails();
    QCoro::Task<void> turnSharingOn();
    void touched();

    ProviderContainer& scope_;
    KnowledgeBaseFormValues& values_;
    std::optional<KnowledgeBase> edited_;
    std::function<void()> changed_;
    CheckedField* name_;
    CheckedField* description_;
    QWidget* labels_;
    QLineEdit* labelInput_;
    QCheckBox* sharing_;
    QVBoxLayout* analysis_;
    QVBoxLayout* ocr_;
    std::unique_ptr<KeyedWidgets<QString, QPushButton>> labelChips_;   // by the label
};

} // namespace tolvane
