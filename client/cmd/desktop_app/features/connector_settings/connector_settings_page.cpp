#include "features/connector_settings/connector_settings_page.h"

#include "core/widgets/layout/scroll_tab_stop.h"
#include "features/connector_settings/connector_capability_card.h"
#include "features/connector_settings/connector_card.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/connector_gateway.h"
#include "features/chat/operations/permission_profile_gateway.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/dialogs/window_height_share.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

const TaggedLogger logger(QStringLiteral("ConnectorSettings"));

constexpr double kSpinnerSize = 32;
constexpr double kSpinnerStroke = 3;
constexpr int kScrollBarRoom = 14;

QWidget* iconCard(const QString& glyph, const QString& title, const QString& subtitle, const QString& key)
{
    auto* card = new ConnectorCard;
    card->setObjectName(key);
    auto* row = rowLayout(card, {0, 0, 0, 0}, ConnectorCard::kInset);
    row->addWidget(glyphLabel(glyph, 22, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    auto* texts = columnLayout(2);
    auto* titleLabel = themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface()));
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty())
        texts->addWidget(themedLabel(subtitle, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
            key + QStringLiteral("-subtitle")));
    row->addLayout(texts, 1);
    return card;
}

} // namespace

ConnectorSettingsPage::Parts ConnectorSettingsPage::buildParts(QWidget* parent)
{
    auto* content = new QWidget;
    auto* outer = columnLayout(content, {0, 0, 0, 0});
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("connector-refresh"));
    bar->addWidget(refresh);
    outer->addLayout(bar);
    auto* body = new QVBoxLayout;
    outer->addLayout(body, 1);

    followWindowHeight(content, parent, [](int window) { return int(window * kHeightFactor); });

    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close")), QStringLiteral("connector-close"));
    close->setAutoDefault(false);

    ResponsiveDialogSettings frame = titledDialogSettings(t("connector.title"),
        content, {close}, {.barrierDismissible = true});
    return Parts{frame, refresh, body, close};
}

ConnectorSettingsPage::ConnectorSettingsPage(QWidget* parent, ProviderContainer& container)
    : ConnectorSettingsPage(parent, container, buildParts(parent))
{
}

ConnectorSettingsPage::ConnectorSettingsPage(QWidget* parent, ProviderContainer& container, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , profiles_(container.read(permissionProfileGatewayProvider))
    , connectors_(container.read(connectorGatewayProvider))
    , parts_(parts)
{
    setObjectName(QStringLiteral("connector_settings"));
    connect(parts_.close, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts_.refresh, &QToolButton::clicked, this, [this] { reload(); });
    render();
    QMetaObject::invokeMethod(this, [this] { reload(); }, Qt::QueuedConnection);
}

QCoro::Task<void> ConnectorSettingsPage::show(QWidget* parent, ProviderContainer& container)
{
    QCoro::Task<std::optional<bool>> closing = showSelfDeletingDialog(new ConnectorSettingsPage(parent, container));
    co_await closing;
}

void ConnectorSettingsPage::reload()
{
    loading_ = true;
    data_.reset();
    failure_.reset();
    render();
    ++loadsInFlight_;
    launchGuarded(runLoad(Self(this), ++generation_));
}

void ConnectorSettingsPage::selectProfile(const QString& key)
{
    if (key == selectedKey_)
        return;
    selectedKey_ = key;
    reload();
}

QCoro::Task<void> ConnectorSettingsPage::runLoad(Self self, std::uint64_t generation)
{
    // An earlier load is left to finish, but only the latest one is shown.
    const auto current = [&] { return self && self->generation_ == generation; };
    struct Finished {
        Self& page;
        ~Finished()
        {
            if (page)
                --page->loadsInFlight_;
        }
    } finished{self};
    try {
        QCoro::Task<std::vector<llm::AgentConfiguredPermissionProfile>> listing =
            self->profiles_->listConfiguredPermissionProfiles();
        const std::vector<llm::AgentConfiguredPermissionProfile> profiles = co_await listing;
        if (!current())
            co_return;
        ConnectorPageData data;
        data.choices = ConnectorProfileChoices::choices(profiles);
        data.selected = ConnectorProfileChoices::select(data.choices, self->selectedKey_);
        self->selectedKey_ = data.selected.key;
        QCoro::Task<llm::ListConnectorCapabilitiesResponse> asking =
            self->connectors_->listCapabilities(data.selected.reference);
        data.capabilities = co_await asking;
        if (!current())
            co_return;
        self->data_ = std::move(data);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        logger.w(QStringLiteral("Loading the connector capabilities failed"), {.error = error});
        if (!current())
            co_return;
        self->failure_ = publicErrorMessage(error);
    }
    self->loading_ = false;
    self->render();
}

void ConnectorSettingsPage::render()
{
    clearLayout(parts_.body);
    if (loading_) {
        auto* spinner = new CircularProgress(kSpinnerSize, kSpinnerStroke, QColor());
        spinner->setObjectName(QStringLiteral("connector-loading"));
        parts_.body->addStretch(1);
        parts_.body->addWidget(spinner, 0, Qt::AlignCenter);
        parts_.body->addStretch(1);
        return;
    }
    if (failure_) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("connector-failure"));
        auto* column = new QVBoxLayout(box);
        column->addStretch(1);
        column->addWidget(glyphLabel(QStringLiteral("cloud_off"), 40, onSurfaceVariant()), 0, Qt::AlignCenter);
        auto* message = themedLabel(tolvane::tr(QStringLiteral("connector.load_failed"), std::nullopt,
                                        {{QStringLiteral("error"), *failure_}}),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("connector-failure-text"));
        message->setAlignment(Qt::AlignCenter);
        column->addWidget(message);
        auto* retry = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("common.retry")),
            QStringLiteral("connector-retry"));
        retry->setAutoDefault(false);
        connect(retry, &QPushButton::clicked, this, [this] { reload(); });
        column->addWidget(retry, 0, Qt::AlignCenter);
        column->addStretch(1);
        parts_.body->addWidget(box, 1);
        return;
    }
    if (data_)
        renderLoaded(*data_);
}

