/*
 * Shows saved hooks and hook runs as two columns of cards, each with a text that takes over when
 * there is nothing to list. New data enters through the setters, which match it to existing cards
 * by key, put the cards in the received order and then switch between cards and text. A card
 * stores its own copy of the protobuf message and emits a signal when that copy is replaced, which
 * makes its bound texts and glyph read it again. Both constructors finish by setting an empty
 * list, so the widgets start in a valid state.
 */
#include "features/lifecycle_hooks/lifecycle_hook_lists.h"

#include "features/lifecycle_hooks/lifecycle_hook_card.h"
#include "features/lifecycle_hooks/lifecycle_hook_labels.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr int kCardSpacing = 8;

QLabel* centredText(const QString& key)
{
    auto* label = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), key);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Hands back two things: the box as the return value and its layout through the reference, since
// the lists later insert cards into that layout.
QWidget* cardColumn(QVBoxLayout*& layout)
{
    auto* box = new QWidget;
    layout = new QVBoxLayout(box);
    // Room for the scroll bar, so it never covers the cards' right edge.
    layout->setContentsMargins(0, 0, 14, 0);
    layout->setSpacing(kCardSpacing);
    // The stretch takes up the spare height, so a few cards stay at the top instead of spreading
    // over the whole column.
    layout->addStretch(1);
    return box;
}

// The label starts without text; HookConfigCard binds the enabled or disabled wording to it.
QLabel* chip()
{
    auto* label = themedLabel(QString(), styleLook(&TextTheme::labelMedium, [](const ThemeData& theme) {
        return theme.colorScheme.primary;
    }));
    label->setContentsMargins(8, 2, 8, 2);
    return label;
}

QString configGlyph(const llm::LifecycleHookConfig& config)
{
    return config.enabled() ? QStringLiteral("bolt") : QStringLiteral("pause_circle_outline");
}

// Joins on two levels: events are separated by " / ", then the handler id and that group by " · ".
// A handler "notify" with two events reads like "notify · Run started / Run failed" in English.
QString configSubtitle(const llm::LifecycleHookConfig& config)
{
    QStringList events;
    for (int kind : config.event_kinds())
        events << LifecycleHookLabels::eventLabel(kind);
    return joinedParts({QString::fromStdString(config.handler_id()), joinedParts(events, QStringLiteral(" / "))},
        QStringLiteral(" · "));
}

QString auditTitle(const llm::LifecycleHookAuditRecord& record)
{
    return joinedParts({QString::fromStdString(record.config().hook_id()), LifecycleHookLabels::statusLabel(record.result().status())},
        QStringLiteral(" · "));
}

// The event and duration come from the run's result, not from the hook's configuration, which may
// list several events. A run of 250 ms ends in "250 ms".
QString auditSubtitle(const llm::LifecycleHookAuditRecord& record)
{
    const llm::LifecycleHookExecutionResult& result = record.result();
    return joinedParts({LifecycleHookLabels::eventLabel(result.event_kind()), QString::number(result.duration_ms()) + QStringLiteral(" ms")},
        QStringLiteral(" · "));
}

} // namespace

// A saved hook: its glyph and texts follow the hook it is set to and the language.
class HookConfigCard : public LifecycleHookCard {
    Q_OBJECT
public:
    // Delegates so that the chip exists before the base class is built: the private constructor
    // needs the same label twice, once for the base and once for its text binding.
    explicit HookConfigCard(const llm::LifecycleHookConfig& config) : HookConfigCard(config, chip()) {}

    void setConfig(const llm::LifecycleHookConfig& config)
    {
        // Store first, then signal: the bindings read config_ when changed() fires and would
        // otherwise show the previous hook.
        config_ = config;
        emit changed();
    }
signals:
    void changed();

private:
    HookConfigCard(const llm::LifecycleHookConfig& config, QLabel* state)
        : LifecycleHookCard(configGlyph(config), QString(), QString(), state), config_(config)
    {
        // Set once and not bound, because the hook id is also the key of the card: a config with
        // another id gets another card.
        setObjectName(MCPDebugKeys::lifecycleHookConfig(QString::fromStdString(config.hook_id())));
        // The title and subtitle were passed to the base as empty strings; the bindings below
        // supply them. They capture this and read config_, not the constructor argument, which may
        // be gone by the time they run again.
        const Follow follow(this, &HookConfigCard::changed);
        bindValue(this, follow, [this] { return configGlyph(config_); }, &LifecycleHookCard::setGlyph);
        bindValue(this, follow, [this] { return QString::fromStdString(config_.hook_id()); }, &LifecycleHookCard::setTitle);
        bindValue(this, follow, [this] { return configSubtitle(config_); }, &LifecycleHookCard::setSubtitle);
        bindText(state, follow, [this] { return config_.enabled() ? t("common.enabled", "已启用") : t("common.disabled", "已停用"); });
    }

    llm::LifecycleHookConfig config_;
};

