#include "features/space_management/presentation/space_management_page.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/space_management/data/space_overview_notifier.h"
#include "features/space_management/links/space_invite_token.h"
#include "features/space_management/presentation/space_members_dialog.h"
#include "features/space_management/presentation/space_overview_cards.h"
#include "features/space_management/presentation/space_text_prompt.h"
#include "features/space_management/presentation/space_texts.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace sm = brivanta::facade::space_management;

namespace {

QWidget* errorView(const QString& message, std::function<void()> retry)
{
    auto* box = new QWidget;
    box->setAccessibleName(message);
    auto* column = columnLayout(box, {0, 48, 0, 48}, 12);
    column->addWidget(glyphLabel(QStringLiteral("error_outline"), 40, [](const ThemeData& t) { return t.colorScheme.error; }),
                      0, Qt::AlignHCenter);
    QLabel* text = themedLabel(message, styleLook(&TextTheme::bodyLarge, onSurface()));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    QPushButton* button = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
                                    QStringLiteral("space_management_retry"));
    QObject::connect(button, &QPushButton::clicked, button, [retry] { retry(); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    button->setFocus();
    return box;
}

}  // namespace

SpaceManagementPage::SpaceManagementPage(ProviderContainer& scope, Go go, QWidget* parent)
    : SettingsSubPage(t("space_management.title"), parent), scope_(scope), go_(std::move(go))
{
    setObjectName(QStringLiteral("space_management_page"));
    QToolButton* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
                                         tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")),
                                         QStringLiteral("space_management_refresh"));
    connect(refresh, &QToolButton::clicked, this,
            [this] { launchGuarded(scope_.read(spaceOverviewProvider).refresh()); });
    actions()->addWidget(refresh);
    overviewSubscription_ = scope_.listen(spaceOverviewProvider, this, [this] { render(); });
    render();
}

void SpaceManagementPage::render()
{
    clearLayout(column());
    const SpaceOverviewState& state = scope_.read(spaceOverviewProvider).state();
    if (state.isLoading()) {
        auto* spinner = new CircularProgress(36, 3, schemeColorOf(&ColorScheme::primary));
        spinner->setAccessibleName(tolvane::tr(QStringLiteral("common.loading"), QStringLiteral("加载中")));
        column()->addSpacing(48);
        column()->addWidget(spinner, 0, Qt::AlignHCenter);
    } else if (state.hasError()) {
        column()->addWidget(errorView(cleanSpaceError(state.error()), [this] {
            launchGuarded(scope_.read(spaceOverviewProvider).refresh());
        }));
    } else {
        column()->addWidget(overviewBody(state.value()));
    }
    column()->addStretch(1);
}

QWidget* SpaceManagementPage::overviewBody(const sm::GetOverviewResponse& overview)
{
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 16);
    column->addWidget(quotaPanel(overview.quota()));

    QPushButton* join = appButton(ButtonVariant::outlined, t("space_management.join"),
                                  QStringLiteral("space_management_accept_invite"));
    setButtonGlyph(join, QStringLiteral("group_add"));
    connect(join, &QPushButton::clicked, this, [this] { launchGuarded(acceptInvite()); });
    QPushButton* create = appButton(ButtonVariant::filled, t("space_management.create"),
                                    QStringLiteral("space_management_create"));
    setButtonGlyph(create, QStringLiteral("add"));
    connect(create, &QPushButton::clicked, this, [this] { launchGuarded(createSpace()); });
    column->addWidget(sectionHeader(t("space_management.spaces"), t("space_management.spaces.desc"),
                                    {join, create}));
    for (const sm::SpaceSummary& space : overview.spaces()) {
        SpaceCardActions actions;
        actions.menu = [this, space](const QString& entry) { spaceAction(space, entry); };
        actions.members = [this, space] {
            SpaceMembersDialog::open(this, scope_, space, spaceFactsOf(space).canManage);
        };
        column->addWidget(spaceCard(space, std::move(actions)));
    }
    if (overview.spaces().empty()) {
        column->addWidget(emptySection(QStringLiteral("workspaces"), t("space_management.spaces.empty")));
    }
    column->addWidget(sectionHeader(t("space_management.machines"),
                                    t("space_management.machines.desc"), {}));
    for (const sm::LoginNode& node : overview.nodes()) {
        column->addWidget(machineCard(node, [this, node] { launchGuarded(unbindNode(node)); }));
    }
    if (overview.nodes().empty()) {
        column->addWidget(emptySection(QStringLiteral("devices"), t("space_management.machines.empty")));
    }
    return body;
}

void SpaceManagementPage::spaceAction(const sm::SpaceSummary& space, const QString& entry)
{
    if (entry == QLatin1String("invite")) {
        launchGuarded(createInvite(QString::fromStdString(space.space_id())));
    } else if (entry == QLatin1String("rename")) {
        launchGuarded(renameSpace(space));
    } else if (entry == QLatin1String("leave")) {
        launchGuarded(leaveSpace(space));
    } else if (entry == QLatin1String("delete")) {
        launchGuarded(deleteSpace(space));
    }
}

