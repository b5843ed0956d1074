#pragma once

// The knowledge bases a project's runs may search, ticked in a modal dialog. The dialog holds the
// project it opened for; confirming saves the choice into that project's tool selection without
// waiting, whatever project is current by then.
//
//   launchGuarded(showKnowledgeBasePicker(window, scope));   // checks the project and the list first

#include "features/chat/domain/chat_project.h"
#include "features/knowledge/domain/knowledge_base.h"

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tolvane {

class KnowledgeBasePickerDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kPreferredHeight = 360;
    static constexpr int kMaxLabels = 5;

    KnowledgeBasePickerDialog(QWidget* parent, std::vector<KnowledgeBase> bases, QStringList chosenIds);

    // Chosen ids in the order they were ticked.
    const QStringList& chosenIds() const { return chosen_; }

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QPushButton* selectAll;
        QPushButton* clearAll;
        QVBoxLayout* rows;
        QPushButton* cancel;
        QPushButton* confirm;
    };
    static Parts buildParts(bool empty);
    KnowledgeBasePickerDialog(QWidget* parent, std::vector<KnowledgeBase> bases, QStringList chosenIds, Parts parts);

    // A row a listed base, built once; render sets whether each is chosen.
    void buildRows();
    void toggle(const QString& id, bool on);
    void render();

    const std::vector<KnowledgeBase> bases_;
    QStringList chosen_;
    Parts parts_;
    struct PickerRow {
        QString id;
        QCheckBox* check = nullptr;
        QLabel* folder = nullptr;
    };
    std::vector<PickerRow> rows_;
};

// Warns without a current project, informs while the list loads, offers a retry when it failed;
// otherwise opens the picker and, on confirm, saves into the project it opened for.
QCoro::Task<void> showKnowledgeBasePicker(QWidget* parent, ProviderContainer& scope);

} // namespace tolvane
