#include "features/lan_share/presentation/access_control/peer_access_control_list_page.h"

#include "features/lan_share/presentation/access_control/peer_access_control_dialog.h"
#include "features/lan_share/presentation/common/lan_app_bar.h"
#include "features/lan_share/presentation/common/lan_back_button.h"
#include "features/lan_share/presentation/common/lan_state_boxes.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"
#include "features/lan_share/state/access_control_providers.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/text/elided_label.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kCompactWidth = 600;

const TaggedLogger& accessListLog()
{
    static const TaggedLogger logger(QStringLiteral("LanPeerAccessControl"));
    return logger;
}

ColorFn accentOf(PeerAccessMode mode)
{
    return [mode](const ThemeData& t) { return mode == PeerAccessMode::deny ? statusVisualOf(t).error : statusVisualOf(t).success; };
}

} // namespace

QString formatAccessRuleTime(const QDateTime& updatedAt, const QDateTime& now)
{
    const qint64 seconds = updatedAt.secsTo(now);
    if (seconds < 60)
        return t("lan.just_now", "刚刚");
    if (seconds < 3600)
        return t("lan.minutes_ago", "{count} 分钟前", {{QStringLiteral("count"), QString::number(seconds / 60)}});
    if (seconds < 86400)
        return t("lan.hours_ago", "{count} 小时前", {{QStringLiteral("count"), QString::number(seconds / 3600)}});
    if (seconds < 7 * 86400)
        return t("lan.days_ago", "{count} 天前", {{QStringLiteral("count"), QString::number(seconds / 86400)}});
    const QDate date = updatedAt.toUTC().date();
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
}

PeerAccessControlListPage::PeerAccessControlListPage(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("lan_access_control_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* bar = new LanAppBar(t("lan.access_control_title", "黑白名单管理"));
    bar->setLeading(lanPagePopButton(this, QStringLiteral("lan_access_control_back")));
    bar->addIconAction(QStringLiteral("add"), t("lan.add_access_control", "添加访问规则"),
        QStringLiteral("access-control-add"), this, [this] { launchGuarded(openEditor(std::nullopt)); });
    bar->addIconAction(QStringLiteral("refresh"), t("lan.refresh", "刷新"), QStringLiteral("access-control-refresh"),
        this, [this] { scope_.invalidate(peerAccessControlListProvider); });
    column->addWidget(bar);
    auto* holder = new QWidget;
    body_ = columnLayout(holder, {0, 0, 0, 0});
    column->addWidget(holder, 1);
    loading_ = lanSkeletonList(QStringLiteral("access-control-loading"), {16, 16, 16, 16}, 5, 80);
    body_->addWidget(loading_);
    error_ = errorView();
    empty_ = emptyView();
    list_ = listView();
    body_->addWidget(list_);
    watching_ = scope_.listen(peerAccessControlListProvider, this, [this] { render(); });
    // The cards take their compact or wide form as the page's width crosses into the other.
    auto* widths = new WidthForm(this, {kCompactWidth});
    widths->follow(this, [this](int) {
        for (const CardForm& form : std::as_const(formsOf_))
            applyForm(form);
    });
    render();
}

PeerAccessControlListPage::~PeerAccessControlListPage() = default;

void PeerAccessControlListPage::render()
{
    const auto& state = scope_.read(peerAccessControlListProvider).state();
    const bool loading = !state.hasValue() && state.isLoading();
    const bool failed = !loading && state.hasError() && !state.hasValue();
    // Without an answer (a read again under way, a failure) the cards wait, out of sight, for the next.
    if (state.hasValue())
        rules_ = state.value();
    errorText_ = failed ? publicErrorMessage(state.error()) : QString();
    const bool listed = !loading && !failed;
    emit updated();
    for (auto [view, shown] : {std::pair{loading_, loading}, std::pair{error_, failed}, std::pair{empty_, listed && rules_.isEmpty()},
             std::pair{list_, listed && !rules_.isEmpty()}}) {
        view->setVisible(shown);
    }
}

std::optional<PeerAccessControlRecord> PeerAccessControlListPage::ruleOf(const QString& recordId) const
{
    for (const PeerAccessControlRecord& rule : rules_) {
        if (rule.recordId == recordId)
            return rule;
    }
    return std::nullopt;
}

QList<PeerAccessControlRecord> PeerAccessControlListPage::rulesOf(PeerAccessMode mode) const
{
    QList<PeerAccessControlRecord> part;
    for (const PeerAccessControlRecord& rule : rules_) {
        if (rule.mode == mode)
            part.append(rule);
    }
    return part;
}

QWidget* PeerAccessControlListPage::errorView()
{
    QVBoxLayout* column = addLanCentredColumn(body_, QStringLiteral("access-control-error"), 8);
    column->addWidget(glyphLabel(QStringLiteral("error_outline"), 64, [](const ThemeData& t) { return t.colorScheme.error; }), 0, Qt::AlignHCenter);
    QLabel* title = themedLabel(t("lan.load_failed_title", "加载失败"), styleLook(&TextTheme::titleMedium, onSurface()));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* message = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
        QStringLiteral("access-control-error-message"));
    bindText(message, Follow(this, &PeerAccessControlListPage::updated), [this] { return errorText_; });
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    QPushButton* retry = appButton(ButtonVariant::filled, t("lan.retry", "重试"), QStringLiteral("access-control-retry"));
    setButtonGlyph(retry, QStringLiteral("refresh"));
    connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(peerAccessControlListProvider); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch();
    return column->parentWidget();
}

