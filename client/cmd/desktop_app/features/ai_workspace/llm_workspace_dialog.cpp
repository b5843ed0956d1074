/*
 * Builds and runs the dialog for the AI workspace folder. showLLMWorkspaceDialog() waits until the
 * root is loaded, opens the dialog with it and awaits the answer. Inside the dialog,
 * chooseFolder() only fills the text field, while save() sends the field to the settings gateway
 * and closes the dialog on success. A failed save travels as the saveFailed signal to the feedback
 * notifier, and the dialog waits for another try. The coroutines guard their widgets with
 * QPointer, since either can vanish during an await.
 */
#include "features/ai_workspace/llm_workspace_dialog.h"

#include "features/ai_workspace/state/llm_workspace_root.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_metrics.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/file_dialog.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

constexpr int kGap = 12;
constexpr int kFieldMaxLines = 3;
constexpr double kPreferredHeight = 340;
constexpr double kMinHeight = 260;

// The picker used when the caller passes none. An empty list from the file dialog means that no
// folder was picked and becomes none; otherwise the first entry counts.
QCoro::Task<std::optional<QString>> pickWithQt(QString title, QString start, QWidget* parent)
{
    QCoro::Task<QStringList> asking =
        askFileDialog(parent, {.mode = FileDialogMode::folder, .title = title, .start = start});
    const QStringList chosen = co_await std::move(asking);
    if (chosen.isEmpty()) {
        co_return std::nullopt;
    }
    co_return chosen.constFirst();
}

} // namespace

// Carries the widgets from buildParts() to the constructor: the base class needs the finished
// frame before the dialog's own members exist.
struct LLMWorkspaceDialog::Parts {
    ResponsiveDialogSettings frame;
    QPlainTextEdit* path;
    QPushButton* choose;
    QPushButton* openCurrent;
    QPushButton* cancel;
    QPushButton* save;
};

// Static because it runs before the dialog is constructed, so it may not touch members.
LLMWorkspaceDialog::Parts LLMWorkspaceDialog::buildParts(QWidget* parent, const QString& loadedRoot)
{
    Parts parts;
    // The widgets start without a parent, as there is no dialog yet; adding them to the column
    // makes them children of body.
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, kGap);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.workspace.description"),
                                      QStringLiteral("文档、文件和终端工具会在此目录内读写。留空时使用默认工作区。")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    const QString label = tolvane::tr(QStringLiteral("llm.workspace.path_label"), QStringLiteral("工作区路径"));
    column->addWidget(themedLabel(label, styleLook(&TextTheme::labelLarge, onSurface())));
    parts.path = new QPlainTextEdit(loadedRoot);
    parts.path->setObjectName(QStringLiteral("llm_workspace_path"));
    parts.path->setAccessibleName(label);
    // Without this, Tab would type a tab character into the path instead of moving on to the
    // buttons.
    parts.path->setTabChangesFocus(true);
    // The field grows from one to three lines. With a line spacing of 20 the limits are 20 + 16 =
    // 36 and 20 * 3 + 16 = 76 pixels.
    const int line = parts.path->fontMetrics().lineSpacing();
    parts.path->setMinimumHeight(line + 16);
    parts.path->setMaximumHeight(line * kFieldMaxLines + 16);
    applyInputLook(parts.path);
    column->addWidget(parts.path);

    auto* buttons = new QHBoxLayout;
    parts.choose = appButton(ButtonVariant::outlined,
        tolvane::tr(QStringLiteral("llm.workspace.choose_dir"), QStringLiteral("选择目录")),
        QStringLiteral("llm_workspace_choose_dir"));
    setButtonIcon(parts.choose, AppIcon::folderSpecial);
    parts.openCurrent = appButton(ButtonVariant::text,
        tolvane::tr(QStringLiteral("llm.workspace.open_current"), QStringLiteral("打开当前目录")),
        QStringLiteral("llm_workspace_open_current"));
    setButtonIcon(parts.openCurrent, AppIcon::folderSpecial);
    // With no stored root there is no folder to open, so the button stays hidden for the life of
    // the dialog.
    parts.openCurrent->setVisible(!loadedRoot.isEmpty());
    buttons->addWidget(parts.choose);
    buttons->addWidget(parts.openCurrent);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // Cancel and save go to the frame below, not into the column, so they do not scroll with the
    // body.
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")));
    parts.save = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.save"), QStringLiteral("保存")),
        QStringLiteral("llm_workspace_save"));
    // The body asks for its own height and scrolls only beyond the dialog height rule.
    auto* scroll = new FittingScrollArea(body);
    // Without a parent window, 340 + 180 = 520 stands in for the window height.
    const double windowHeight = parent && parent->window() ? parent->window()->height() : kPreferredHeight + 180;
    scroll->setMaximumHeight(int(responsiveDialogMaxHeight(windowHeight, kMinHeight, kPreferredHeight)));
    parts.frame = titledDialogSettings(tolvane::tr(QStringLiteral("llm.workspace.title"), QStringLiteral("AI 工作区")),
        scroll, {parts.cancel, parts.save});
    return parts;
}

