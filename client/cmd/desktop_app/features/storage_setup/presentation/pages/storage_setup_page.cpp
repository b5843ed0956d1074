/*
 * Lets the user choose, validate and initialise the data root, then shows start-up progress until
 * the application moves on. User actions start guarded coroutines that call the notifier or the
 * directory picker; changes in the notifier or the status provider come back through render(),
 * which derives the whole view from the current state. The picker's two flags live in the page
 * itself, so code that changes them must call render() on its own. The coroutines hold the page
 * through a QPointer and must test it after each suspension before touching a member.
 */
#include "features/storage_setup/presentation/pages/storage_setup_page.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/startup/progress/startup_progress_panel.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/utils/app_errors.h"
#include "core/widgets/focus/busy_focus_hold.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "features/storage_setup/state/storage_setup_notifier.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "features/storage_setup/presentation/widgets/centred_scroll_column.h"
#include "features/storage_setup/presentation/widgets/directory_picker.h"
#include "features/storage_setup/presentation/widgets/storage_setup_message_panel.h"
#include "features/storage_setup/presentation/widgets/storage_setup_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

StorageSetupPage::StorageSetupPage(ProviderContainer& scope, OnInitialized onInitialized, QWidget* parent)
    : QWidget(parent), scope_(scope), notifier_(scope.read(storageSetupNotifierProvider)),
      onInitialized_(std::move(onInitialized))
{
    setObjectName(QStringLiteral("storage_setup_page"));
    fillWithThemeSurface(this);
    CentredScrollColumn* page = CentredScrollColumn::fill(this, kMaxContentWidth);
    QVBoxLayout* column = page->column();
    column->setSpacing(16);

    column->addWidget(glyphIcon(QStringLiteral("storage"), 44, page->content(),
                                [](const ThemeData& theme) { return theme.colorScheme.primary; }),
                      0, Qt::AlignHCenter);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("storage_setup.select_title"),
                                              QStringLiteral("选择数据存储目录")),
                                  styleLook(&TextTheme::headlineSmall, onSurface()),
                                  QStringLiteral("storage_setup_title")));
    column->addWidget(themedLabel(
        tolvane::tr(QStringLiteral("storage_setup.select_desc"),
                    QStringLiteral("知识库、索引、模型、插件缓存、证书和运行数据会保存到这里。启动配置仍保留在系统应用目录中。")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));

    auto* pathRow = new QWidget(page->content());
    auto* row = rowLayout(pathRow, {0, 0, 0, 0}, 8);
    pathField_ = new ThemedTextField(
        tolvane::tr(QStringLiteral("storage_setup.path_label"), QStringLiteral("数据存储目录")),
        QStringLiteral("storage_setup_path_input"), pathRow);
    path_ = pathField_->lineEdit();
    pick_ = appIconButton(IconButtonVariant::tonal, QStringLiteral("folder"),
                          tolvane::tr(QStringLiteral("storage_setup.choose_dir"), QStringLiteral("选择目录")),
                          QStringLiteral("storage_setup_pick_directory"), pathRow);
    validate_ = appIconButton(IconButtonVariant::filled, QStringLiteral("checklist"),
                              tolvane::tr(QStringLiteral("storage_setup.validate_dir"), QStringLiteral("校验目录")),
                              QStringLiteral("storage_setup_validate_directory"), pathRow);
    row->addWidget(pathField_, 1);
    row->addWidget(pick_);
    row->addWidget(validate_);
    column->addWidget(pathRow);

    auto* messageHolder = new QWidget(page->content());
    messages_ = columnLayout(messageHolder, {0, 0, 0, 0}, 12);
    column->addWidget(messageHolder);

    progressHolder_ = new QWidget(page->content());
    // Gives the holder the layout that render() later fetches with layout() to add the progress
    // panel; without it that call would return null.
    columnLayout(progressHolder_, {0, 0, 0, 0});
    column->addWidget(progressHolder_);

    initialize_ = appButton(ButtonVariant::filled,
                            tolvane::tr(QStringLiteral("storage_setup.initialize_continue"), QStringLiteral("初始化并继续")),
                            QStringLiteral("storage_setup_initialize"), page->content());
    initialize_->setDefault(true);
    initializeIcon_ = new ButtonBusyIcon(initialize_, AppIcon::checkCircle);
    recheck_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.recheck"), QStringLiteral("重新检查")),
                         QStringLiteral("storage_setup_recheck"), page->content());
    setButtonIcon(recheck_, AppIcon::refresh);
    column->addWidget(initialize_, 0, Qt::AlignRight);
    column->addWidget(recheck_, 0, Qt::AlignRight);
    column->addStretch();
    // Once a check or an initialisation ends, the focus returns to the control that started it;
    // after an initialisation that hid its button, to the recheck that stands in its place.
    hold_ = new BusyFocusHold(this, {initialize_, recheck_, pathField_, pick_, validate_});

    // textEdited fires for typing but not for setText(), so a path filled in by the picker does
    // not pass through handlePathChanged(); runPick() clears the old validation itself.
    connect(path_, &QLineEdit::textEdited, this, [this] { handlePathChanged(); });
    connect(path_, &QLineEdit::returnPressed, this, [this] { validateCurrentPath(); });
    connect(pick_, &QToolButton::clicked, this, [this] { pickDirectory(); });
    connect(validate_, &QToolButton::clicked, this, [this] { validateCurrentPath(); });
    connect(initialize_, &QPushButton::clicked, this, [this] { initializeCurrentPath(); });
    connect(recheck_, &QPushButton::clicked, this, [this] { checkRuntimeReady(); });

    // Listening starts after all the controls exist, because render() touches nearly every one of
    // them. The direct call below draws the initial state.
    setupState_ = scope_.listen(storageSetupNotifierProvider, this, [this] { render(); });
    status_ = scope_.listen(storageSetupStatusProvider, this, [this] { render(); });
    render();
}