QWidget* PeerAccessControlListPage::emptyView()
{
    QVBoxLayout* column = addLanCentredColumn(body_, QStringLiteral("access-control-empty"), 8);
    const ColorFn outline = [](const ThemeData& t) { return t.colorScheme.outline; };
    column->addWidget(glyphLabel(QStringLiteral("shield"), 64, outline), 0, Qt::AlignHCenter);
    QLabel* title = themedLabel(t("lan.no_access_control_records", "暂无访问控制记录"), styleLook(&TextTheme::titleMedium, outline));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* hint = themedLabel(t("lan.all_nodes_default_policy", "所有节点使用默认策略"), styleLook(&TextTheme::bodyMedium, outline));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    QPushButton* add = appButton(ButtonVariant::filled, t("lan.add_access_control", "添加访问规则"),
        QStringLiteral("access-control-empty-add"));
    setButtonGlyph(add, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [this] { launchGuarded(openEditor(std::nullopt)); });
    column->addWidget(add, 0, Qt::AlignHCenter);
    column->addStretch();
    return column->parentWidget();
}

QWidget* PeerAccessControlListPage::listView()
{
    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("access-control-list"));
    auto* content = new QWidget;
    auto* list = columnLayout(content, {16, 16, 16, 16}, 0);
    QWidget* deny = section(PeerAccessMode::deny, QStringLiteral("block"), t("lan.blacklist", "黑名单"),
        QStringLiteral("access-control-deny-section"), denyCards_);
    // The gap below the deny rules stands whether allow rules follow or not.
    deny->layout()->setContentsMargins(0, 0, 0, 24);
    list->addWidget(deny);
    list->addWidget(section(PeerAccessMode::allow, QStringLiteral("verified_user"), t("lan.whitelist", "白名单"),
        QStringLiteral("access-control-allow-section"), allowCards_));
    list->addStretch();
    scroll->setWidget(content);
    return scroll;
}