void ConnectorSettingsPage::renderLoaded(const ConnectorPageData& data)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("connector-capability-list"));
    followContentForTabStop(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(list);
    // Room for the scroll bar, so it never covers the cards' right edge.
    column->setContentsMargins(0, 0, kScrollBarRoom, 0);
    column->setSpacing(10);
    column->addWidget(themedLabel(t("connector.description"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));

    column->addWidget(themedLabel(t("connector.permission_profile"), styleLook(&TextTheme::labelLarge, onSurface())));
    auto* selector = new QComboBox;
    selector->setObjectName(QStringLiteral("connector-profile-selector"));
    selector->setAccessibleName(t("connector.permission_profile"));
    for (const ProfileChoice& choice : data.choices)
        selector->addItem(ConnectorProfileChoices::label(choice), choice.key);
    selector->setCurrentIndex(selector->findData(data.selected.key));
    applyInputLook(selector);
    connect(selector, &QComboBox::activated, this,
        [this, selector](int index) { selectProfile(selector->itemData(index).toString()); });
    column->addWidget(selector);
    column->addWidget(themedLabel(t("connector.permission_profile.help"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    const auto& capabilities = data.capabilities.capabilities();
    column->addWidget(iconCard(QStringLiteral("verified_user"), t("connector.effective_policy"),
        tolvane::tr(QStringLiteral("connector.effective_policy.value"), std::nullopt,
            {{QStringLiteral("revision"), QString::number(data.capabilities.permission_profile_revision())},
                {QStringLiteral("accounts"), QString::number(capabilities.size())}}),
        QStringLiteral("connector-policy-snapshot")));
    if (capabilities.empty()) {
        auto* empty = new ConnectorCard;
        empty->setObjectName(QStringLiteral("connector-empty"));
        auto* row = columnLayout(empty, {0, 0, 0, 0});
        row->addWidget(glyphLabel(QStringLiteral("link_off"), 22, onSurfaceVariant()), 0, Qt::AlignCenter);
        auto* words = themedLabel(t("connector.empty"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
        words->setAlignment(Qt::AlignCenter);
        row->addWidget(words);
        column->addWidget(empty);
    }
    for (const llm::ConnectorAccountCapability& account : capabilities)
        column->addWidget(new ConnectorCapabilityCard(account));
    column->addStretch(1);
    scroll->setWidget(list);
    parts_.body->addWidget(scroll, 1);
}

} // namespace tolvane