// Validation, initialisation and the comparison in canInitialize() all use this trimmed text, so
// spaces around the path make no difference between them.
QString StorageSetupPage::currentPath() const
{
    return path_->text().trimmed();
}

// An open directory picker counts as busy too, which keeps the path from being edited or
// initialised while a choice is pending.
bool StorageSetupPage::isBusy() const
{
    return notifier_.state().isLoading || pickingDirectory_;
}

bool StorageSetupPage::isInitialized() const
{
    const auto& initialization = notifier_.state().initialization;
    return initialization && initialization->success();
}

// A valid verdict counts only for the path it was given for. If "/data" was validated, "/data "
// still matches after trimming, but "/data2" does not and leaves the button disabled until it is
// validated in turn.
bool StorageSetupPage::canInitialize() const
{
    const StorageSetupActionState& state = notifier_.state();
    const QString path = currentPath();
    return state.validation && state.validation->outcome == StorageRootValidationOutcome::valid
        && state.validatedInputPath == path && !path.isEmpty() && !isBusy() && !isInitialized();
}

bool StorageSetupPage::showsBusyIcon() const
{
    return initializeIcon_->isBusy();
}

// Follows the same test as render(), so the result is the one of the two buttons that is shown.
QPushButton* StorageSetupPage::actionButton() const
{
    return isInitialized() ? recheck_ : initialize_;
}

QWidget* StorageSetupPage::entryControl() const
{
    // render() disables the surrounding field while busy, and Qt passes that on to the line edit
    // inside, so the action button is the fallback then.
    if (path_->isEnabled()) {
        return path_;
    }
    return actionButton();
}

