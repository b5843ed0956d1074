/*
 * Draws the filters and the receipts of the compute audit and reports what the user does as
 * signals. The caller passes showRecords a list that is already filtered; the pane does no
 * filtering itself and only remembers the chosen outcome. Typing, clearing, choosing a filter,
 * tapping a tile and asking for more each leave through a signal, and the caller answers with new
 * state. The filter widgets are made once in the constructor and only rearranged when the width
 * crosses a limit, while the column below them is filled anew on each showRecords. A change of
 * selection alone goes through markShown, which recolours the existing tiles.
 */
#include "features/lan_share/presentation/audit/audit_list_pane.h"

#include "features/lan_share/presentation/common/lan_looks.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/input/search_lens.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Below this width the outcome buttons move under the search field; at exactly 600 they still
// stand beside it.
constexpr int kCompactWidth = 600;

// Mixes `top` into `below` channel by channel and returns an opaque colour; the alpha of both
// inputs is ignored. With opacity 0.12, a channel of 0.2 over 1.0 gives 0.024 + 0.88 = 0.904.
QColor over(const QColor& top, double opacity, const QColor& below)
{
    return QColor::fromRgbF(float(top.redF() * opacity + below.redF() * (1 - opacity)),
        float(top.greenF() * opacity + below.greenF() * (1 - opacity)),
        float(top.blueF() * opacity + below.blueF() * (1 - opacity)));
}

// Returns a function of the theme instead of finished colours, so the look can be worked out for
// whichever theme it is given. `selected` is captured by value, so a tile whose selection changes
// needs a new function, which setSelected supplies.
TintedBox::LookFn recordCardLook(bool selected)
{
    return [selected](const ThemeData& t) {
        const QColor background = t.colorScheme.surface;
        return TintedBox::Look{over(t.colorScheme.primary, selected ? 0.12 : 0.04, background),
            {selected ? t.colorScheme.primary : t.colorScheme.outlineVariant, 1}, 12};
    };
}

} // namespace

