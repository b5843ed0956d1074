/*
 * Shows the trust state of the active space's certificate as a settings row and runs the actions
 * on it. Changes in the watched providers lead to render, which asks shownStatus what to show; a
 * tap opens a details dialog whose buttons start recheck, export, install or remove. busyAction_
 * lets one of the last three run at a time and disables the row meanwhile. The result of an
 * install or remove is kept with its space and takes precedence over the provider's data until a
 * recheck. Coroutines here must test that the tile still exists after each wait before using it.
 */
#include "features/network_settings/presentation/os_trust_status_tile.h"

#include "features/auth/data/auth_service_provider.h"
#include "features/auth/state/os_trust_status_providers.h"
#include "features/lan_share/presentation/common/glyph_titled_dialog.h"
#include "features/network_settings/presentation/os_trust/os_trust_admin.h"
#include "features/network_settings/presentation/os_trust/os_trust_labels.h"

#include "core/async/guarded_launch.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/settings_rows/settings_tile.h"
#include "core/theme/color_lerp.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/focus/busy_focus_hold.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/dialogs/save_path_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/workspace/active_space_providers.h"
#include "core/workspace/system_info_streams.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <stdexcept>

namespace tolvane {

namespace {

constexpr int kLabelColumn = 88;
constexpr int kCompactWidth = 600;
// The plate and the pill are filled with the status colour at these opacities, 12 and 10 percent,
// so the shield and the text in the full colour stand out from them.
constexpr double kIconTint = 0.12;
constexpr double kPillTint = 0.10;

// The fixed label width lines the values up from row to row, and long values such as a fingerprint
// can be selected for copying. The row has no parent until the caller adds it to a layout.
QWidget* detailRow(const QString& label, const QString& value, bool monospace = false)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 2, 0, 2});
    QLabel* name = themedLabel(label, sizeLook(12, QFont::Medium, onSurfaceVariant()));
    name->setFixedWidth(kLabelColumn);
    line->addWidget(name, 0, Qt::AlignTop);
    QLabel* shown = themedLabel(value, sizeLook(12, QFont::Normal, onSurface()));
    shown->setWordWrap(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (monospace)
        shown->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    line->addWidget(shown, 1);
    return row;
}

// The PEM is written whole or not at all, off the UI thread.
void writeCertificate(const QString& path, const QByteArray& pem)
{
    // QSaveFile writes to a temporary file and puts it in place of the target only on commit.
    // Throwing before that leaves an existing file at the path as it was. A short write counts as
    // a failure too.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pem) != pem.size() || !file.commit())
        throw std::runtime_error("writing the exported certificate failed");
}

// Built outside the coroutines: GCC 12 cannot keep a QStringLiteral inside a braced list in a
// coroutine frame.
QString confirmText(const char* key, const char* fallback, const QString& spaceId)
{
    // Fills the placeholder with the id itself, not the space's name as the row's subtitle does:
    // for an id of team1 the text reads Space "team1".
    return t(key, fallback, {{QStringLiteral("spaceId"), spaceId}});
}

QStringList pemExtensions()
{
    return {QStringLiteral("pem")};
}

} // namespace