void StorageSetupPage::render()
{
    const StorageSetupActionState& state = notifier_.state();
    const bool busy = isBusy();
    // Must come before the controls are disabled: Qt takes the focus away from a widget that
    // becomes disabled, and the hold would then find it already gone.
    if (busy) {
        hold_->hold();
    }
    pathField_->setEnabled(!busy);
    pick_->setEnabled(!busy);
    validate_->setEnabled(!busy);

    using Tone = StorageSetupMessagePanel::Tone;
    const QString errorGlyph = QStringLiteral("error_outline");
    QList<MessageSpec> messages;
    // The messages are independent and can appear together, in this order: validation, failed
    // request, failed picker, failed initialisation. A successful initialisation adds none, as the
    // progress panel stands for it.
    if (state.validation) {
        const bool valid = state.validation->outcome == StorageRootValidationOutcome::valid;
        messages.append({valid ? QStringLiteral("check_circle") : errorGlyph, validationPanelText(*state.validation),
                         valid ? Tone::primary : Tone::error});
    }
    if (state.requestFailure) {
        messages.append({errorGlyph, requestFailureText(*state.requestFailure), Tone::error});
    }
    if (directoryPickerFailed_) {
        messages.append({errorGlyph,
                         tolvane::tr(QStringLiteral("storage_setup.directory_picker_failed"),
                                     QStringLiteral("无法打开目录选择器，请重试。")),
                         Tone::error});
    }
    if (state.initialization && !state.initialization->success()) {
        messages.append({errorGlyph, initializationOutcomeText(state.initialization->outcome), Tone::error});
    }
    // render() runs on every state change, so the panels are rebuilt only when their content
    // differs; otherwise they would be destroyed and recreated for unrelated updates.
    if (messages != shownMessages_) {
        shownMessages_ = messages;
        clearLayout(messages_);
        for (const MessageSpec& message : messages) {
            auto* panel = new StorageSetupMessagePanel(message.glyph, message.text, message.tone);
            messages_->addWidget(panel);
            // The panel is created without a parent and gets one from addWidget(). Showing it
            // earlier would open it as a window of its own.
            panel->show();
        }
    }

    const bool initialized = isInitialized();
    if (initialized) {
        // Progress comes from the polled status, not from the notifier. While that status is
        // loading, has failed or carries no progress, the placeholder is shown.
        const AsyncValue<StorageSetupStatus>& status = scope_.read(storageSetupStatusProvider).state();
        StartupProgress progress = placeholderStartupProgress();
        if (status.hasValue() && status.value().startupProgress) {
            progress = *status.value().startupProgress;
        }
        if (!progress_) {
            progress_ = new StartupProgressPanel(progress, false, progressHolder_);
            progressHolder_->layout()->addWidget(progress_);
        } else if (!(progress_->progress() == progress)) {
            progress_->setProgress(progress, false);
        }
    } else if (progress_) {
        // Clearing the pointer at once matters because deleteLater() acts only when control
        // returns to the event loop; a render before that must build a new panel instead of
        // reusing this one.
        progress_->deleteLater();
        progress_ = nullptr;
    }
    progressHolder_->setVisible(initialized);
    initialize_->setVisible(!initialized);
    recheck_->setVisible(initialized);
    // Set on every pass, since the result depends on the typed path and the busy state as well as
    // on the verdict.
    initialize_->setEnabled(canInitialize());
    initializeIcon_->setBusy(busy);
    // Released last, once the controls are enabled and the right button is visible, because a
    // disabled or hidden widget cannot take the focus back.
    if (!busy) {
        hold_->release();
    }
}

// The explicit render() is needed because the picker flag is not part of the notifier's state, so
// clearing it notifies no listener.
void StorageSetupPage::handlePathChanged()
{
    directoryPickerFailed_ = false;
    notifier_.clearValidation();
    render();
}

// An empty path is sent as well; the verdict pathRequired exists for that case.
void StorageSetupPage::validateCurrentPath()
{
    launchGuarded(notifier_.validateRoot(currentPath()));
}

void StorageSetupPage::pickDirectory()
{
    // Stops a second dialog from opening over the first. The flag is set before the coroutine
    // starts, so a click arriving while the dialog is open returns here.
    if (pickingDirectory_) {
        return;
    }
    pickingDirectory_ = true;
    directoryPickerFailed_ = false;
    render();
    launchGuarded(runPick(QPointer<StorageSetupPage>(this)));
}

