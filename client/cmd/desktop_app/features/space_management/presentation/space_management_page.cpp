/*
 * Shows the shared overview as one of three views, loading, failure or content, each built on
 * first need and then kept and hidden. render() copies the latest good overview into shown_; the
 * panels and cards get closures that read it back, together with the updated() signal. Most user
 * actions ask in a dialog, check that the page still exists and pass a notifier call to run(),
 * which reports the outcome. The refresh that follows a change returns here as an ordinary state
 * change through the subscription.
 */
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
#include "core/widgets/layout/keyed_widgets.h"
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

// Hands the label and the button back through the two out pointers, because the caller sets the
// message on each failure and moves the focus to the button.
QWidget* errorView(QLabel** message, QPushButton** retryButton, std::function<void()> retry)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 48, 0, 48}, 12);
    column->addWidget(glyphLabel(QStringLiteral("error_outline"), 40, [](const ThemeData& t) { return t.colorScheme.error; }),
                      0, Qt::AlignHCenter);
    QLabel* text = themedLabel(QString(), styleLook(&TextTheme::bodyLarge, onSurface()));
    *message = text;
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    QPushButton* button = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
                                    QStringLiteral("space_management_retry"));
    // The button is also the connection's context, so the copied retry function lives no longer
    // than the button does.
    QObject::connect(button, &QPushButton::clicked, button, [retry] { retry(); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    *retryButton = button;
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
    // Goes through the notifier, so a manual refresh takes the same route as the one after a
    // change: loading first, then data or an error.
    connect(refresh, &QToolButton::clicked, this,
            [this] { launchGuarded(scope_.read(spaceOverviewProvider).refresh()); });
    actions()->addWidget(refresh);
    // The subscription reports later changes; the direct call after it draws the state that is
    // there already.
    overviewSubscription_ = scope_.listen(spaceOverviewProvider, this, [this] { render(); });
    render();
}

// Chooses the view for the current state, brings it up to date and hides the others. It can run
// any number of times, since the views are created once and then reused.
void SpaceManagementPage::render()
{
    const SpaceOverviewState& state = scope_.read(spaceOverviewProvider).state();
    QWidget* shown = nullptr;
    // A refresh drops the last value, so the spinner replaces the content. The hidden cards keep
    // working meanwhile, because shown_ still holds the previous overview.
    if (state.isLoading()) {
        if (!loading_) {
            loading_ = new QWidget;
            auto* column = columnLayout(loading_, {0, 48, 0, 0}, 0);
            auto* spinner = new CircularProgress(36, 3, schemeColorOf(&ColorScheme::primary));
            spinner->setAccessibleName(tolvane::tr(QStringLiteral("common.loading"), QStringLiteral("加载中")));
            column->addWidget(spinner, 0, Qt::AlignHCenter);
            addView(loading_);
        }
        shown = loading_;
    } else if (state.hasError()) {
        if (!failure_) {
            failure_ = errorView(&failureText_, &retry_, [this] { launchGuarded(scope_.read(spaceOverviewProvider).refresh()); });
            addView(failure_);
        }
        const QString message = cleanSpaceError(state.error());
        // The box carries the message as its accessible name too, so assistive technology can
        // announce the failure.
        failure_->setAccessibleName(message);
        failureText_->setText(message);
        shown = failure_;
    } else {
        // Must come before the body is built and the cards are synced, since their closures look
        // things up in shown_. It is a copy, so it stays valid once the notifier replaces its
        // state.
        shown_ = state.value();
        if (!overview_) {
            overview_ = overviewBody();
            addView(overview_);
        }
        // Cards whose key is unchanged are kept, the rest are made or dropped, and the column is
        // then put in the order of the answer. A renamed space keeps its card, because the name is
        // not part of the key.
        placeInOrder(spaceColumn_, spaces_->sync(QList<sm::SpaceSummary>(shown_.spaces().begin(), shown_.spaces().end())));
        placeInOrder(machineColumn_, machines_->sync(QList<sm::LoginNode>(shown_.nodes().begin(), shown_.nodes().end())));
        shown = overview_;
    }
    // Views that haven't been needed yet are null and are skipped.
    for (QWidget* view : {loading_, failure_, overview_}) {
        if (view) {
            view->setVisible(view == shown);
        }
    }
    // Puts the keyboard on the retry button. shown is set in every branch above, so it can't match
    // a failure_ that was never built.
    if (shown == failure_) {
        retry_->setFocus();
    }
    // Sent last, when shown_ and the cards agree, so that followers read the new data.
    emit updated();
}

void SpaceManagementPage::addView(QWidget* view)
{
    // Each view goes above the stretch that ends the column.
    if (!viewsEnd_) {
        column()->addStretch(1);
        viewsEnd_ = true;
    }
    // The last item is the stretch, so count() - 1 is the place just before it: with one view and
    // the stretch the count is 2 and the new view goes in at index 1.
    column()->insertWidget(column()->count() - 1, view);
}

// Returns a copy of the space as last loaded. A space that has left the overview gives an
// otherwise empty record with the same id, so the closures of a card that is about to go still get
// an answer.
sm::SpaceSummary SpaceManagementPage::spaceById(const QString& id) const
{
    for (const sm::SpaceSummary& space : shown_.spaces()) {
        if (QString::fromStdString(space.space_id()) == id) {
            return space;
        }
    }
    sm::SpaceSummary gone;
    gone.set_space_id(id.toStdString());
    return gone;
}

// The same lookup for machines; a machine that has gone yields a record with just its id, so
// current() and active() read as false.
sm::LoginNode SpaceManagementPage::nodeById(const QString& id) const
{
    for (const sm::LoginNode& node : shown_.nodes()) {
        if (QString::fromStdString(node.node_id()) == id) {
            return node;
        }
    }
    sm::LoginNode gone;
    gone.set_node_id(id.toStdString());
    return gone;
}

// Called once, on the first good answer. It fixes the layout and the rules for making cards, while
// the data arrives later through closures and through the sync in render().
QWidget* SpaceManagementPage::overviewBody()
{
    const Follow follow(this, &SpaceManagementPage::updated);
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 16);
    column->addWidget(quotaPanel(follow, [this] { return shown_.quota(); }));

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
    // Holds just the cards, so render() can reorder them without disturbing the headers and the
    // empty notices around them.
    spaceColumn_ = columnLayout({0, 0, 0, 0}, 16);
    column->addLayout(spaceColumn_);
    QWidget* noSpaces = emptySection(QStringLiteral("workspaces"), t("space_management.spaces.empty"));
    // The notice is bound to shown_, so it comes and goes with the list and needs no handling in
    // render().
    bindShown(noSpaces, follow, [this] { return shown_.spaces().empty(); });
    column->addWidget(noSpaces);
    column->addWidget(sectionHeader(t("space_management.machines"),
                                    t("space_management.machines.desc"), {}));
    machineColumn_ = columnLayout({0, 0, 0, 0}, 16);
    column->addLayout(machineColumn_);
    QWidget* noMachines = emptySection(QStringLiteral("devices"), t("space_management.machines.empty"));
    bindShown(noMachines, follow, [this] { return shown_.nodes().empty(); });
    column->addWidget(noMachines);

    // A card is built around its space's role and kind (the menu it offers) and its machine's
    // state (its sign, its unbind button): a change of those makes the card anew.
    spaces_ = std::make_unique<KeyedWidgets<sm::SpaceSummary>>(KeyedWidgets<sm::SpaceSummary>::Parts{
        .keyOf = [](const sm::SpaceSummary& space) {
            // The separator keeps the parts apart: without it, id "a1" with role 2 and id "a" with
            // role 12 would both begin "a12". Example: id "s1", role 2 and not public-like gives
            // s1, 2 and 0 with a separator between them.
            return QString::fromStdString(space.space_id()) + QChar(0x1f) + QString::number(int(space.current_user_role()))
                + QChar(0x1f) + QString::number(int(spaceFactsOf(space).isPublicLike));
        },
        .make = [this, follow](const sm::SpaceSummary& space) {
            // Only the id is captured. Each action looks the space up when it is used, so it works
            // on the latest name and role and not on those from when the card was made.
            const QString id = QString::fromStdString(space.space_id());
            SpaceCardActions actions;
            actions.menu = [this, id](const QString& entry) { spaceAction(spaceById(id), entry); };
            actions.members = [this, id] {
                const sm::SpaceSummary now = spaceById(id);
                SpaceMembersDialog::open(this, scope_, now, spaceFactsOf(now).canManage);
            };
            return spaceCard(follow, [this, id] { return spaceById(id); }, std::move(actions));
        },
        .update = {}});
    machines_ = std::make_unique<KeyedWidgets<sm::LoginNode>>(KeyedWidgets<sm::LoginNode>::Parts{
        .keyOf = [](const sm::LoginNode& node) {
            // If another machine becomes the current one, the flag changes in both keys and both
            // cards are made anew.
            return QString::fromStdString(node.node_id()) + QChar(0x1f) + QString::number(int(node.current()))
                + QChar(0x1f) + QString::number(int(node.active()));
        },
        .make = [this, follow](const sm::LoginNode& node) {
            const QString id = QString::fromStdString(node.node_id());
            return machineCard(follow, [this, id] { return nodeById(id); }, [this, id] { launchGuarded(unbindNode(nodeById(id))); });
        },
        .update = {}});
    return body;
}