OsTrustStatusTile::OsTrustStatusTile(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("os_trust_status_tile"));
    auto* column = columnLayout(this, {0, 0, 0, 0});
    // The shield and its plate in the colour of the status shown.
    plate_ = new TintedBox(ColorFn(), 8);
    auto* plateLine = rowLayout(plate_, {6, 6, 6, 6});
    shield_ = new QLabel;
    shield_->setFixedSize(20, 20);
    plateLine->addWidget(shield_);
    auto* trailing = new QWidget;
    auto* ends = rowLayout(trailing, {0, 0, 0, 0});
    ring_ = new CircularProgress(16, 2, schemeColorOf(&ColorScheme::primary));
    ends->addWidget(ring_);
    pill_ = new TintedBox(ColorFn(), 10);
    pill_->setObjectName(QStringLiteral("os_trust_status_pill"));
    auto* pillLine = rowLayout(pill_, {8, 2, 8, 2});
    // Reads shownKind_ when it is called instead of capturing a kind, so the label follows later
    // states. A change of kind alone does not call it, which is why paintStatusColour does so
    // through applyThemeWatches.
    pillText_ = themedLabel(QString(), sizeLook(12, QFont::Medium, [this](const ThemeData& t) {
        return osTrustStatusColor(shownKind_)(t);
    }));
    pillLine->addWidget(pillText_);
    ends->addWidget(pill_);
    chevron_ = settingsChevron();
    ends->addWidget(chevron_);
    row_ = new SettingsTile(plate_, t("settings.os_trust.title", "共享空间安全证书"), {}, trailing, {},
        QStringLiteral("os_trust_status_row"));
    // The subtitle can hold a space name or an error message, which must not be taken for markup.
    row_->subtitleLabel()->setTextFormat(Qt::PlainText);
    column->addWidget(row_);
    // An action under way disables the row: the focus waits on the tile meanwhile.
    focusHold_ = new BusyFocusHold(this, {row_});
    // The shield is drawn in the status colour of the theme in force.
    watchTheme(shield_, this, [this] { paintShield(); });

    // The list type is spelled out because the providers have different types and share only the
    // ProviderBase base. The space list is watched for the name in the subtitle, the other two for
    // the space and its status.
    for (const ProviderBase* watched : std::initializer_list<const ProviderBase*>{
             &activeSpaceOsTrustStatusProvider, &activeSpaceIdProvider, &workspaceListProvider})
        watching_.push_back(scope_.listen(*watched, this, [this] { render(); }));
    // Needs every widget above, and fills in the state before the first change is reported.
    render();
}

OsTrustStatusTile::~OsTrustStatusTile() = default;

QString OsTrustStatusTile::spaceId() const
{
    // Trimmed, so an id of blanks counts as no space, which the callers test with isEmpty.
    return scope_.read(activeSpaceIdProvider).trimmed();
}

// Picks the status in a fixed order: with data, the last action's result if there is one for this
// space, else the data; with an error, a failed status carrying its message, even over an action's
// result; while still waiting, the action's result, and without one a default status with loading
// set to true.
OsTrustStatusInfo OsTrustStatusTile::shownStatus(bool* loading) const
{
    const QString space = spaceId();
    // The result counts only for the space it was made for, so switching to another space does not
    // show it there. override is an ordinary variable name here, since the word is special only in
    // a member function's declaration.
    const std::optional<OsTrustStatusInfo> override =
        lastActionSpaceId_ == space ? lastActionStatus_ : std::nullopt;
    const AsyncValue<OsTrustStatusInfo>& value = scope_.read(activeSpaceOsTrustStatusProvider).state();
    if (loading)
        *loading = false;
    if (value.kind() == AsyncValue<OsTrustStatusInfo>::Kind::Data)
        return override.value_or(value.value());
    if (value.hasError()) {
        OsTrustStatusInfo failed = OsTrustStatusInfo::local(OsTrustStatusKind::failed, publicErrorMessage(value.error()), space);
        failed.scope = OsTrustScopeKind::unspecified;
        return failed;
    }
    if (override)
        return *override;
    if (loading)
        *loading = true;
    return OsTrustStatusInfo();
}

void OsTrustStatusTile::inform(const QString& message)
{
    scope_.read(appFeedbackProvider).info(message);
}

// Sets the whole row from the current state and may be called at any time. shownKind_ and loading_
// have to be set first, because the painting and showPill read them.
void OsTrustStatusTile::render()
{
    const OsTrustStatusInfo status = shownStatus(&loading_);
    const QString space = spaceId();
    shownKind_ = status.kind;
    const QString label = osTrustStatusLabel(status);
    row_->setSubtitle(space.isEmpty()
        ? t("settings.os_trust.invalid_space", "当前空间无效")
        : t("settings.os_trust.subtitle", "空间：{spaceId} · {status}",
              {{QStringLiteral("spaceId"), spaceNameOf(scope_.read(workspaceListProvider), space)},
               {QStringLiteral("status"), label}}));
    pillText_->setText(label);
    paintStatusColour();
    ring_->setVisible(loading_);
    chevron_->setVisible(!loading_);
    showPill();
    // No tap while loading, as there is no status to detail yet. The action reads the space and
    // status afresh when tapped instead of keeping those of this render.
    row_->setTapAction(loading_ ? std::function<void()>() : std::function<void()>([this] {
        launchGuarded(showDetails(spaceId(), shownStatus()));
    }));
    // The focus is held before the row is disabled, since Qt takes the focus away from a widget
    // that becomes disabled, and is released only once the row can take it again.
    const bool idle = busyAction_.isEmpty();
    if (!idle)
        focusHold_->hold();
    row_->setEnabled(idle);
    if (idle)
        focusHold_->release();
}