// Builds the whole tile from the record, which is not kept: only the execution id stays, for
// markShown to compare. The badge on the left tells whether the execution succeeded and the glyph
// on the right how its signature was verified, so a failed execution can still carry a valid
// signature.
AuditRecordTile::AuditRecordTile(const LanComputeReceiptAuditRecord& record, bool selected, QWidget* parent)
    : QWidget(parent), selected_(selected), executionId_(record.executionId), card_(new TintedBox(recordCardLook(selected)))
{
    setObjectName(MCPDebugKeys::lanComputeAuditRecord(record.executionId));
    setCursor(Qt::PointingHandCursor);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    TintedBox* card = card_;
    outer->addWidget(card);
    auto* row = rowLayout(card, {12, 10, 12, 10}, 12);
    const bool ok = record.succeeded;
    auto* badge = new TintedBox([ok](const ThemeData& t) {
        return TintedBox::Look{ok ? t.colorScheme.primaryContainer : t.colorScheme.errorContainer, {}, 16};
    });
    badge->setFixedSize(32, 32);
    auto* badgeRow = rowLayout(badge, {0, 0, 0, 0});
    badgeRow->addWidget(glyphLabel(ok ? QStringLiteral("check") : QStringLiteral("close"), 18, [ok](const ThemeData& t) {
        return ok ? t.colorScheme.onPrimaryContainer : t.colorScheme.onErrorContainer;
    }), 0, Qt::AlignCenter);
    row->addWidget(badge, 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    // A receipt without a model id is titled by its plugin id.
    ElidedLabel* title = themedElidedLabel(record.modelId.isEmpty() ? record.pluginId : record.modelId, 1,
        sizeLook(13, QFont::DemiBold, onSurface()));
    title->setObjectName(QStringLiteral("lan_compute_audit_record_title"));
    texts->addWidget(title);
    // The two subtitle lines, each cut on its own.
    const QString route = shortAuditId(record.consumerNodeId) + QStringLiteral(" → ") + shortAuditId(record.providerNodeId);
    const QString figures = formatAuditTime(record.completedAtUnixMs) + QStringLiteral(" · ")
        + QString::number(record.durationMs()) + QStringLiteral(" ms · ") + formatBytes(record.requestBytes)
        + QStringLiteral(" / ") + formatBytes(record.responseBytes);
    ElidedLabel* routeLine = themedElidedLabel(route, 1, sizeLook(11, QFont::Normal, onSurfaceVariant()));
    routeLine->setObjectName(QStringLiteral("lan_compute_audit_record_route"));
    texts->addWidget(routeLine);
    ElidedLabel* figuresLine = themedElidedLabel(figures, 1, sizeLook(11, QFont::Normal, onSurfaceVariant()));
    figuresLine->setObjectName(QStringLiteral("lan_compute_audit_record_figures"));
    texts->addWidget(figuresLine);
    row->addLayout(texts, 1);
    QString glyph;
    QString tip;
    // Set together with the glyph and the tip in each case below; a new verification value needs
    // all three.
    ColorFn color;
    switch (record.verification) {
    case LanComputeReceiptVerification::providerSignatureValid:
        glyph = QStringLiteral("verified_user");
        tip = t("lan.compute_audit.signature_valid", "Provider 签名有效");
        color = [](const ThemeData& t) { return t.colorScheme.primary; };
        break;
    case LanComputeReceiptVerification::providerSignatureInvalid:
        glyph = QStringLiteral("gpp_bad");
        tip = t("lan.compute_audit.signature_not_valid", "Provider 签名未通过验证");
        color = [](const ThemeData& t) { return t.colorScheme.error; };
        break;
    case LanComputeReceiptVerification::unknown:
        glyph = QStringLiteral("gpp_maybe");
        tip = t("lan.compute_audit.signature_unknown", "Provider 签名未验证");
        color = [](const ThemeData& t) { return t.colorScheme.outline; };
        break;
    }
    QLabel* signature = glyphLabel(glyph, 20, color, QStringLiteral("lan_compute_audit_signature"));
    signature->setToolTip(tip);
    // The glyph alone says nothing to a screen reader, so the tooltip's text is its accessible
    // name too.
    signature->setAccessibleName(tip);
    row->addWidget(signature);
}

void AuditRecordTile::mousePressEvent(QMouseEvent* event)
{
    // Taking the press makes the release come here, wherever inside the card it began.
    event->setAccepted(event->button() == Qt::LeftButton);
}

// The tap counts on release and only inside the tile, so the user can call it off by dragging out
// before letting go.
void AuditRecordTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

// Creates the filter widgets without parents; layoutFilters puts them into `filters_`, so it can
// run only once the search field, the clear button and the segments all exist.
AuditListPane::AuditListPane(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lan_compute_audit_list"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    filters_ = new QWidget;
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("lan_compute_audit_search"));
    const QString hint = t("lan.compute_audit.search_hint", "搜索节点、模型或执行 ID");
    search_->setPlaceholderText(hint);
    search_->setAccessibleName(hint);
    search_->setFixedHeight(36);
    applyInputLook(search_);
    addSearchLens(search_, 16);
    QToolButton* clear = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"),
        t("lan.clear", "清除"), QStringLiteral("lan_compute_audit_search_clear"));
    // Hidden explicitly, so the button stays out of sight when the pane is shown and appears only
    // once the field has text.
    clear->hide();
    clear_ = clear;
    // textEdited fires for the user's typing only, so text set by code does not come back as
    // queryChanged. The clear button follows textChanged instead, which fires for both.
    connect(search_, &QLineEdit::textEdited, this, &AuditListPane::queryChanged);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { clear_->setVisible(!text.isEmpty()); });
    // The click only emits queryCleared; the field keeps its text until a listener of that signal
    // changes it.
    connect(clear, &QToolButton::clicked, this, &AuditListPane::queryCleared);
    segments_ = new QWidget;
    auto* segmentRow = rowLayout(segments_, {0, 0, 0, 0}, 4);
    auto* group = new QButtonGroup(segments_);
    group->setExclusive(true);
    // The order must match both `keys` below and the enum's values, since setFilter uses the value
    // as an index: `failed` is 2 and so the third button.
    const QList<std::pair<AuditOutcomeFilter, QString>> options{
        {AuditOutcomeFilter::all, t("lan.compute_audit.filter_all", "全部")},
        {AuditOutcomeFilter::succeeded, t("lan.compute_audit.filter_success", "成功")},
        {AuditOutcomeFilter::failed, t("lan.compute_audit.filter_failed", "失败")}};
    static const char* keys[] = {"lan_compute_audit_filter_all", "lan_compute_audit_filter_success",
        "lan_compute_audit_filter_failed"};
    int index = 0;
    for (const auto& [value, label] : options) {
        QPushButton* button = appButton(ButtonVariant::filterChip, label, QString::fromLatin1(keys[index++]));
        button->setCheckable(true);
        button->setChecked(value == filter_);
        group->addButton(button);
        segmentButtons_.append(button);
        // The lambda outlives the loop, so it holds its own copy of the value.
        const AuditOutcomeFilter chosen = value;
        // clicked comes from a click and not from setChecked, so setFilter causes no filterChosen.
        // A click on the button already chosen does emit it again, with the same value.
        connect(button, &QPushButton::clicked, this, [this, chosen] {
            filter_ = chosen;
            emit filterChosen(chosen);
        });
        segmentRow->addWidget(button);
    }
    // The pane has not been given its real width yet, so this arrangement is provisional;
    // resizeEvent replaces it if the other one fits.
    layoutFilters();
    column->addWidget(filters_);

    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    // The column that showRecords empties and fills. The filters lie outside it, so the search
    // field keeps its text and focus while results change.
    list_ = columnLayout(inner, {16, 0, 16, 16}, 8);
    scroll->setWidget(inner);
    // Has to follow setWidget, which turns the background fill on for the widget it takes; set
    // earlier, this would be undone.
    inner->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
}

