#pragma once

// Edits a preparation selection: task chips, input and output languages, voice extras and the
// classification index. It never changes the selection it shows: every edit hands a changed copy
// to `onChanged`, and the host passes the new selection back with setSelection.

#include "brivanta/facade/models/preparation.pb.h"

#include <QWidget>

#include <functional>
#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvane {

namespace fm = brivanta::facade::models;

class PreparationSelectionEditor : public QWidget {
    Q_OBJECT
public:
    using OnChanged = std::function<void(const fm::PreparationSelection&)>;

    // `knowledgeOwned`: the owner has a knowledge base id (possibly empty); `knowledgeBaseFixed`:
    // that id is not empty.
    PreparationSelectionEditor(bool knowledgeOwned, bool knowledgeBaseFixed, OnChanged onChanged,
        QWidget* parent = nullptr);

    void setSelection(const fm::PreparationSelection& selection, bool enabled);
    const fm::PreparationSelection& selection() const { return selection_; }

    // The tasks offered as chips, in value order.
    QList<int> offeredTasks() const;
    QPushButton* taskChip(int task) const;
    QPushButton* voiceChip(const QString& id) const;
    QLineEdit* inputLanguages() const { return inputLanguages_; }
    QLineEdit* outputLanguage() const { return outputLanguage_; }
    QCheckBox* classification() const { return classification_; }

private:
    void change(const std::function<void(fm::PreparationSelection&)>& edit);
    void toggleTask(int task, bool selected);
    void setVoiceFlag(const QString& id, bool value);

    bool knowledgeOwned_;
    bool knowledgeBaseFixed_;
    OnChanged onChanged_;
    fm::PreparationSelection selection_;
    bool initialised_ = false;

    std::map<int, QPushButton*> taskChips_;
    std::map<QString, QPushButton*> voiceChips_;
    QLineEdit* inputLanguages_;
    QLabel* inputHint_;
    QWidget* outputSection_;
    QLineEdit* outputLanguage_;
    QWidget* voiceSection_;
    QCheckBox* classification_;
};

} // namespace tolvane