void OsTrustStatusTile::paintStatusColour()
{
    // The fills capture the colour function by value, so they stay valid after this call and can
    // be worked out again for another theme.
    const ColorFn colour = osTrustStatusColor(shownKind_);
    plate_->setFill([colour](const ThemeData& t) { return withAlpha(colour(t), kIconTint); });
    pill_->setFill([colour](const ThemeData& t) { return withAlpha(colour(t), kPillTint); });
    paintShield();
    applyThemeWatches(pillText_);
}

void OsTrustStatusTile::paintShield()
{
    // The colour is baked into the pixmap, so it has to be drawn again for a new theme as well as
    // a new status. The pixel ratio keeps it sharp on scaled screens.
    const QColor colour = osTrustStatusColor(shownKind_)(themeOf(shield_));
    shield_->setPixmap(glyphPixmap(QStringLiteral("shield"), 20, colour, shield_->devicePixelRatioF()));
}


// The pill only on a row of the compact width or more; before the row is placed, as if it were.
void OsTrustStatusTile::showPill()
{
    // Once visible, a tile 599 wide hides the pill and one 600 wide shows it. For a valid space
    // the subtitle carries the same label, so a narrow row still tells the status.
    pill_->setVisible(!loading_ && (width() >= kCompactWidth || !isVisible()));
}

void OsTrustStatusTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showPill();
}

// The kept result goes first, otherwise shownStatus would prefer it to the data fetched anew. Both
// the provider of this space and that of the active space are invalidated.
void OsTrustStatusTile::recheck()
{
    lastActionSpaceId_.reset();
    lastActionStatus_.reset();
    scope_.invalidate(osTrustStatusProvider(spaceId()));
    scope_.invalidate(activeSpaceOsTrustStatusProvider);
    render();
}