QCoro::Task<void> SpaceManagementPage::run(QCoro::Task<void> action)
{
    AppFeedbackNotifier& feedback = scope_.read(appFeedbackProvider);
    try {
        co_await std::move(action);
        feedback.success(t("space_management.operation_success"));
    } catch (...) {
        feedback.error(cleanSpaceError(std::current_exception()));
    }
}

QCoro::Task<void> SpaceManagementPage::createSpace()
{
    QPointer<SpaceManagementPage> self(this);
    auto asking = promptSpaceText(this, {.title = t("space_management.create"),
                                         .label = t("space_management.name"),
                                         .fieldKey = QStringLiteral("space_management_name_input")});
    const std::optional<QString> name = co_await std::move(asking);
    if (!self || !name) {
        co_return;
    }
    co_await self->run(self->scope_.read(spaceOverviewProvider).createSpace(*name));
}

QCoro::Task<void> SpaceManagementPage::renameSpace(sm::SpaceSummary space)
{
    QPointer<SpaceManagementPage> self(this);
    auto asking = promptSpaceText(this, {.title = t("space_management.rename"),
                                         .label = t("space_management.name"),
                                         .initialValue = QString::fromStdString(space.name()),
                                         .fieldKey = QStringLiteral("space_management_name_input")});
    const std::optional<QString> name = co_await std::move(asking);
    if (!self || !name) {
        co_return;
    }
    co_await self->run(
        self->scope_.read(spaceOverviewProvider).renameSpace(QString::fromStdString(space.space_id()), *name));
}

QCoro::Task<void> SpaceManagementPage::leaveSpace(sm::SpaceSummary space)
{
    QPointer<SpaceManagementPage> self(this);
    const QString name = QString::fromStdString(space.name());
    auto asking = AppDialog::confirmDanger(
        this, t("space_management.leave"),
        t("space_management.leave.confirm", nullptr, {{QStringLiteral("name"), name}}));
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true) {
        co_return;
    }
    co_await self->run(self->scope_.read(spaceOverviewProvider).leaveSpace(QString::fromStdString(space.space_id())));
}

QCoro::Task<void> SpaceManagementPage::deleteSpace(sm::SpaceSummary space)
{
    QPointer<SpaceManagementPage> self(this);
    const QString id = QString::fromStdString(space.space_id());
    const QString name = QString::fromStdString(space.name());
    auto asking = AppDialog::confirmNamedDanger(
        this, t("space_management.delete"),
        t("space_management.delete.confirm", nullptr, {{QStringLiteral("name"), name}}), name,
        tolvane::tr(QStringLiteral("common.type_name_to_confirm"), QStringLiteral("输入“{name}”以确认"),
           {{QStringLiteral("name"), name}}),
        MCPDebugKeys::spaceDeleteNameInput(id),
        {.confirmKey = MCPDebugKeys::spaceDeleteConfirm(id), .cancelKey = MCPDebugKeys::spaceDeleteCancel(id)});
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true) {
        co_return;
    }
    co_await self->run(self->scope_.read(spaceOverviewProvider).deleteSpace(id));
}

QCoro::Task<void> SpaceManagementPage::unbindNode(sm::LoginNode node)
{
    QPointer<SpaceManagementPage> self(this);
    auto asking = AppDialog::confirmDanger(this, t("space_management.machine.unbind"),
                                           t("space_management.machine.unbind.confirm"));
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true) {
        co_return;
    }
    co_await self->run(self->scope_.read(spaceOverviewProvider).unbindNode(QString::fromStdString(node.node_id())));
}

QCoro::Task<void> SpaceManagementPage::createInvite(QString spaceId)
{
    AppFeedbackNotifier& feedback = scope_.read(appFeedbackProvider);
    auto clipboard = scope_.read(textClipboardProvider);
    SpaceManagementGrpcService* service = scope_.read(spaceManagementServiceProvider);
    try {
        auto creating = service->createInvite(spaceId);
        const sm::CreateInviteResponse invite = co_await std::move(creating);
        const std::string& shared = invite.share_link().empty() ? invite.token() : invite.share_link();
        auto writing = clipboard->writeText(QString::fromStdString(shared));
        co_await std::move(writing);
        feedback.success(t("space_management.invite.copied"));
    } catch (...) {
        feedback.error(cleanSpaceError(std::current_exception()));
    }
}

QCoro::Task<void> SpaceManagementPage::acceptInvite()
{
    QPointer<SpaceManagementPage> self(this);
    auto asking = promptSpaceText(this, {.title = t("space_management.join"),
                                         .label = t("space_management.invite_token"),
                                         .maxLength = 2048,
                                         .fieldKey = QStringLiteral("space_management_invite_input")});
    const std::optional<QString> text = co_await std::move(asking);
    if (!self || !text) {
        co_return;
    }
    const std::optional<QString> token = spaceInviteToken(*text);
    if (!token) {
        self->scope_.read(appFeedbackProvider).error(t("space_management.invite.invalid"));
        co_return;
    }
    self->go_(QStringLiteral("/space-invite/") + *token);
}

}  // namespace tolvane
