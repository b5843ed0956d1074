/*
 * Lets the user pick a folder, has the service detect its storage, saves it as a watch and lists
 * the watches of the knowledge base. The panel's fields hold the state and sync paints them all
 * into the widgets, so the coroutines change fields first and call sync after. busy_ is the shared
 * lock: while it is set, sync disables the inputs, the save button and the row actions. Since the
 * dialog can close during a wait, the coroutines hold a QPointer to the panel and test it before
 * they touch the panel again. Saving and stopping a watch both end in load, which reads the list
 * anew and releases busy_.
 */
#include "features/knowledge/presentation/sync/directory_sync_dialog.h"

#include "features/knowledge/presentation/common/progress_line.h"
#include "features/knowledge/presentation/sync/directory_sync_rules.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/combo_entries.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/file_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("KBDirectorySync"));
    return log;
}

} // namespace

const Provider<const KBDirectoryWatchGrpcService*> kbDirectoryWatchServiceProvider{"kbDirectoryWatchServiceProvider",
    [](Ref&) -> const KBDirectoryWatchGrpcService* { return &KBDirectoryWatchGrpcService::instance(); }};

const Provider<DirectoryPicker> kbDirectoryPickerProvider{"kbDirectoryPickerProvider", [](Ref&) -> DirectoryPicker {
    return [](QWidget* parent) -> QCoro::Task<QString> {
        QCoro::Task<QStringList> asking = askFileDialog(parent, {.mode = FileDialogMode::folder});
        const QStringList chosen = co_await std::move(asking);
        // A cancelled dialog gives an empty list, passed on as an empty string; chooseDirectory
        // takes that as no choice.
        co_return chosen.isEmpty() ? QString() : chosen.constFirst();
    };
}};

// One watched directory: its path, its status line and its two actions, set to the watch as it is
// read again.
class DirectoryWatchRow : public QWidget {
public:
    // Only the id is taken from the watch here, for the object names. The labels stay blank and
    // watch_ stays default until setWatch runs, which renderWatches does for each row straight
    // after the rows are made.
    DirectoryWatchRow(const kb::KnowledgeDirectoryWatch& watch, std::function<void(const kb::KnowledgeDirectoryWatch&)> reconcile,
        std::function<void(const kb::KnowledgeDirectoryWatch&)> remove)
    {
        const QString id = QString::fromStdString(watch.watch_id());
        setObjectName(QStringLiteral("kb-directory-watch-") + id);
        auto* row = rowLayout(this, {0, 6, 0, 6}, 12);
        row->addWidget(glyphLabel(QStringLiteral("sync"), 20, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
        auto* text = columnLayout(2);
        path_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
        text->addWidget(path_);
        status_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), objectName() + QStringLiteral("-status"));
        text->addWidget(status_);
        row->addLayout(text, 1);
        reconcile_ = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("kb.directory_sync.reconcile", "立即校验"),
            QStringLiteral("kb-directory-sync-reconcile-") + id);
        // Passes watch_ as it stands at the click, not the watch the row was built from, so a row
        // kept through a reload acts on the newest data.
        connect(reconcile_, &QToolButton::clicked, this, [this, reconcile = std::move(reconcile)] { reconcile(watch_); });
        row->addWidget(reconcile_);
        stop_ = appIconButton(IconButtonVariant::standard, QStringLiteral("delete_outline"), t("kb.directory_sync.delete.action", "停止监控"),
            QStringLiteral("kb-directory-sync-delete-") + id);
        connect(stop_, &QToolButton::clicked, this, [this, remove = std::move(remove)] { remove(watch_); });
        row->addWidget(stop_);
    }

    // Has to follow every reload and every change of busy, as the row does not watch the panel
    // itself. The copy in watch_ is what the two buttons act on.
    void setWatch(const kb::KnowledgeDirectoryWatch& watch, bool busy)
    {
        watch_ = watch;
        path_->setText(QString::fromStdString(watch.directory_path()));
        status_->setText(watchStatusText(watch));
        reconcile_->setEnabled(!busy);
        stop_->setEnabled(!busy);
    }