// Takes its arguments by value, because a reference could dangle once the coroutine is suspended.
// The dialog is a snapshot: its rows and the enabled state of its buttons are not updated while it
// is open.
QCoro::Task<void> OsTrustStatusTile::showDetails(QString space, OsTrustStatusInfo status)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    column->addWidget(detailRow(t("settings.os_trust.current_space", "当前空间"),
        space.isEmpty() ? t("settings.os_trust.invalid", "无效")
                        : spaceNameOf(scope_.read(workspaceListProvider), space)));
    column->addWidget(detailRow(t("settings.os_trust.app_trust", "App 内信任"),
        space.isEmpty() ? t("settings.os_trust.unavailable", "不可用") : t("settings.os_trust.enabled", "已启用")));
    column->addWidget(detailRow(t("settings.os_trust.system_status", "系统状态"), osTrustStatusLabel(status)));
    column->addWidget(detailRow(t("settings.os_trust.scope", "信任范围"), osTrustScopeLabel(status.scope)));
    // From here on a detail gets a row only when the status carries it.
    if (!status.os.isEmpty())
        column->addWidget(detailRow(t("settings.os_trust.system", "系统"), status.os));
    if (!status.installLocation.isEmpty())
        column->addWidget(detailRow(t("settings.os_trust.install_location", "安装位置"), status.installLocation));
    if (!status.fingerprintSha256.isEmpty())
        column->addWidget(detailRow(QStringLiteral("SHA-256"), status.fingerprintSha256, true));
    if (!status.subject.isEmpty())
        column->addWidget(detailRow(t("settings.os_trust.subject", "主题"), status.subject));
    if (!status.issuer.isEmpty())
        column->addWidget(detailRow(t("settings.os_trust.issuer", "颁发者"), status.issuer));
    if (status.notAfter)
        column->addWidget(detailRow(t("settings.os_trust.valid_until", "有效期至"), osTrustFormatDateTime(*status.notAfter)));
    if (status.lastVerifiedAt)
        column->addWidget(detailRow(t("settings.os_trust.last_checked", "最后检查"), osTrustFormatDateTime(*status.lastVerifiedAt)));
    if (!status.errorMessage.isEmpty())
        column->addWidget(detailRow(t("settings.os_trust.error", "错误"), status.errorMessage));

    // A recheck needs only that no action is running; export, install and remove also need a space
    // to act on.
    const bool idle = busyAction_.isEmpty();
    const bool usable = idle && !space.isEmpty();
    QPushButton* recheckButton = appButton(ButtonVariant::text, t("settings.os_trust.recheck", "重新检查"),
        QStringLiteral("os_trust_recheck"));
    recheckButton->setEnabled(idle);
    QPushButton* exportButton = appButton(ButtonVariant::text, t("common.export", "导出"), QStringLiteral("os_trust_export"));
    exportButton->setEnabled(usable);
    QList<QWidget*> actions{recheckButton, exportButton};
    QPushButton* removeButton = nullptr;
    if (osTrustOffersRemove(status.kind)) {
        removeButton = appButton(ButtonVariant::text, t("common.remove", "移除"), QStringLiteral("os_trust_remove"));
        removeButton->setEnabled(usable);
        actions.append(removeButton);
    }
    QPushButton* installButton = nullptr;
    if (osTrustOffersInstall(status.kind)) {
        installButton = appButton(ButtonVariant::filled, t("settings.os_trust.install", "安装"), QStringLiteral("os_trust_install"));
        installButton->setEnabled(usable);
        actions.append(installButton);
    }
    QPushButton* close = appButton(ButtonVariant::text, t("common.close", "关闭"), QStringLiteral("os_trust_close"));
    actions.append(close);

    const QString title = t("settings.os_trust.title", "共享空间安全证书");
    const ResponsiveDialogSettings frame = glyphTitledDialogSettings(
        glyphLabel(QStringLiteral("shield"), 22, osTrustStatusColor(status.kind)), title, kStyleSpacing, content, actions);
    // The dialog deletes itself on closing and is also a child of the tile, so both are held by
    // QPointer. The buttons' connections have the dialog as context and end with it.
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(this, frame);
    dialog->setObjectName(QStringLiteral("os_trust_details"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<OsTrustStatusTile> self(this);
    connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    // The details close before the recheck because they show the old status.
    connect(recheckButton, &QPushButton::clicked, dialog, [dialog, self] {
        dialog->finishWith(false);
        if (self)
            self->recheck();
    });
    // Unlike the other actions, export leaves the details open, as it does not change the status
    // they show.
    connect(exportButton, &QPushButton::clicked, dialog, [self, space] {
        if (self)
            launchGuarded(self->exportCertificate(space));
    });
    if (removeButton)
        connect(removeButton, &QPushButton::clicked, dialog, [dialog, self, space] {
            // Closed first, so the confirmation does not open on top of details that the action is
            // about to outdate.
            dialog->finishWith(false);
            if (self)
                launchGuarded(self->remove(space));
        });
    if (installButton)
        connect(installButton, &QPushButton::clicked, dialog, [dialog, self, space] {
            dialog->finishWith(false);
            if (self)
                launchGuarded(self->install(space));
        });
    dialog->open();
    {
        auto awaiting1 = AppDialog::answerOf(dialog);
        co_await std::move(awaiting1);
    }
}

// Works on the space shown in the details, even if another has become active since.
QCoro::Task<void> OsTrustStatusTile::install(QString space)
{
    QPointer<OsTrustStatusTile> self(this);
    ConfirmOptions options;
    options.confirmKey = QStringLiteral("os_trust_install_confirm");
    auto awaiting2 = AppDialog::confirm(this, t("settings.os_trust.install_ca", "安装 Space CA"),
        confirmText("settings.os_trust.install_confirm", "将 Space \"{spaceId}\" 的 CA 安装到当前用户系统信任库。", space),
        t("settings.os_trust.install", "安装"), options);
    const std::optional<bool> yes = co_await std::move(awaiting2);
    // The answer is an optional: both an explicit no and a dialog dismissed without an answer
    // differ from true and stop here.
    if (yes != true || !self)
        co_return;
    {
        auto awaiting3 = runStatusAction(true, space, t("settings.os_trust.install_success", "Space CA 已安装"));
        co_await std::move(awaiting3);
    }
}

// Follows the same path as install, but asks through the confirmation for dangerous actions, with
// its own button label.
QCoro::Task<void> OsTrustStatusTile::remove(QString space)
{
    QPointer<OsTrustStatusTile> self(this);
    DangerOptions options;
    options.confirmLabel = t("common.remove", "移除");
    options.confirmKey = QStringLiteral("os_trust_remove_confirm");
    auto awaiting4 = AppDialog::confirmDanger(this, t("settings.os_trust.remove_ca", "移除 Space CA"),
        confirmText("settings.os_trust.remove_confirm", "将 Space \"{spaceId}\" 的 CA 从当前用户系统信任库移除。", space),
        options);
    const std::optional<bool> yes = co_await std::move(awaiting4);
    if (yes != true || !self)
        co_return;
    {
        auto awaiting5 = runStatusAction(false, space, t("settings.os_trust.remove_success", "Space CA 已移除"));
        co_await std::move(awaiting5);
    }
}

QCoro::Task<void> OsTrustStatusTile::runStatusAction(bool installing, QString space, QString successMessage)
{
    // Tested again although the buttons were disabled by it, because another action may have
    // started while the details or the confirmation were open.
    if (!busyAction_.isEmpty())
        co_return;
    busyAction_ = installing ? QStringLiteral("install") : QStringLiteral("remove");
    render();
    QPointer<OsTrustStatusTile> self(this);
    // The local shared_ptr keeps the admin alive through the wait, even if the tile is gone by
    // then.
    std::shared_ptr<OsTrustAdmin> admin = scope_.read(osTrustAdminProvider);
    try {
        auto awaiting6 = (installing ? admin->install(space) : admin->remove(space));
        OsTrustStatusInfo result = co_await std::move(awaiting6);
        if (!self)
            co_return;
        // Kept whether or not the action succeeded, so the row shows what it returned. If the call
        // throws, the earlier result stays and only a message is given.
        lastActionSpaceId_ = space;
        lastActionStatus_ = result;
        scope_.invalidate(osTrustStatusProvider(space));
        scope_.invalidate(activeSpaceOsTrustStatusProvider);
        inform(result.success ? successMessage : result.displayMessage());
    } catch (...) {
        if (!self)
            co_return;
        inform(publicErrorMessage(std::current_exception()));
    }
    // Success, a reported failure and an exception all come through here; only a vanished tile
    // returns earlier. Without the clearing the row would stay disabled.
    busyAction_.clear();
    render();
}

// Fetches the certificate, asks where to save it, writes it on a worker and then shows it in the
// file manager. The row stays disabled throughout, also while the save dialog is open.
QCoro::Task<void> OsTrustStatusTile::exportCertificate(QString space)
{
    if (!busyAction_.isEmpty())
        co_return;
    busyAction_ = QStringLiteral("export");
    render();
    QPointer<OsTrustStatusTile> self(this);
    try {
        auto awaiting7 = scope_.read(authServiceProvider)->exportSpaceTrustAnchor(space);
        const ExportSpaceTrustAnchorResult result = co_await std::move(awaiting7);
        if (!self)
            co_return;
        // A reply that claims success but brings no certificate is treated as a failure, so no
        // empty file is offered for saving.
        if (result.success && !result.certificatePem.isEmpty()) {
            // Without a name from the service, a space id of team1 suggests space-team1-ca.pem.
            const QString suggested = result.filename.isEmpty() ? QStringLiteral("space-") + space + QStringLiteral("-ca.pem") : result.filename;
            auto awaiting8 = pickSavePath(QPointer<QWidget>(this),
                t("settings.os_trust.export_ca", "导出 Space CA"), suggested, pemExtensions());
            const std::optional<QString> path = co_await std::move(awaiting8);
            // A cancelled save dialog gives no path: nothing is written or reported, and the row
            // is simply enabled again.
            if (path && self) {
                const QByteArray pem = result.certificatePem;
                const QString target = *path;
                {
                    // The worker gets its own copies of the path and the data and does not touch
                    // the tile, which may be destroyed while the file is being written.
                    auto awaiting9 = runOnWorker([target, pem] { writeCertificate(target, pem); });
                    co_await std::move(awaiting9);
                }
                if (self) {
                    inform(t("settings.os_trust.export_success", "Space CA 已导出"));
                    {
                        auto awaiting10 = FileUtilsService::instance().revealInExplorer(target);
                        co_await std::move(awaiting10);
                    }
                }
            }
        } else {
            // No wait lies between the last test of self and this branch, so the tile can be used
            // without another.
            inform(result.message.isEmpty() ? t("settings.os_trust.export_failed", "导出失败") : result.message);
        }
    } catch (...) {
        if (self)
            inform(publicErrorMessage(std::current_exception()));
    }
    // The steps above can end with the tile gone, so it is tested once more before the busy mark
    // is cleared and the row enabled.
    if (!self)
        co_return;
    busyAction_.clear();
    render();
}

} // namespace tolvane
