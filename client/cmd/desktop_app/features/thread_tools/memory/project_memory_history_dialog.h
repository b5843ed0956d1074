#pragma once

// A project's memories, active and revoked, expired ones included, with forget on each, the
// import of a memory bundle file (preview, confirm, import of exactly the previewed plan) and the
// rebuild of the memory index. What it shows is the history provider's value; each successful
// change has it reload, and with it the other views of the project's memories
// (projectMemoriesChangedProvider).
//
//   co_await ProjectMemoryHistoryDialog::show(window, scope, projectId);   // ends when it closes

#include "core/state/provider_container.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class QPushButton;
class QVBoxLayout;
class QLabel;

namespace tolvane {

class ProjectMemoryHistoryDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kContentWidth = 620;
    static constexpr int kItemGap = 8;
    static constexpr int kEmptyPadding = 16;
    static constexpr double kHeightFactor = 0.6;

    ProjectMemoryHistoryDialog(QWidget* parent, ProviderContainer& scope, QString projectId);

    static QCoro::Task<void> show(QWidget* parent, ProviderContainer& scope, QString projectId);

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QWidget* spinner;
        QLabel* error;
        QWidget* empty;
        QWidget* list;
        QVBoxLayout* listColumn;
        QPushButton* rebuild;
        QPushButton* import;
        QPushButton* close;
    };
    static Parts buildParts(QWidget* parent);
    ProjectMemoryHistoryDialog(QWidget* parent, ProviderContainer& scope, QString projectId, Parts parts);

    using Self = QPointer<ProjectMemoryHistoryDialog>;
    static QCoro::Task<void> runImport(Self self);
    static QCoro::Task<void> runRebuild(Self self);
    // Reloads the history of the project and the other views of its memories, also when the
    // dialog is gone by then.
    static void reloadAfterChange(ProviderContainer& scope, const QString& projectId);

    void showOnly(QWidget* shown);
    void render();

    ProviderContainer& scope_;
    const QString projectId_;
    Parts parts_;
    Subscription historyWatch_;
};

} // namespace tolvane