private:
    kb::KnowledgeDirectoryWatch watch_;
    QLabel* path_;
    QLabel* status_;
    QToolButton* reconcile_;
    QToolButton* stop_;
};

// Builds the widgets once; later changes go through sync. save must be a live button, since it is
// connected and enabled from here although it sits outside the panel's own layout. scope is kept
// by reference and read again when a folder is picked, so it must outlive the panel.
DirectorySyncPanel::DirectorySyncPanel(ProviderContainer& scope, QString knowledgeBaseId, QPushButton* save, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , knowledgeBaseId_(std::move(knowledgeBaseId))
    , service_(scope.read(kbDirectoryWatchServiceProvider))
    , save_(save)
{
    setObjectName(QStringLiteral("kb-directory-sync-panel"));
    setFixedWidth(kWidth);
    // Room for the detection and a few watches from the start: the dialog does not grow later.
    setMinimumHeight(kMinHeight);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 12);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->addWidget(themedLabel(t("kb.directory_sync.description", "系统通过文件变更通知更新知识库，不会定时扫描目录。"),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));

    column->addWidget(themedLabel(t("kb.directory_sync.path", "目录"), styleLook(&TextTheme::labelMedium, onSurface())));
    auto* pathRow = rowLayout(8);
    path_ = new QLineEdit;
    path_->setObjectName(QStringLiteral("kb-directory-sync-path"));
    path_->setReadOnly(true);
    pathRow->addWidget(path_, 1);
    choose_ = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_open"), t("kb.directory_sync.path", "目录"),
        QStringLiteral("kb-directory-sync-choose"));
    connect(choose_, &QToolButton::clicked, this, [this] { launchGuarded(chooseDirectory()); });
    pathRow->addWidget(choose_);
    column->addLayout(pathRow);

    detectionBox_ = new QWidget;
    auto* detection = columnLayout(detectionBox_, {0, 0, 0, 0}, 10);
    auto* storageRow = new QHBoxLayout;
    storage_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("kb-directory-sync-storage"));
    storageRow->addWidget(storage_, 1);
    help_ = appIconButton(IconButtonVariant::standard, QStringLiteral("help_outline"),
        t("kb.directory_sync.network_help_title", "网络或云端目录说明"), QStringLiteral("kb-directory-network-help"));
    connect(help_, &QToolButton::clicked, this, [this] {
        launchGuarded(AppDialog::info(window(), t("kb.directory_sync.network_help_title", "网络或云端目录说明"),
            t("kb.directory_sync.network_help")));
    });
    storageRow->addWidget(help_);
    detection->addLayout(storageRow);
    detection->addWidget(themedLabel(t("kb.directory_sync.mode", "同步方式"), styleLook(&TextTheme::labelMedium, onSurface())));
    modeBox_ = new QComboBox;
    modeBox_->setObjectName(QStringLiteral("kb-directory-sync-mode"));
    // activated fires for the user's choice only, so the setCurrentIndex call in sync does not
    // come back here and overwrite mode_.
    connect(modeBox_, &QComboBox::activated, this, [this](int index) {
        mode_ = kb::DirectorySyncMode(modeBox_->itemData(index).toInt());
    });
    detection->addWidget(modeBox_);
    deleteMissingBox_ = new QCheckBox(t("kb.directory_sync.delete_missing", "源文件删除后，从知识库移除对应内容"));
    deleteMissingBox_->setObjectName(QStringLiteral("kb-directory-sync-delete-missing"));
    // Unlike activated, toggled also fires when sync sets the box; that is harmless, as it stores
    // the value deleteMissing_ already has.
    connect(deleteMissingBox_, &QCheckBox::toggled, this, [this](bool on) { deleteMissing_ = on; });
    detection->addWidget(deleteMissingBox_);
    column->addWidget(detectionBox_);

    error_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) { return theme.colorScheme.error; }),
        QStringLiteral("kb-directory-sync-error"));
    column->addWidget(error_);
    progress_ = new ProgressLine(0.3, 2, [](const ThemeData& theme) { return theme.colorScheme.primary; },
        [](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; });
    progress_->setObjectName(QStringLiteral("kb-directory-sync-busy"));
    column->addWidget(progress_);

    watchesBox_ = new QWidget;
    auto* watches = columnLayout(watchesBox_, {0, 0, 0, 0}, 4);
    watches->addWidget(themedLabel(t("kb.directory_sync.active", "已监控目录"), styleLook(&TextTheme::titleSmall, onSurface())));
    watchRows_ = columnLayout(4);
    // Keeps one row for each watch id, so a reload reuses the rows of watches that are still
    // there. update is left empty because setWatch also needs busy_, which the keeper does not
    // know; renderWatches calls it instead.
    watchRowsKept_ = std::make_unique<KeyedWidgets<kb::KnowledgeDirectoryWatch, DirectoryWatchRow>>(
        KeyedWidgets<kb::KnowledgeDirectoryWatch, DirectoryWatchRow>::Parts{
            .keyOf = [](const kb::KnowledgeDirectoryWatch& watch) { return QString::fromStdString(watch.watch_id()); },
            .make = [this](const kb::KnowledgeDirectoryWatch& watch) {
                // shown refers to the row's own watch_, which a reload overwrites. reconcile and
                // deleteWatch take the watch by value, so the coroutine works on its own copy
                // across its waits.
                return new DirectoryWatchRow(watch, [this](const kb::KnowledgeDirectoryWatch& shown) { launchGuarded(reconcile(shown)); },
                    [this](const kb::KnowledgeDirectoryWatch& shown) { launchGuarded(deleteWatch(shown)); });
            },
            .update = {}});
    watches->addLayout(watchRows_);
    column->addWidget(watchesBox_);

    // The constructor's parameter save hides the method of that name, hence this->.
    connect(save_, &QPushButton::clicked, this, [this] { launchGuarded(this->save()); });
    sync();
    launchGuarded(load());
}

