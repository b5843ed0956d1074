/*
 * Builds the summary card in one pass from the values handed in: a header with the view-all
 * button, then the balance figures or a notice, then a line per entry. Each entry's effect is
 * boiled down to one signed amount, and that amount decides both the colour and the text of its
 * line. Balance and entries are handled independently, so a missing balance does not hide the
 * movements. No text is bound to later data, so new figures need a new card.
 */
#include "features/credits/presentation/credit_summary_card.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "features/credits/presentation/credit_ledger_labels.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The value becomes fixed text here, unlike balanceMetric, which asks for it again.
QWidget* metric(const QString& label, qint64 value)
{
    auto* box = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{withAlpha(theme.colorScheme.primaryContainer, 0.35), {}, 8};
    });
    auto* column = columnLayout(box, {12, 8, 12, 8}, 2);
    column->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(themedLabel(QString::number(value), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    return box;
}

// The amount is worked out once and shared by the icon, the number and their colour. Only a
// negative amount takes the error colour, so an entry that comes to zero shows "+0" in the success
// colour.
QWidget* line(const brivanta::facade::license::CreditLedgerEntryView& entry)
{
    const qint64 delta = recentLedgerPrimaryDelta(entry.effect());
    const ColorFn color = [delta](const ThemeData& t) {
        return delta < 0 ? t.colorScheme.error : statusVisualOf(t).success;
    };
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("credit_summary_line_") + QString::fromStdString(entry.entry_id()));
    auto* layout = rowLayout(row, {0, 4, 0, 4}, 12);
    layout->addWidget(glyphLabel(QStringLiteral("receipt_long"), 20, color));
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(licenseLedgerTypeTitle(entry.ledger_type()),
                                 styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 700)));
    // An entry without a time gets no second text at all, so the dash formatUnixSeconds gives for
    // such values does not appear in these lines.
    if (entry.created_at() > 0) {
        texts->addWidget(themedLabel(formatUnixSeconds(entry.created_at()),
                                     styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    layout->addLayout(texts, 1);
    layout->addWidget(themedLabel(primaryDeltaText(delta), styleLook(&TextTheme::bodyMedium, color, 1.0, 700),
                                  QStringLiteral("credit_summary_delta")));
    return row;
}

}  // namespace

// The first non-zero amount wins, so the order matters. A charge of 50 that also gives 10 back to
// the available balance shows -50, not +10. With no charge, an available change of -30 beside a
// reserved change of 30 shows -30. If all four are zero the result is 0.
qint64 recentLedgerPrimaryDelta(const brivanta::common::CreditLedgerEffect& effect)
{
    if (effect.committed_amount() != 0) {
        return -effect.committed_amount();
    }
    if (effect.available_balance_delta() != 0) {
        return effect.available_balance_delta();
    }
    if (effect.released_amount() != 0) {
        return effect.released_amount();
    }
    return effect.reserved_balance_delta();
}

// Seconds are cut off, not rounded: 90 gives "1970-01-01 00:01" where local time is UTC.
QString formatUnixSeconds(qint64 unixSeconds)
{
    if (unixSeconds < 1) {
        return QStringLiteral("—");
    }
    return QDateTime::fromSecsSinceEpoch(unixSeconds).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Only the plus has to be added, since QString::number writes the minus itself. Zero counts as
// positive, matching the colour chosen in line().
QString primaryDeltaText(qint64 delta)
{
    return (delta >= 0 ? QStringLiteral("+") : QString()) + QString::number(delta);
}

// `viewAll` is copied into the button's handler and called unchecked, so it must hold a function.
QWidget* creditSummaryCard(const std::optional<CreditBalanceView>& balance,
                           const QList<brivanta::facade::license::CreditLedgerEntryView>& entries,
                           std::function<void()> viewAll)
{
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    card->setObjectName(QStringLiteral("credit_summary_card"));
    auto* column = columnLayout(card, {16, 16, 16, 16}, 12);
    auto* header = new QHBoxLayout;
    header->addWidget(glyphLabel(QStringLiteral("toll"), 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    header->addWidget(themedLabel(tr(QStringLiteral("settings.credit_ledger.overview_title"),
                                     QStringLiteral("积分余额与当前 Space 最近流水")),
                                  styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)),
                      1);
    QPushButton* all = appButton(ButtonVariant::text,
                                 tr(QStringLiteral("settings.credit_ledger.view_all"), QStringLiteral("查看全部")),
                                 QStringLiteral("credit_ledger_view_all"));
    QObject::connect(all, &QPushButton::clicked, all, [viewAll] { viewAll(); });
    header->addWidget(all);
    column->addLayout(header);
    // Only an absent balance counts as unavailable; one that was loaded and is zero still shows
    // its figures.
    if (!balance) {
        column->addWidget(themedLabel(tr(QStringLiteral("settings.credit_ledger.balance_unavailable"),
                                         QStringLiteral("余额暂时不可用")),
                                      styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                                      QStringLiteral("credit_summary_unavailable")));
    } else {
        auto* metrics = new FlowLayout(12, 8);
        metrics->addWidget(metric(tr(QStringLiteral("settings.credit_ledger.available"), QStringLiteral("可用积分")),
                                  balance->balance()));
        metrics->addWidget(metric(tr(QStringLiteral("settings.credit_ledger.reserved"), QStringLiteral("冻结积分")),
                                  balance->reserved_balance()));
        metrics->addWidget(metric(tr(QStringLiteral("settings.credit_ledger.total_spent"), QStringLiteral("累计消耗")),
                                  balance->total_spent()));
        column->addLayout(metrics);
    }
    // The divider comes with the entries, so a card without movements does not end in a stray
    // rule.
    if (!entries.isEmpty()) {
        auto* divider = new TintedBox([](const ThemeData& t) { return t.colorScheme.outlineVariant; }, 0);
        divider->setFixedHeight(1);
        column->addWidget(divider);
        // The entries appear in the order given and none are cut off, so the caller decides how
        // many are recent enough to show.
        for (const auto& entry : entries) {
            column->addWidget(line(entry));
        }
    }
    return card;
}

}  // namespace tolvane
