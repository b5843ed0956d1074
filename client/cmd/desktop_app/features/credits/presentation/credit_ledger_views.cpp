/*
 * Builds the widgets a credit ledger is shown with. Apart from the failure widget, each function
 * returns a new widget with no parent, so it belongs to the caller until a layout or parent takes
 * it. Colours are mostly passed as functions of the theme instead of fixed values. The balance
 * figures and the empty state's wording are bound to a Follow and ask their callbacks for the
 * text, while an entry's tile, with its chips and badge, copies its texts once and has to be built
 * again when the entry changes.
 */
#include "features/credits/presentation/credit_ledger_views.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kCardPadding = 20;

// The tone is captured by value, so the returned function can outlive the spec it came from. Muted
// leaves the switch and shares the final return with any value the switch does not list, so the
// function has a colour for every input.
ColorFn toneColor(EffectTone tone)
{
    return [tone](const ThemeData& theme) {
        const ColorScheme& colors = theme.colorScheme;
        switch (tone) {
        case EffectTone::success: return statusVisualOf(theme).success;
        case EffectTone::error: return colors.error;
        case EffectTone::tertiary: return tertiaryOrSecondary(theme);
        case EffectTone::muted: break;
        }
        return colors.onSurfaceVariant;
    };
}

}  // namespace

// The card's layout is handed back through `column`, which is written without a check and so must
// point to a real variable.
TintedBox* ledgerCard(QVBoxLayout** column, const QString& key)
{
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    card->setObjectName(key);
    auto* layout = columnLayout(card, {kCardPadding, kCardPadding, kCardPadding, kCardPadding}, 12);
    *column = layout;
    return card;
}

// Both callbacks are moved into the bindings and run again later, so whatever they capture has to
// live as long as the box. The value is printed as plain digits without grouping: 12500 reads
// "12500".
QWidget* balanceMetric(const QString& glyph, const Follow& follow, std::function<QString()> label, std::function<qint64()> value,
                       const QString& key)
{
    auto* box = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{withAlpha(theme.colorScheme.primaryContainer, 0.35), {}, 10};
    });
    box->setObjectName(key);
    auto* row = rowLayout(box, {14, 12, 14, 12}, 12);
    row->addWidget(glyphLabel(glyph, 24, [](const ThemeData& t) { return t.colorScheme.primary; }));
    auto* texts = columnLayout(2);
    QLabel* title = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(title, follow, std::move(label));
    texts->addWidget(title);
    QLabel* number = themedLabel(QString(), styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 700));
    bindText(number, follow, [value = std::move(value)] { return QString::number(value()); });
    // The number is named after the box: the key "balance" gives "balance_value". Without a key it
    // stays unnamed too, instead of every unkeyed metric sharing the bare suffix.
    number->setObjectName(key.isEmpty() ? QString() : key + QStringLiteral("_value"));
    texts->addWidget(number);
    row->addLayout(texts, 1);
    return box;
}

// One colour function serves both the box, at 10 % opacity, and the text at full strength, so the
// two cannot drift apart when a tone changes.
QWidget* effectChip(const EffectSpec& spec)
{
    const ColorFn color = toneColor(spec.tone);
    auto* chip = new TintedBox([color](const ThemeData& theme) {
        return TintedBox::Look{withAlpha(color(theme), 0.10), {}, 8};
    });
    auto* row = rowLayout(chip, {8, 3, 8, 3});
    QLabel* text = themedLabel(effectChipText(spec), styleLook(&TextTheme::labelSmall, color, 1.0, 700));
    text->setObjectName(QStringLiteral("credit_ledger_effect_chip"));
    row->addWidget(text);
    return chip;
}

// The status is reduced to problem or no problem before the colour function is made; the wording
// still comes from the exact status, so two statuses may share a colour and differ in text.
QWidget* settlementBadge(lic::CreditLedgerSettlementStatus status)
{
    const bool problem = settlementIsProblem(status);
    const ColorFn color = [problem](const ThemeData& t) { return problem ? t.colorScheme.error : t.colorScheme.secondary; };
    auto* badge = new TintedBox([color](const ThemeData& theme) {
        return TintedBox::Look{withAlpha(color(theme), 0.12), {}, 10};
    });
    auto* row = rowLayout(badge, {10, 3, 10, 3});
    row->addWidget(themedLabel(settlementLabel(status), styleLook(&TextTheme::labelSmall, color, 1.0, 700)));
    return badge;
}