// Stores the text only; the label changes at the next sync, so a caller has to follow up with one.
// nullopt clears the error.
void DirectorySyncPanel::setError(std::optional<QString> error)
{
    errorText_ = std::move(error);
}

// Paints the whole state, whatever changed, so it can run after any change and as often as needed.
// A field changed without a sync after it leaves the widgets showing the old state.
void DirectorySyncPanel::sync()
{
    choose_->setEnabled(!busy_);
    detectionBox_->setVisible(detection_.has_value());
    if (detection_) {
        // With the built-in texts, a fixed local folder, high confidence and native events as the
        // recommended mode read as 本机目录 · 判断可信度高 · 建议 本机变更通知.
        storage_->setText(joinedParts({storageLabel(*detection_), confidenceLabel(detection_->confidence()),
                                       joinedParts({t("kb.directory_sync.recommended", "建议"),
                                                    syncModeLabel(detection_->recommended_mode())},
                                                   QStringLiteral(" "))},
                                      QStringLiteral(" · ")));
        help_->setVisible(showsNetworkHelp(detection_));
        QList<ComboEntry> modes;
        for (kb::DirectorySyncMode offered : selectableModes(*detection_))
            modes.append({syncModeLabel(offered), int(offered)});
        setComboEntries(modeBox_, modes);
        // The entries depend on the detection, so the mode is looked up by its value and not by a
        // remembered index. mode_ has to be one of the offered modes, or findData gives -1 and the
        // box shows no choice; initialMode picks from the same list.
        modeBox_->setCurrentIndex(modeBox_->findData(int(mode_)));
    }
    modeBox_->setEnabled(!busy_);
    deleteMissingBox_->setEnabled(!busy_);
    deleteMissingBox_->setChecked(deleteMissing_);
    error_->setVisible(errorText_.has_value());
    error_->setText(errorText_.value_or(QString()));
    progress_->setVisible(busy_);
    // The same three conditions are tested again at the top of save, so a change to one belongs in
    // both.
    save_->setEnabled(!busy_ && detection_ && !path_->text().trimmed().isEmpty());
    renderWatches();
}

// Defined here because the header only forward-declares DirectoryWatchRow, and destroying
// watchRowsKept_ may need the complete type.
DirectorySyncPanel::~DirectorySyncPanel() = default;