// Delegates so that buildParts() runs as an argument, ahead of the base class constructor that
// takes its frame.
LLMWorkspaceDialog::LLMWorkspaceDialog(QWidget* parent, const QString& loadedRoot,
    LanguageSettingsGateway& settings, FolderPicker pickFolder)
    : LLMWorkspaceDialog(parent, buildParts(parent, loadedRoot), loadedRoot, settings, std::move(pickFolder))
{
}

// An empty pickFolder falls back to pickWithQt, so chooseFolder() can call the member without a
// check.
LLMWorkspaceDialog::LLMWorkspaceDialog(QWidget* parent, Parts parts, const QString& loadedRoot,
    LanguageSettingsGateway& settings, FolderPicker pickFolder)
    : ResponsiveDialog(parent, parts.frame)
    , loadedRoot_(loadedRoot)
    , settings_(settings)
    , pickFolder_(pickFolder ? std::move(pickFolder) : FolderPicker(pickWithQt))
    , path_(parts.path)
    , choose_(parts.choose)
    , openCurrent_(parts.openCurrent)
    , cancel_(parts.cancel)
    , save_(parts.save)
{
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(save_, &QPushButton::clicked, this, [this] { launchGuarded(save()); });
    connect(choose_, &QPushButton::clicked, this, [this] { launchGuarded(chooseFolder()); });
    // It keeps opening the folder loaded at the start, whatever the field says now.
    connect(openCurrent_, &QPushButton::clicked, this,
        [root = loadedRoot_] { launchGuarded(FileUtilsService::instance().openDirectory(root)); });
}

QCoro::Task<void> LLMWorkspaceDialog::chooseFolder()
{
    QPointer<LLMWorkspaceDialog> self = this;
    // The typed text, not the loaded root, is where the picker starts.
    const QString typed = path_->toPlainText().trimmed();
    QCoro::Task<std::optional<QString>> picking = pickFolder_(
        tolvane::tr(QStringLiteral("llm.workspace.choose_dialog_title"), QStringLiteral("选择 AI 工作区")), typed, this);
    const std::optional<QString> picked = co_await std::move(picking);
    // A cancelled or empty pick leaves the typed text alone. The pick is not stored until save()
    // runs.
    if (self && picked && !picked->isEmpty()) {
        path_->setPlainText(*picked);
    }
}

QCoro::Task<void> LLMWorkspaceDialog::save()
{
    QPointer<LLMWorkspaceDialog> self = this;
    // A field of blanks is trimmed to an empty string and stored as such, which selects the
    // default workspace.
    QCoro::Task<bool> saving = settings_.setSetting(kWorkspaceRootSettingKey, path_->toPlainText().trimmed());
    const bool saved = co_await std::move(saving);
    // The dialog may have been closed and deleted while the call ran; finishWith() and the signal
    // both need it alive.
    if (!self) {
        co_return;
    }
    if (saved) {
        finishWith(true);
        co_return;
    }
    emit saveFailed();
}

QCoro::Task<void> showLLMWorkspaceDialog(QWidget* context, ProviderContainer& scope,
    LLMWorkspaceDialog::FolderPicker pickFolder)
{
    // The wait below can outlast the widget that asked for the dialog.
    QPointer<QWidget> shown = context;
    QPointer<WorkspaceRootNotifier> root = &scope.read(llmWorkspaceRootProvider);
    // Loops because a change need not end the loading; the state is checked anew after each one.
    // The wait is also over once the notifier itself is gone.
    while (root && root->state().isLoading()) {
        auto changed = qCoro(root.data(), &NotifierBase::changed);
        co_await std::move(changed);
    }
    if (!shown) {
        co_return;
    }
    // Three cases give an empty path: the notifier is gone, it has no value, or its value is none.
    // The double dereference unwraps first the pointer, then the optional.
    const std::optional<QString>* stored = root ? root->state().valueOrNull() : nullptr;
    const QString loaded = stored && *stored ? **stored : QString();
    AppFeedbackNotifier& feedback = scope.read(appFeedbackProvider);
    QPointer<LLMWorkspaceDialog> dialog =
        new LLMWorkspaceDialog(context, loaded, *scope.read(userSettingsGatewayProvider), std::move(pickFolder));
    // The dialog deletes itself when closed, which is why it is held in a QPointer here.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is also the context object, so the connection ends with it.
    QObject::connect(dialog.data(), &LLMWorkspaceDialog::saveFailed, dialog.data(), [&feedback] {
        feedback.error(tolvane::tr(QStringLiteral("llm.feedback.workspace_save_failed"), QStringLiteral("AI 工作区保存失败")),
            {.dataState = AppFeedbackDataState::unchanged, .retryState = AppFeedbackRetryState::userRetryAvailable});
    });
    dialog->show();
    const std::optional<bool> answer = co_await AppDialog::answerOf(dialog);
    // Only a saved dialog answers true; cancel gives false, and an empty optional does not compare
    // equal to true. In both of those cases the cached root stays as it is.
    if (answer == true && shown) {
        scope.invalidate(llmWorkspaceRootProvider);
        feedback.success(tolvane::tr(QStringLiteral("llm.feedback.workspace_updated"), QStringLiteral("AI 工作区已更新")));
    }
}

} // namespace tolvane