// Maps a menu entry to its action and starts it without waiting. An entry that isn't listed here
// does nothing.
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

// Awaits an action and turns its result into a message; exceptions stop here. QCoro tasks start
// when they are created, so the action is already under way on arrival. Success is reported after
// the notifier's refresh has finished, and since refresh() doesn't throw, a reload that fails
// appears as the page's error view and not as a failed action.
QCoro::Task<void> SpaceManagementPage::run(QCoro::Task<void> action)
{
    // Taken before the wait, so nothing is read from the page afterwards, when it may be gone.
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
    // An empty optional means that the prompt gave no name, and then nothing is sent.
    if (!self || !name) {
        co_return;
    }
    co_await self->run(self->scope_.read(spaceOverviewProvider).createSpace(*name));
}

// The space is taken by value: the coroutine suspends at the dialog, and a reference to the
// caller's record could dangle by the time the answer arrives.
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
    // Comparing the optional with true treats an empty answer like a refusal: both nullopt and
    // false end here, and just an explicit yes goes on.
    if (!self || answer != true) {
        co_return;
    }
    co_await self->run(self->scope_.read(spaceOverviewProvider).leaveSpace(QString::fromStdString(space.space_id())));
}

// Stricter than leaving, because the dialog asks for the space's name to be typed. The id is part
// of the keys of the dialog's field and buttons, which ties them to this one space.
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