void DirectorySyncPanel::renderWatches()
{
    watchesBox_->setVisible(!watches_.empty());
    const QList<kb::KnowledgeDirectoryWatch> watches(watches_.begin(), watches_.end());
    // The rows come back in the order of the watches, so one index serves both lists. Each row is
    // then set again, even when its watch is unchanged, because busy_ may have changed.
    const QList<DirectoryWatchRow*>& rows = watchRowsKept_->sync(watches);
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i)->setWatch(watches.at(i), busy_);
    placeInOrder(watchRows_, rows);
}

// Replaces watches_ only on success; after a failure the earlier list stays on show beside the
// error. It sets busy_ itself and clears it at the end, so a caller that already holds busy_
// leaves the release to it. Failures of the listing are caught here and do not reach the caller.
QCoro::Task<void> DirectorySyncPanel::load()
{
    QPointer<DirectorySyncPanel> self(this);
    busy_ = true;
    sync();
    try {
        QCoro::Task<std::vector<kb::KnowledgeDirectoryWatch>> listing = service_->list(knowledgeBaseId_.toStdString());
        std::vector<kb::KnowledgeDirectoryWatch> watches = co_await std::move(listing);
        if (!self)
            co_return;
        self->watches_ = std::move(watches);
    } catch (...) {
        // Logged before the test of self, so a failure is recorded even when the dialog has closed
        // meanwhile; the logger needs nothing from the panel.
        logger().w(QStringLiteral("读取目录监控失败"), {.error = LogError(std::current_exception())});
        if (!self)
            co_return;
        self->setError(publicErrorMessage(std::current_exception()));
    }
    self->busy_ = false;
    self->sync();
}

QCoro::Task<void> DirectorySyncPanel::chooseDirectory()
{
    QPointer<DirectorySyncPanel> self(this);
    QCoro::Task<QString> picking = scope_.read(kbDirectoryPickerProvider)(window());
    const QString folder = co_await std::move(picking);
    // A cancelled picker leaves the path, the detection and any error as they were.
    if (folder.isEmpty() || !self)
        co_return;
    path_->setText(folder);
    busy_ = true;
    setError(std::nullopt);
    sync();
    try {
        QCoro::Task<kb::DirectoryStorageDetection> detecting = service_->detect(folder.toStdString());
        kb::DirectoryStorageDetection detection = co_await std::move(detecting);
        if (!self)
            co_return;
        // The mode is taken first, as the move on the next line leaves detection without a
        // dependable content. It also replaces a mode chosen for an earlier folder, which the new
        // storage may not support.
        self->mode_ = initialMode(detection);
        self->detection_ = std::move(detection);
    } catch (...) {
        logger().w(QStringLiteral("识别目录存储失败"), {.error = LogError(std::current_exception())});
        if (!self)
            co_return;
        self->setError(publicErrorMessage(std::current_exception()));
    }
    self->busy_ = false;
    self->sync();
}

// Stores the picked folder as a watch with the chosen mode and deletion setting. The method is
// public, so it tests the conditions itself and does not rely on the button being disabled; a
// second call while busy returns at once.
QCoro::Task<void> DirectorySyncPanel::save()
{
    const QString path = path_->text().trimmed();
    if (path.isEmpty() || busy_ || !detection_)
        co_return;
    QPointer<DirectorySyncPanel> self(this);
    busy_ = true;
    setError(std::nullopt);
    sync();
    try {
        // The inputs were locked by the sync above, so the values sent are the ones on show. The
        // returned watch is not used; the list is read again instead.
        QCoro::Task<kb::KnowledgeDirectoryWatch> putting =
            service_->put(deleteMissing_, knowledgeBaseId_.toStdString(), mode_, path.toStdString());
        co_await std::move(putting);
        if (!self)
            co_return;
        // Without a path and a detection, sync hides the storage part and disables the save
        // button, so another press cannot put the same folder twice. deleteMissing_ is kept for
        // the next folder.
        self->path_->clear();
        self->detection_.reset();
        QCoro::Task<void> reloading = self->load();
        co_await std::move(reloading);
        // load has already released busy_ and synced. Returning here also matters because the
        // panel may have gone during the reload, and the lines after the catch use self untested.
        co_return;
    } catch (...) {
        logger().w(QStringLiteral("保存目录监控失败"), {.error = LogError(std::current_exception())});
        if (!self)
            co_return;
        self->setError(publicErrorMessage(std::current_exception()));
    }
    self->busy_ = false;
    self->sync();
}