// One run of a hook: its status glyph and texts follow the record and the language.
class HookAuditCard : public LifecycleHookCard {
    Q_OBJECT
public:
    explicit HookAuditCard(const llm::LifecycleHookAuditRecord& record)
        : LifecycleHookCard(LifecycleHookLabels::statusIcon(record.result().status()), QString(), QString()), record_(record)
    {
        // The invocation id names the run and is the list's key as well, so it stays the same for
        // the life of the card, while status and duration may change.
        setObjectName(MCPDebugKeys::lifecycleHookAudit(QString::fromStdString(record.result().invocation_id())));
        const Follow follow(this, &HookAuditCard::changed);
        bindValue(this, follow, [this] { return LifecycleHookLabels::statusIcon(record_.result().status()); }, &LifecycleHookCard::setGlyph);
        bindValue(this, follow, [this] { return auditTitle(record_); }, &LifecycleHookCard::setTitle);
        bindValue(this, follow, [this] { return auditSubtitle(record_); }, &LifecycleHookCard::setSubtitle);
    }

    void setRecord(const llm::LifecycleHookAuditRecord& record)
    {
        // As with the config card, the record has to be in place before the signal makes the
        // bindings read it.
        record_ = record;
        emit changed();
    }

signals:
    void changed();

private:
    llm::LifecycleHookAuditRecord record_;
};

HookConfigList::HookConfigList(QWidget* parent) : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    empty_ = centredText(QStringLiteral("lifecycle_hook_configs_empty"));
    bindText(empty_, {}, [] { return t("settings.lifecycle_hooks.empty", "尚未配置 Lifecycle Hook"); });
    column->addWidget(empty_, 1);
    cards_ = cardColumn(column_);
    column->addWidget(cards_, 1);
    // The hook id decides whether a config updates an existing card or makes a new one, so ids
    // should be unique within a list.
    kept_ = std::make_unique<KeyedWidgets<llm::LifecycleHookConfig, HookConfigCard>>(KeyedWidgets<llm::LifecycleHookConfig, HookConfigCard>::Parts{
        .keyOf = [](const llm::LifecycleHookConfig& config) { return QString::fromStdString(config.hook_id()); },
        .make = [](const llm::LifecycleHookConfig& config) { return new HookConfigCard(config); },
        .update = [](HookConfigCard* card, const llm::LifecycleHookConfig& config) { card->setConfig(config); }});
    // Must come last: it uses the layout, both widgets and the keyed cards created above.
    setConfigs({});
}

// The header only declares the card class, so the destructor is defined here, where kept_ can be
// destroyed with that type complete.
HookConfigList::~HookConfigList() = default;

void HookConfigList::setConfigs(const std::vector<llm::LifecycleHookConfig>& configs)
{
    // The sync yields the cards for the given configs, and placeInOrder then arranges them, so a
    // hook that moved in the list moves its card too.
    placeInOrder(column_, kept_->sync(QList<llm::LifecycleHookConfig>(configs.begin(), configs.end())));
    empty_->setVisible(configs.empty());
    cards_->setVisible(!configs.empty());
}

HookAuditList::HookAuditList(QWidget* parent) : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    empty_ = centredText(QStringLiteral("lifecycle_hook_audits_empty"));
    bindText(empty_, {}, [] { return t("settings.lifecycle_hooks.no_audits", "暂无 Hook 执行审计"); });
    column->addWidget(empty_, 1);
    cards_ = cardColumn(column_);
    more_ = centredText(QStringLiteral("lifecycle_hook_more_audits"));
    bindText(more_, {}, [] { return t("settings.lifecycle_hooks.more_audits", "还有更早的审计记录"); });
    // After the cards, before the stretch.
    column_->insertWidget(0, more_);
    column->addWidget(cards_, 1);
    // Keyed by invocation rather than hook id, since one hook can run many times and each run
    // needs its own card.
    kept_ = std::make_unique<KeyedWidgets<llm::LifecycleHookAuditRecord, HookAuditCard>>(KeyedWidgets<llm::LifecycleHookAuditRecord, HookAuditCard>::Parts{
        .keyOf = [](const llm::LifecycleHookAuditRecord& record) { return QString::fromStdString(record.result().invocation_id()); },
        .make = [](const llm::LifecycleHookAuditRecord& record) { return new HookAuditCard(record); },
        .update = [](HookAuditCard* card, const llm::LifecycleHookAuditRecord& record) { card->setRecord(record); }});
    setAudits({}, false);
}

HookAuditList::~HookAuditList() = default;

void HookAuditList::setAudits(const std::vector<llm::LifecycleHookAuditRecord>& audits, bool hasMore)
{
    placeInOrder(column_, kept_->sync(QList<llm::LifecycleHookAuditRecord>(audits.begin(), audits.end())));
    empty_->setVisible(audits.empty());
    cards_->setVisible(!audits.empty());
    // With no records and hasMore true this gives false, so the line about older records does not
    // appear without a record before it.
    more_->setVisible(hasMore && !audits.empty());
}

} // namespace tolvane

#include "lifecycle_hook_lists.moc"