QWidget* PeerAccessControlListPage::section(PeerAccessMode mode, const QString& glyph, const QString& title, const QString& key,
    std::unique_ptr<KeyedWidgets<PeerAccessControlRecord>>& cards)
{
    const Follow follow(this, &PeerAccessControlListPage::updated);
    auto* part = new QWidget;
    auto* column = columnLayout(part, {0, 0, 0, 0}, 0);
    auto* header = new QWidget;
    header->setObjectName(key);
    auto* row = rowLayout(header, {0, 0, 0, 0}, 8);
    const ColorFn accent = accentOf(mode);
    row->addWidget(glyphLabel(glyph, 24, accent));
    auto* lines = columnLayout(0);
    lines->addWidget(themedLabel(title, styleLook(&TextTheme::titleMedium, accent, 1.0, QFont::Bold)));
    QLabel* count = themedLabel(QString(), styleLook(&TextTheme::bodySmall, accent, 0.7));
    bindText(count, follow, [this, mode] {
        return t("lan.rule_count", "{count} 条规则", {{QStringLiteral("count"), QString::number(rulesOf(mode).size())}});
    });
    lines->addWidget(count);
    row->addLayout(lines, 1);
    column->addWidget(header);
    column->addSpacing(8);
    auto* holder = new QWidget;
    auto* cardColumn = columnLayout(holder, {0, 0, 0, 0}, 0);
    column->addWidget(holder);
    cards = std::make_unique<KeyedWidgets<PeerAccessControlRecord>>(KeyedWidgets<PeerAccessControlRecord>::Parts{
        .keyOf = [](const PeerAccessControlRecord& rule) { return rule.recordId; },
        .make = [this](const PeerAccessControlRecord& rule) { return card(rule); },
        .update = {}});
    KeyedWidgets<PeerAccessControlRecord>* kept = cards.get();
    const auto placeCards = [this, cardColumn, kept, mode] {
        placeInOrder(cardColumn, kept->sync(rulesOf(mode)));
        for (auto form = formsOf_.begin(); form != formsOf_.end();) {
            form = denyCards_->indexOf(form.key()) < 0 && allowCards_->indexOf(form.key()) < 0 ? formsOf_.erase(form) : std::next(form);
        }
    };
    connect(this, &PeerAccessControlListPage::updated, holder, placeCards);
    bindShown(part, follow, [this, mode] { return !rulesOf(mode).isEmpty(); });
    return part;
}

QWidget* PeerAccessControlListPage::card(const PeerAccessControlRecord& rule)
{
    const ColorFn accent = accentOf(rule.mode);
    const bool deny = rule.mode == PeerAccessMode::deny;
    auto* outer = new QWidget;
    outer->setObjectName(QStringLiteral("access-control-card-") + rule.recordId);
    auto* margin = columnLayout(outer, {0, 0, 0, 8});
    auto* box = new TintedBox([accent, deny](const ThemeData& t) {
        return TintedBox::Look{deny ? statusVisualOf(t).errorSurface : statusVisualOf(t).successSurface, {scaledAlpha(accent(t), 0.3), 1}, 12};
    });
    margin->addWidget(box);
    CardForm form;
    form.row = rowLayout(box, {16, 12, 8, 12}, 8);
    QHBoxLayout* row = form.row;
    form.radius = std::make_shared<int>(20);
    form.avatar = new TintedBox([accent, radius = form.radius](const ThemeData& t) { return TintedBox::Look{accent(t), {}, double(*radius)}; });
    auto* avatarLayout = columnLayout(form.avatar, {0, 0, 0, 0});
    form.symbol = themedLabel(deny ? QStringLiteral("⛔") : QStringLiteral("✓"),
        sizeLook(20, QFont::Normal, [](const ThemeData& t) { return t.colorScheme.onPrimary; }));
    form.symbol->setAlignment(Qt::AlignCenter);
    avatarLayout->addWidget(form.symbol);
    row->addWidget(form.avatar, 0, Qt::AlignTop);
    auto* text = columnLayout(2);
    // The lines read the rule as the list shows it now: a refresh sets them in place.
    const Follow follow(this, &PeerAccessControlListPage::updated);
    const QString id = rule.recordId;
    const auto now = [this, id, rule] { return ruleOf(id).value_or(rule); };
    ElidedLabel* label = themedElidedLabel(QString(), 2, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, QFont::DemiBold),
        QStringLiteral("access-control-label"));
    form.label = label;
    bindText(label, follow, [now] { return now().primaryLabel(); });
    text->addWidget(label);
    // A line of the card, shown while it has a text.
    const auto addLine = [&](std::function<QString()> line, TextLookFn look, const QString& key) {
        QLabel* shown = themedLabel(QString(), std::move(look), key);
        bindText(shown, follow, line);
        bindShown(shown, follow, [line] { return !line().isEmpty(); });
        text->addWidget(shown);
    };
    addLine([now] {
        const PeerAccessControlRecord shown = now();
        return !shown.nodeId.isEmpty() && shown.nodeId != shown.primaryLabel()
            ? t("lan.node_id_line", "节点 ID：{id}", {{QStringLiteral("id"), shown.nodeId}}) : QString();
    }, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("access-control-node-line"));
    addLine([now] {
        const QString ip = now().ipAddress;
        return ip.isEmpty() ? QString() : t("lan.ip_address_line", "IP 地址：{ip}", {{QStringLiteral("ip"), ip}});
    }, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("access-control-ip-line"));
    addLine([now] {
        const QString note = now().note;
        return note.isEmpty() ? QString() : t("lan.note_label", "备注：{note}", {{QStringLiteral("note"), note}});
    }, styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QString());
    addLine([now] {
        const std::optional<QDateTime> updatedAt = now().updatedAt;
        return updatedAt ? t("lan.updated_at", "更新：{time}", {{QStringLiteral("time"), formatAccessRuleTime(*updatedAt, clock().nowUtc())}})
                         : QString();
    }, styleLook(&TextTheme::bodySmall, onSurface(), 0.6), QStringLiteral("access-control-updated"));
    row->addLayout(text, 1);
    QToolButton* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"), t("lan.more_actions", "更多操作"),
        QStringLiteral("access-control-menu"));
    auto* menu = new QMenu(more);
    QAction* edit = menu->addAction(t("common.edit", "编辑"));
    edit->setObjectName(QStringLiteral("edit"));
    QAction* remove = menu->addAction(t("common.delete", "删除"));
    remove->setObjectName(QStringLiteral("remove"));
    connect(edit, &QAction::triggered, this, [this, now] { launchGuarded(openEditor(now())); });
    connect(remove, &QAction::triggered, this, [this, now] { launchGuarded(confirmRemove(now())); });
    connect(more, &QToolButton::clicked, more, [more, menu] { menu->popup(more->mapToGlobal(QPoint(0, more->height()))); });
    row->addWidget(more, 0, Qt::AlignTop);
    formsOf_.insert(outer, form);
    applyForm(form);
    return outer;
}