// Asks first and becomes busy only after a yes, so a refused question changes nothing in the
// panel. The watch is a copy, as the row it came from may be reset or removed while the question
// is open.
QCoro::Task<void> DirectorySyncPanel::deleteWatch(kb::KnowledgeDirectoryWatch watch)
{
    QPointer<DirectorySyncPanel> self(this);
    ConfirmOptions options;
    options.cancelLabel = t("common.cancel", "取消");
    options.confirmKey = QStringLiteral("kb-directory-sync-delete-confirm");
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirm(window(), t("kb.directory_sync.delete.title", "停止监控此目录？"),
        t("kb.directory_sync.delete.description", "将停止感知后续文件变化并删除此监控配置。已经导入知识库的内容不会被删除。"),
        t("kb.directory_sync.delete.confirm", "停止并删除"), options);
    // Both false and nullopt, a question closed without an answer, differ from true and end here.
    // self is tested after the wait, since the panel can go while the question is open.
    if (co_await std::move(asking) != true || !self)
        co_return;
    self->busy_ = true;
    self->setError(std::nullopt);
    self->sync();
    try {
        QCoro::Task<void> removing = self->service_->remove(watch);
        co_await std::move(removing);
        if (!self)
            co_return;
        QCoro::Task<void> reloading = self->load();
        co_await std::move(reloading);
        // As in save, load has released busy_, and self may be null by now.
        co_return;
    } catch (...) {
        logger().w(QStringLiteral("停止目录监控失败"), {.error = LogError(std::current_exception())});
        if (!self)
            co_return;
        self->setError(publicErrorMessage(std::current_exception()));
    }
    self->busy_ = false;
    self->sync();
}

// Leaves busy_ alone until load sets it, so the failure path only has to show the error. After a
// success the list is read again to show the watch's new status.
QCoro::Task<void> DirectorySyncPanel::reconcile(kb::KnowledgeDirectoryWatch watch)
{
    QPointer<DirectorySyncPanel> self(this);
    try {
        QCoro::Task<void> reconciling = service_->reconcile(watch);
        co_await std::move(reconciling);
    } catch (...) {
        logger().w(QStringLiteral("校验目录监控失败"), {.error = LogError(std::current_exception())});
        if (self) {
            self->setError(publicErrorMessage(std::current_exception()));
            self->sync();
        }
        co_return;
    }
    if (!self)
        co_return;
    QCoro::Task<void> reloading = self->load();
    co_await std::move(reloading);
}

// Shows the dialog and finishes once it is answered; the answer itself is dropped, as the panel
// saves its own changes. Only the close button is wired here to finish the dialog, so it stays
// open after a save and more folders can be added.
QCoro::Task<void> showDirectorySyncDialog(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId)
{
    auto* close = appButton(ButtonVariant::text, t("common.close", "关闭"), QStringLiteral("kb-directory-sync-close"));
    auto* save = appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("kb-directory-sync-save"));
    // In a QDialog, Enter presses an auto-default button; with both off, Enter neither closes nor
    // saves.
    close->setAutoDefault(false);
    save->setAutoDefault(false);
    auto* panel = new DirectorySyncPanel(scope, std::move(knowledgeBaseId), save);
    const ResponsiveDialogSettings frame = titledDialogSettings(t("kb.directory_sync.title", "持续同步目录"), panel,
        {close, save}, {.barrierDismissible = true});
    // WA_DeleteOnClose deletes the dialog as it closes, so it is held by a QPointer that turns
    // null instead of dangling.
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("kb-directory-sync-dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is also the connection's context object, so the connection ends with it and raw
    // is not used after its deletion.
    QObject::connect(close, &QPushButton::clicked, dialog, [raw = dialog.data()] { raw->finishWith(std::nullopt); });
    dialog->show();
    QCoro::Task<std::optional<bool>> answered = AppDialog::answerOf(dialog);
    co_await std::move(answered);
}

} // namespace tolvane