// The entry and the spaces are read only while the tile is built. The button's handler keeps its
// own copies of the callback and the binding id, so the caller may drop the entry afterwards.
QWidget* ledgerEntryTile(const lic::CreditLedgerEntryView& entry, std::function<void(const QString&)> openRecord,
                         const QList<WorkspaceItem>& spaces)
{
    auto* tile = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surface, {theme.colorScheme.outlineVariant, 1}, 10};
    });
    tile->setObjectName(QStringLiteral("credit_ledger_entry_") + QString::fromStdString(entry.entry_id()));
    auto* column = columnLayout(tile, {14, 12, 14, 12}, 8);

    auto* head = rowLayout(12);
    head->addWidget(glyphLabel(ledgerTypeIcon(entry.ledger_type()), 22,
                               [](const ThemeData& t) { return t.colorScheme.primary; }),
                    0, Qt::AlignTop);
    auto* titles = columnLayout(2);
    titles->addWidget(themedLabel(licenseLedgerTypeTitle(entry.ledger_type()),
                                  styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 700)));
    titles->addWidget(themedLabel(formatLedgerTime(entry.created_at()),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    // The stretch gives the titles all the spare width and pushes the badge to the far edge; the
    // top alignment keeps icon and badge level with the title although the column beside them has
    // two lines.
    head->addLayout(titles, 1);
    head->addWidget(settlementBadge(entry.settlement_status()), 0, Qt::AlignTop);
    column->addLayout(head);

    const QStringList attribution = ledgerAttribution(entry, spaces);
    // An empty row would still take the column's spacing of 8, so none is added when there is
    // nothing to attribute.
    if (!attribution.isEmpty()) {
        auto* line = new FlowLayout(12, 4);
        for (const QString& part : attribution) {
            line->addWidget(themedLabel(part, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        }
        column->addLayout(line);
    }
    auto* chips = new FlowLayout(8, 6);
    for (const EffectSpec& spec : effectSpecs(entry.effect())) {
        chips->addWidget(effectChip(spec));
    }
    column->addLayout(chips);

    const QString bindingId = QString::fromStdString(entry.referral_binding_id());
    // Both conditions are needed: another ledger type may carry a binding id without being a
    // reward, and a reward without an id has no record to lead to.
    if (entry.ledger_type() == lic::CREDIT_LEDGER_TYPE_REFERRAL_REWARD && !bindingId.isEmpty()) {
        QPushButton* view = appButton(ButtonVariant::text,
                                      tr(QStringLiteral("referral.view_record"), QStringLiteral("查看邀请记录")),
                                      MCPDebugKeys::navRoute(QStringLiteral("referral-record-") + bindingId));
        setButtonGlyph(view, QStringLiteral("open_in_new"));
        // The callback receives the whole route, not the bare id, and must be callable. The id is
        // percent-encoded so that it stays a single path segment: "a/b" is passed on as "a%2Fb".
        QObject::connect(view, &QPushButton::clicked, view, [openRecord, bindingId] {
            openRecord(QStringLiteral("/settings/referral/records/")
                       + QString::fromUtf8(QUrl::toPercentEncoding(bindingId)));
        });
        column->addWidget(view, 0, Qt::AlignLeft);
    }
    return tile;
}

QWidget* ledgerEmptyState(const Follow& follow, std::function<lic::CreditLedgerDirection()> direction)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 24, 0, 24}, 8);
    column->addWidget(glyphLabel(QStringLiteral("receipt_long"), 40,
                                 [](const ThemeData& t) { return t.colorScheme.outline; }),
                      0, Qt::AlignHCenter);
    QLabel* text = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("credit_ledger_empty"));
    // The direction is asked for each time the text is set, so one widget can switch between "no
    // entries at all" and "none match the filter" without being rebuilt.
    bindText(text, follow, [direction = std::move(direction)] {
        return direction() == lic::CREDIT_LEDGER_DIRECTION_ALL
                   ? tr(QStringLiteral("settings.credit_ledger.empty"), QStringLiteral("暂无积分流水"))
                   : tr(QStringLiteral("settings.credit_ledger.empty_filtered"), QStringLiteral("当前筛选没有匹配流水"));
    });
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    return box;
}

// The layout is created in the initializer list because the body fills it and then calls
// setCompact, which uses it unchecked. `retry` is copied into the click handler and must be
// callable.
InlineFailure::InlineFailure(const QString& key, std::function<void()> retry, QWidget* parent)
    : QWidget(parent), layout_(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    QLabel* text = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    // The namespace is spelled out because inside a QObject class a plain tr would find the static
    // QObject::tr first.
    bindText(text, {}, [] { return tolvane::tr(QStringLiteral("settings.credit_ledger.load_failed"), QStringLiteral("积分数据加载失败")); });
    text->setAlignment(Qt::AlignCenter);
    addAlignedText(layout_, text, Qt::AlignCenter);
    QPushButton* button = appButton(ButtonVariant::text, QString(), key);
    bindText(button, {}, [] { return tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")); });
    setButtonGlyph(button, QStringLiteral("refresh"));
    QObject::connect(button, &QPushButton::clicked, button, [retry] { retry(); });
    layout_->addWidget(button, 0, Qt::AlignCenter);
    setCompact(false);
}

// Only the layout's direction and measures change; the label and button stay the same objects, so
// this can be called any number of times in either direction.
void InlineFailure::setCompact(bool compact)
{
    // Compact: the text and the button side by side, centred on the line.
    layout_->setDirection(compact ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    layout_->setContentsMargins(0, compact ? 0 : 16, 0, compact ? 0 : 16);
    layout_->setSpacing(compact ? 8 : 12);
    // The empty alignment undoes the centring of an earlier compact call; without it the stacked
    // form would keep it.
    layout_->setAlignment(compact ? Qt::AlignHCenter : Qt::Alignment());
}

// The label is set on the box and on the spinner itself, so it can be read from either one.
QWidget* announcedSpinner(const QString& label)
{
    auto* box = new QWidget;
    box->setAccessibleName(label);
    auto* column = columnLayout(box, {0, 24, 0, 24});
    auto* spinner = new CircularProgress(28, 3, themeOf(box).colorScheme.primary);
    spinner->setAccessibleName(label);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}

}  // namespace tolvane