bool PeerAccessControlListPage::compact() const
{
    return width() > 0 && width() < kCompactWidth;
}

void PeerAccessControlListPage::applyForm(const CardForm& form) const
{
    const bool narrow = compact();
    form.row->setContentsMargins(narrow ? 12 : 16, narrow ? 10 : 12, narrow ? 4 : 8, narrow ? 10 : 12);
    *form.radius = narrow ? 18 : 20;
    form.avatar->setFixedSize(2 * *form.radius, 2 * *form.radius);
    form.avatar->update();
    setThemedLook(form.symbol, sizeLook(narrow ? 17 : 20, QFont::Normal, [](const ThemeData& t) { return t.colorScheme.onPrimary; }));
    form.label->setMaxLines(narrow ? 4 : 2);
}

QCoro::Task<void> PeerAccessControlListPage::openEditor(std::optional<PeerAccessControlRecord> record)
{
    QPointer<PeerAccessControlListPage> self(this);
    const QString name = record ? record->displayName : QString();
    const std::optional<bool> saved = co_await showPeerAccessControlDialog(this, scope_, name, record);
    if (self && saved == true)
        scope_.invalidate(peerAccessControlListProvider);
}

QCoro::Task<void> PeerAccessControlListPage::confirmRemove(PeerAccessControlRecord record)
{
    QPointer<PeerAccessControlListPage> self(this);
    const QString title = t("lan.remove_access_control", "移除访问控制");
    const QString message = t("lan.remove_access_control_message", "确定要移除 {name} 的访问控制吗？",
        {{QStringLiteral("name"), record.primaryLabel()}});
    const std::optional<bool> confirmed = co_await AppDialog::confirmDanger(this, title, message);
    if (!self || confirmed != true)
        co_return;
    const PeerAccessControlRepository* repository = scope_.read(peerAccessControlRepositoryProvider);
    try {
        co_await repository->remove(record.recordId);
        if (!self)
            co_return;
        scope_.invalidate(peerAccessControlListProvider);
        scope_.read(appFeedbackProvider).success(t("lan.access_control_removed", "访问控制已移除"));
    } catch (...) {
        accessListLog().w(QStringLiteral("removing an access rule failed"), {.error = std::current_exception()});
        if (self)
            scope_.read(appFeedbackProvider).error(t("lan.remove_failed_msg", "移除失败：{error}",
                {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
    }
}

} // namespace tolvane