// Shows a filter chosen elsewhere without emitting filterChosen. Checking one button unchecks the
// others through the exclusive group.
void AuditListPane::setFilter(AuditOutcomeFilter filter)
{
    filter_ = filter;
    segmentButtons_.at(int(filter))->setChecked(true);
}

// Rearranges only when the width crosses the limit: from 700 to 650 nothing is rebuilt, from 650
// to 580 the filters are stacked.
void AuditListPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if ((width() < kCompactWidth ? 1 : 0) != filtersCompact_)
        layoutFilters();
}

// Replaces the layout of `filters_` but keeps its widgets, so the query, the checked button and
// the connections survive the change.
void AuditListPane::layoutFilters()
{
    const bool compact = width() < kCompactWidth;
    filtersCompact_ = compact ? 1 : 0;
    // A widget holds one layout at a time and Qt refuses a second, so the old one must go before
    // the new one is made on `filters_`.
    dropLayout(filters_, LayoutWidgets::keep);
    auto* field = rowLayout(0);
    field->addWidget(search_, 1);
    field->addWidget(clear_);
    QBoxLayout* outer = compact ? static_cast<QBoxLayout*>(new QVBoxLayout(filters_)) : new QHBoxLayout(filters_);
    outer->setContentsMargins(16, 12, 16, 8);
    outer->setSpacing(compact ? 8 : 12);
    outer->addLayout(field, 1);
    if (compact)
        outer->addWidget(segments_, 0, Qt::AlignLeft);
    else
        outer->addWidget(segments_);
}

void AuditRecordTile::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    card_->setLook(recordCardLook(selected));
}

// Goes through the tiles at any depth below the pane. Without an id each tile is deselected.
void AuditListPane::markShown(const std::optional<QString>& executionId)
{
    for (AuditRecordTile* tile : findChildren<AuditRecordTile*>())
        tile->setSelected(executionId && *executionId == tile->executionId());
}

