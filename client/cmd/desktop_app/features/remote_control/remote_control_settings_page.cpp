#include "features/remote_control/remote_control_settings_page.h"

#include "features/remote_control/pairing_card.h"
#include "features/remote_control/remote_control_card.h"
#include "features/remote_control/remote_device_card.h"
#include "features/remote_control/remote_device_view.h"

#include "features/chat/engine/llm_gateway_providers.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

const TaggedLogger logger(QStringLiteral("RemoteControlSettings"));

constexpr double kSpinnerSize = 32;
constexpr double kSpinnerStroke = 3;

QWidget* textCard(const QString& glyph, const QString& title, const QString& subtitle, QWidget* action,
    const QString& key)
{
    auto* card = new RemoteControlCard;
    card->setObjectName(key);
    auto* row = rowLayout(card, {0, 0, 0, 0});
    if (!glyph.isEmpty())
        row->addWidget(glyphLabel(glyph, 24, [](const ThemeData& theme) { return theme.colorScheme.error; }));
    auto* texts = new QVBoxLayout;
    texts->addWidget(themedLabel(title, styleLook(&TextTheme::bodyMedium, onSurface())));
    if (!subtitle.isEmpty())
        texts->addWidget(themedLabel(subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(texts, 1);
    if (action)
        row->addWidget(action);
    return card;
}

} // namespace

RemoteControlSettingsPage::Parts RemoteControlSettingsPage::buildParts(QWidget* parent)
{
    auto* content = new QWidget;
    content->setMaximumWidth(kMaxWidth);
    auto* outer = columnLayout(content, {0, 0, 0, 0});
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh")), QStringLiteral("remote_control_refresh"));
    bar->addWidget(refresh);
    outer->addLayout(bar);

    auto* scroll = framelessScrollArea();
    scroll->viewport()->setAutoFillBackground(false);
    // Not a stop of its own: Tab moves between the controls inside, and the area brings the one
    // with the focus into sight.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    // Room for the scroll bar, so it never covers the cards' right edge.
    column->setContentsMargins(0, 0, 14, 0);
    column->setSpacing(12);
    auto* pairingSlot = new QVBoxLayout;
    column->addLayout(pairingSlot);
    column->addWidget(themedLabel(t("remote_control.devices.title"), styleLook(&TextTheme::titleMedium, onSurface())));
    column->addWidget(themedLabel(t("remote_control.devices.description"),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    auto* deviceSlot = columnLayout(8);
    column->addLayout(deviceSlot);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    followWindowHeight(content, parent, [](int window) { return int(window * kHeightFactor); });

    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close")),
        QStringLiteral("remote_control_close"));
    close->setAutoDefault(false);

    ResponsiveDialogSettings frame = titledDialogSettings(t("remote_control.title"),
        content, {close}, {.barrierDismissible = true});
    return Parts{frame, refresh, pairingSlot, deviceSlot, close};
}

RemoteControlSettingsPage::RemoteControlSettingsPage(QWidget* parent, ProviderContainer& container,
    std::optional<RemotePairingScope> scope)
    : RemoteControlSettingsPage(parent, container, std::move(scope), buildParts(parent))
{
}

RemoteControlSettingsPage::RemoteControlSettingsPage(QWidget* parent, ProviderContainer& container,
    std::optional<RemotePairingScope> scope, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , container_(container)
    , gateway_(container.read(remoteControlGatewayProvider))
    , scope_(std::move(scope))
    , parts_(parts)
    , devicesShown_({.keyOf = [](const llm::RemoteDevice& device) { return QString::fromStdString(device.device_id()); },
          .make = [this](const llm::RemoteDevice& device) { return makeDeviceRow(device); },
          .update = [this](RemoteDeviceCard* row, const llm::RemoteDevice& device) {
              row->setDevice(device, revoking_.count(device.device_id()) > 0);
          }})
{
    setObjectName(QStringLiteral("remote_control_settings"));
    connect(parts_.close, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts_.refresh, &QToolButton::clicked, this, [this] { loadDevices(); });
    build();
    render();
    QMetaObject::invokeMethod(this, [this] { loadDevices(); }, Qt::QueuedConnection);
}

QCoro::Task<void> RemoteControlSettingsPage::show(QWidget* parent, ProviderContainer& container,
    std::optional<RemotePairingScope> scope)
{
    QCoro::Task<std::optional<bool>> closing = showSelfDeletingDialog(new RemoteControlSettingsPage(parent, container, std::move(scope)));
    co_await closing;
}

void RemoteControlSettingsPage::loadDevices()
{
    launchGuarded(runLoad(Self(this)));
}

QCoro::Task<void> RemoteControlSettingsPage::runLoad(Self self)
{
    self->devices_ = Loading{};
    self->render();
    try {
        QCoro::Task<std::vector<llm::RemoteDevice>> listing = self->gateway_->listDevices();
        std::vector<llm::RemoteDevice> devices = co_await listing;
        if (!self)
            co_return;
        self->devices_ = Ready{std::move(devices)};
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logger.w(QStringLiteral("Listing remote devices failed"), {.error = error});
        if (!self)
            co_return;
        self->devices_ = Failed{publicErrorMessage(error)};
    }
    self->render();
}

void RemoteControlSettingsPage::createPairing()
{
    if (!scope_ || creating_)
        return;
    creating_ = true;
    if (!pendingDraft_)
        pendingDraft_ = gateway_->createDraft(scope_->projectId, scope_->runId, scope_->threadId);
    render();
    launchGuarded(runCreate(Self(this)));
}

QCoro::Task<void> RemoteControlSettingsPage::runCreate(Self self)
{
    AppFeedbackNotifier& feedback = self->container_.read(appFeedbackProvider);
    try {
        QCoro::Task<llm::RemotePairingChallenge> creating = self->gateway_->createPairing(*self->pendingDraft_);
        llm::RemotePairingChallenge challenge = co_await creating;
        if (!self)
            co_return;
        self->challenge_ = std::move(challenge);
        self->pendingDraft_.reset();
        self->creating_ = false;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logger.w(QStringLiteral("Creating a remote pairing failed"), {.error = error});
        if (!self)
            co_return;
        // The draft stays, so the next attempt repeats its request id and code.
        self->creating_ = false;
        feedback.error(publicErrorMessage(error));
    }
    self->render();
}

void RemoteControlSettingsPage::revoke(const llm::RemoteDevice& device)
{
    launchGuarded(runRevoke(Self(this), device));
}

QCoro::Task<void> RemoteControlSettingsPage::runRevoke(Self self, llm::RemoteDevice device)
{
    const std::string deviceId = device.device_id();
    DangerOptions options;
    options.confirmLabel = t("remote_control.revoke.confirm");
    options.cancelLabel = tolvane::tr(QStringLiteral("common.cancel"));
    options.confirmKey = MCPDebugKeys::remoteControlRevokeConfirm(QString::fromStdString(deviceId));
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirmDanger(self, t("remote_control.revoke.title"),
        tolvane::tr(QStringLiteral("remote_control.revoke.message"), std::nullopt,
            {{QStringLiteral("device"), RemoteDeviceView::label(device)}}),
        options);
    const std::optional<bool> confirmed = co_await asking;
    if (!confirmed.value_or(false) || !self)
        co_return;
    AppFeedbackNotifier& feedback = self->container_.read(appFeedbackProvider);
    self->revoking_.insert(deviceId);
    self->render();
    try {
        QCoro::Task<llm::RemoteDevice> revoking = self->gateway_->revokeDevice(deviceId);
        co_await revoking;
        if (!self)
            co_return;
        feedback.success(t("remote_control.revoke.success"));
        QCoro::Task<void> reload = runLoad(self);
        co_await reload;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logger.w(QStringLiteral("Revoking a remote device failed"), {.error = error});
        if (self)
            feedback.error(publicErrorMessage(error));
    }
    if (self) {
        self->revoking_.erase(deviceId);
        self->render();
    }
}

QCoro::Task<void> RemoteControlSettingsPage::runCopy(Self self, QString value)
{
    std::shared_ptr<TextClipboard> clipboard = self->container_.read(textClipboardProvider);
    AppFeedbackNotifier& feedback = self->container_.read(appFeedbackProvider);
    try {
        QCoro::Task<void> writing = clipboard->writeText(std::move(value));
        co_await writing;
    } catch (...) {
        logger.w(QStringLiteral("Copying to the clipboard failed"), {.error = std::current_exception()});
        co_return;
    }
    if (self)
        feedback.success(t("remote_control.copy.success"));
}

void RemoteControlSettingsPage::build()
{
    const Follow shown(this, &RemoteControlSettingsPage::stateChanged);
    if (scope_) {
        const Self self(this);
        pairing_ = new PairingCard(challenge_, creating_, [self] {
            if (self)
                self->createPairing();
        }, [self](QString value) {
            if (self)
                launchGuarded(runCopy(self, std::move(value)));
        });
        parts_.pairingSlot->addWidget(pairing_);
    }

    auto* spinner = new CircularProgress(kSpinnerSize, kSpinnerStroke, QColor());
    spinner->setObjectName(QStringLiteral("remote_control_devices_loading"));
    bindShown(spinner, shown, [this] { return std::holds_alternative<Loading>(devices_); });
    parts_.deviceSlot->addWidget(spinner, 0, Qt::AlignCenter);

    auto* failed = new RemoteControlCard;
    failed->setObjectName(QStringLiteral("remote_control_devices_failed"));
    auto* failedRow = rowLayout(failed, {0, 0, 0, 0});
    failedRow->addWidget(glyphLabel(QStringLiteral("error_outline"), 24, [](const ThemeData& theme) { return theme.colorScheme.error; }));
    auto* failedTexts = new QVBoxLayout;
    auto* failedTitle = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
    bindText(failedTitle, shown, [] { return t("remote_control.devices.load_failed"); });
    failedTexts->addWidget(failedTitle);
    auto* failedMessage = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    const auto message = [this] {
        const auto* failure = std::get_if<Failed>(&devices_);
        return failure ? failure->message : QString();
    };
    bindText(failedMessage, shown, message);
    bindShown(failedMessage, shown, [message] { return !message().isEmpty(); });
    failedTexts->addWidget(failedMessage);
    failedRow->addLayout(failedTexts, 1);
    auto* retry = appButton(ButtonVariant::text, QString(), QStringLiteral("remote_control_retry"));
    bindText(retry, shown, [] { return tolvane::tr(QStringLiteral("common.retry")); });
    connect(retry, &QPushButton::clicked, this, [this] { loadDevices(); });
    failedRow->addWidget(retry);
    bindShown(failed, shown, [this] { return std::holds_alternative<Failed>(devices_); });
    parts_.deviceSlot->addWidget(failed);

    auto* empty = new RemoteControlCard;
    empty->setObjectName(QStringLiteral("remote_control_devices_empty"));
    auto* emptyRow = rowLayout(empty, {0, 0, 0, 0});
    auto* emptyText = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
    bindText(emptyText, shown, [] { return t("remote_control.devices.empty"); });
    emptyRow->addWidget(emptyText, 1);
    bindShown(empty, shown, [this] {
        const auto* ready = std::get_if<Ready>(&devices_);
        return ready && ready->devices.empty();
    });
    parts_.deviceSlot->addWidget(empty);

    auto* rows = new QWidget;
    deviceRows_ = columnLayout(rows, {0, 0, 0, 0}, 8);
    bindShown(rows, shown, [this] { return std::holds_alternative<Ready>(devices_); });
    parts_.deviceSlot->addWidget(rows);
}

RemoteDeviceCard* RemoteControlSettingsPage::makeDeviceRow(const llm::RemoteDevice& device)
{
    const Self self(this);
    // The press revokes the device as the list shows it when the press comes.
    return new RemoteDeviceCard(device, revoking_.count(device.device_id()) > 0, [self, id = device.device_id()] {
        if (!self)
            return;
        if (RemoteDeviceCard* row = self->devicesShown_.widgetOf(QString::fromStdString(id)))
            self->revoke(row->device());
    });
}

void RemoteControlSettingsPage::render()
{
    if (pairing_)
        pairing_->setState(challenge_, creating_);
    if (const auto* ready = std::get_if<Ready>(&devices_)) {
        const QList<llm::RemoteDevice> listed(ready->devices.begin(), ready->devices.end());
        placeInOrder(deviceRows_, devicesShown_.sync(listed));
    }
    emit stateChanged();
}

} // namespace tolvane