// The record is a copy made at the click, so the machine to unbind stays the same even if the
// overview reloads while the dialog is open.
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

// Needs no guarded pointer: feedback, clipboard and service are all fetched before the first wait,
// and the page isn't touched after it. The link is thus copied even if the user leaves meanwhile.
// It bypasses run() because the success text differs and no overview refresh is involved.
QCoro::Task<void> SpaceManagementPage::createInvite(QString spaceId)
{
    AppFeedbackNotifier& feedback = scope_.read(appFeedbackProvider);
    auto clipboard = scope_.read(textClipboardProvider);
    SpaceManagementGrpcService* service = scope_.read(spaceManagementServiceProvider);
    try {
        auto creating = service->createInvite(spaceId);
        const sm::CreateInviteResponse invite = co_await std::move(creating);
        // Prefers the full link and falls back to the bare token, both of which acceptInvite() can
        // read. The reference points into invite, which lives until the end of the try block.
        const std::string& shared = invite.share_link().empty() ? invite.token() : invite.share_link();
        auto writing = clipboard->writeText(QString::fromStdString(shared));
        co_await std::move(writing);
        feedback.success(t("space_management.invite.copied"));
    } catch (...) {
        feedback.error(cleanSpaceError(std::current_exception()));
    }
}

// Doesn't join by itself: it extracts the token and opens the invitation page, where the join is
// confirmed. The limit of 2048 characters leaves room for a whole link, not just the 43 characters
// of a token.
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
    // Accepts a bare token or either link form; other text is reported as invalid and the page
    // stays where it is.
    const std::optional<QString> token = spaceInviteToken(*text);
    if (!token) {
        self->scope_.read(appFeedbackProvider).error(t("space_management.invite.invalid"));
        co_return;
    }
    // The token's alphabet is letters, digits, "_" and "-", so it fits into the path as one
    // segment without escaping.
    self->go_(QStringLiteral("/space-invite/") + *token);
}

}  // namespace tolvane