// Runs one picker dialog and, when a folder is chosen, validates it at once. The page exists up to
// the first suspension, so `self` is used unchecked there; the dialog may outlast the page, so
// each later use is tested.
QCoro::Task<void> StorageSetupPage::runPick(QPointer<StorageSetupPage> self)
{
    // The shared pointer keeps the picker alive while the dialog is open, and the logger is built
    // from the page's tag so that a failure can be logged without the page.
    std::shared_ptr<DirectoryPicker> picker = self->scope_.read(directoryPickerProvider);
    const TaggedLogger logger(self->logger_.tag());
    const QString title =
        tolvane::tr(QStringLiteral("storage_setup.select_dialog_title"), QStringLiteral("选择数据存储目录"));
    // Other exceptions are kept until the busy flag has been reset and then rethrown to the
    // guarded launch; leaving at once would keep the page locked.
    std::exception_ptr passOn;
    try {
        QCoro::Task<std::optional<QString>> picking = picker->getDirectoryPath(title, self.data());
        const std::optional<QString> path = co_await picking;
        // A cancelled dialog or a blank result changes nothing: the typed path and its verdict
        // stay.
        if (self && path && !path->trimmed().isEmpty()) {
            // The text must be set first, because validateCurrentPath() reads the path back from
            // the field.
            self->path_->setText(*path);
            self->notifier_.clearValidation();
            self->validateCurrentPath();
        }
    } catch (const PlatformError& error) {
        // Logged even when the page has gone meanwhile.
        logger.w(QStringLiteral("目录选择器调用失败: code=") + error.code(), {.error = error});
        if (self) {
            self->directoryPickerFailed_ = true;
        }
    } catch (...) {
        passOn = std::current_exception();
    }
    // Reached after a choice, a cancel and a failure alike. The render is explicit because the
    // flag belongs to the page and no provider announces it.
    if (self) {
        self->pickingDirectory_ = false;
        self->render();
    }
    if (passOn) {
        std::rethrow_exception(passOn);
    }
}

// Repeats only the test for an empty path; the other conditions are enforced by canInitialize()
// through the button's enabled state.
void StorageSetupPage::initializeCurrentPath()
{
    const QString path = currentPath();
    if (path.isEmpty()) {
        return;
    }
    launchGuarded(runInitialize(QPointer<StorageSetupPage>(this), path));
}

// The path is taken by value, so the coroutine keeps its own copy whatever happens to the field or
// the page meanwhile.
QCoro::Task<void> StorageSetupPage::runInitialize(QPointer<StorageSetupPage> self, QString path)
{
    QCoro::Task<InitializeStorageRootResult> initializing = self->notifier_.initializeRoot(path);
    const InitializeStorageRootResult result = co_await initializing;
    // A failed outcome needs no handling here, since render() takes it from the notifier's state.
    // Success includes alreadyInitialized, so choosing a root that is already set up continues in
    // the same way.
    if (!result.success() || !self) {
        co_return;
    }
    // The ready provider follows the same status, so one invalidation renews both.
    self->scope_.invalidate(storageSetupStatusProvider);
    // The callback is copied into the coroutine because it may lead to the page being destroyed
    // while it is still awaited; the member would be gone by then. An empty callback is skipped.
    OnInitialized onInitialized = self->onInitialized_;
    if (onInitialized) {
        QCoro::Task<void> moving = onInitialized();
        co_await moving;
    }
}

void StorageSetupPage::checkRuntimeReady()
{
    launchGuarded(runRecheck(QPointer<StorageSetupPage>(this)));
}

// Reconnects first and then has the status read afresh, so that the new read can use the new
// connection.
QCoro::Task<void> StorageSetupPage::runRecheck(QPointer<StorageSetupPage> self)
{
    auto reconnect = self->scope_.read(storageSetupReconnectProvider);
    QCoro::Task<bool> reconnecting = reconnect();
    // The returned bool is dropped on purpose of the flow: the status is renewed after either
    // answer, and the view follows from that status. An exception, however, skips the renewal and
    // goes to the guarded launch.
    co_await reconnecting;
    if (self) {
        self->scope_.invalidate(storageSetupStatusProvider);
    }
}

}  // namespace tolvane