// Rebuilds the whole column, so pointers to earlier tiles must not be kept across a call. The
// selection is given to each new tile from `selectedId`, and no markShown is needed afterwards.
void AuditListPane::showRecords(const LanComputeAuditState& state, const QList<LanComputeReceiptAuditRecord>& filtered,
    const std::optional<QString>& selectedId)
{
    clearLayout(list_);
    if (!filtered.isEmpty()) {
        for (const LanComputeReceiptAuditRecord& record : filtered) {
            auto* tile = new AuditRecordTile(record, selectedId && *selectedId == record.executionId);
            // The record is copied into the lambda, as `filtered` belongs to the caller and a tap
            // can come long after this call.
            connect(tile, &AuditRecordTile::tapped, this, [this, record] { emit recordChosen(record); });
            list_->addWidget(tile);
        }
        list_->addWidget(buildFooter(state));
        // The stretch takes the spare height, so a short list stays at the top.
        list_->addStretch();
        return;
    }
    // Records that are loaded but all filtered out get a different glyph and text from having no
    // records at all.
    const bool filteredOut = !state.records.isEmpty();
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("lan_compute_audit_empty"));
    auto* column = columnLayout(empty, {24, 48, 24, 24}, 12);
    column->addWidget(glyphLabel(filteredOut ? QStringLiteral("search_off") : QStringLiteral("receipt_long"), 56, lanMutedText()),
        0, Qt::AlignHCenter);
    QLabel* text = themedLabel(filteredOut ? t("lan.compute_audit.empty_filtered", "没有匹配的执行记录")
                                           : t("lan.compute_audit.empty", "暂无 LAN 算力执行记录"),
        sizeLook(14, QFont::Normal, lanMutedText()), QStringLiteral("lan_compute_audit_empty_text"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    list_->addWidget(empty);
    // More pages may hold a match, so the button stays within reach: with 50 records loaded, none
    // matching and `hasMore` set, the empty view is followed by "加载更多".
    if (state.hasMore || !state.loadMoreError.isEmpty())
        list_->addWidget(buildFooter(state));
    list_->addStretch();
}

// Checks the states in order of precedence: progress first, so an earlier error is hidden while a
// load runs, then a blank strip when nothing is left, then the button, under the error if there is
// one. The footer has no parent until the caller adds it to the list.
QWidget* AuditListPane::buildFooter(const LanComputeAuditState& state)
{
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("lan_compute_audit_footer"));
    auto* column = columnLayout(footer, {0, 8, 0, 8}, 8);
    if (state.loadingMore) {
        column->addWidget(new CircularProgress(24, 2.5, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
        return footer;
    }
    if (!state.hasMore && state.loadMoreError.isEmpty()) {
        footer->setFixedHeight(24);
        return footer;
    }
    if (!state.loadMoreError.isEmpty()) {
        QLabel* error = themedLabel(state.loadMoreError, sizeLook(12, QFont::Normal,
            [](const ThemeData& t) { return t.colorScheme.error; }), QStringLiteral("lan_compute_audit_load_more_error"));
        error->setAlignment(Qt::AlignCenter);
        column->addWidget(error);
    }
    // An error brings the button even without `hasMore`. Load more and retry differ only in their
    // label; both emit loadMoreRequested.
    QPushButton* more = appButton(ButtonVariant::outlined,
        state.loadMoreError.isEmpty() ? t("lan.compute_audit.load_more", "加载更多")
                                      : t("lan.retry", "重试"),
        QStringLiteral("lan_compute_audit_load_more"));
    setButtonGlyph(more, QStringLiteral("expand_more"));
    connect(more, &QPushButton::clicked, this, &AuditListPane::loadMoreRequested);
    column->addWidget(more, 0, Qt::AlignHCenter);
    return footer;
}

// `retry` must hold a callable, since a click calls it unchecked and an empty std::function
// throws. It is copied into the connection, so the caller need not keep it.
QWidget* auditErrorView(std::function<void()> retry)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("lan_compute_audit_status"));
    auto* column = columnLayout(box, {16, 16, 16, 16}, 12);
    // Together with the stretch at the end this centres the content vertically.
    column->addStretch();
    column->addWidget(glyphLabel(QStringLiteral("error_outline"), 48, [](const ThemeData& t) { return t.colorScheme.error; }),
        0, Qt::AlignHCenter);
    const QString text = t("lan.compute_audit.load_failed", "执行记录加载失败");
    QLabel* label = themedLabel(text, styleLook(&TextTheme::titleMedium, onSurface()));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    box->setAccessibleName(text);
    QPushButton* again = appButton(ButtonVariant::filled, t("lan.retry", "重试"),
        QStringLiteral("lan_compute_audit_retry"));
    QObject::connect(again, &QPushButton::clicked, box, [retry] { retry(); });
    column->addWidget(again, 0, Qt::AlignHCenter);
    column->addStretch();
    // With the focus here, the Space key retries without the mouse.
    again->setFocus();
    return box;
}

} // namespace tolvane
