/*
 * Shows a list of tokens one page at a time in a four-column table. The widget keeps its own copy
 * of the tokens, and showPage builds rows for the current page only, which limits how many items
 * and icon cells exist at once. The constructor, the two arrow buttons and the position text all
 * go through showPage, which alone sets page_ and keeps the table, text and buttons in step.
 */
#include "features/analysis_console/presentation/debug/results/token_table.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

// A token can show both icons, one or neither. The icons are widgets in a cell of their own so
// that each has its own tooltip, and the stretch keeps them at the left.
QWidget* attributeIcons(const pa::Token& token)
{
    auto* cell = new QWidget;
    auto* row = rowLayout(cell, {8, 0, 8, 0}, 4);
    if (token.is_stopword()) {
        auto* icon = glyphLabel(QStringLiteral("block"), 16, [](const ThemeData& theme) { return statusVisualOf(theme).neutral; },
            QStringLiteral("analysis_token_stopword"));
        icon->setToolTip(t("analysis.debug.tokenize.stopword", "停用词"));
        row->addWidget(icon);
    }
    if (!token.is_length_valid()) {
        auto* icon = glyphLabel(QStringLiteral("straighten"), 16, [](const ThemeData& theme) { return statusVisualOf(theme).warning; },
            QStringLiteral("analysis_token_invalid_length"));
        icon->setToolTip(t("analysis.debug.tokenize.invalid_length", "长度不符"));
        row->addWidget(icon);
    }
    row->addStretch(1);
    return cell;
}

} // namespace

TokenTable::TokenTable(QList<pa::Token> tokens, QWidget* parent)
    : QWidget(parent), tokens_(std::move(tokens)), table_(new QTableWidget(0, 4))
{
    setObjectName(QStringLiteral("analysis_token_table"));
    auto* column = columnLayout(this, {16, 16, 16, 16}, 8);
    column->addWidget(themedLabel(t("analysis.debug.tokenize.token_list_header", "Token 列表"), sizeLook(16, 600, onSurface())));
    // The order of these headers must match the column numbers used in showPage.
    table_->setHorizontalHeaderLabels({t("analysis.debug.tokenize.text", "文本"), t("analysis.debug.tokenize.pos", "词性"),
        t("analysis.debug.tokenize.attributes", "属性"), t("analysis.debug.tokenize.synonyms", "同义词")});
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Rows are filled cell by cell by number. With sorting on, setting the first cell could move
    // the row, and the remaining cells would land on another token.
    table_->setSortingEnabled(false);
    column->addWidget(table_, 1);
    // The colours are read inside the callback, so each run takes them from the current theme. One
    // arg call fills all five markers, and %3 serves the grid, the outer border and the line under
    // the header.
    watchTheme(table_, [table = table_] {
        const ColorScheme& scheme = themeOf(table).colorScheme;
        table->setStyleSheet(QStringLiteral("QTableWidget { background: %1; color: %2; gridline-color: %3; border: 1px solid %3;"
                                            " border-radius: 8px; }"
                                            "QHeaderView::section { background: %4; color: %5; border: none;"
                                            " border-bottom: 1px solid %3; padding: 6px 8px; font-weight: 600; }")
                                 .arg(scheme.surface.name(), scheme.onSurface.name(), scheme.outlineVariant.name(),
                                     scheme.surfaceContainerHigh.name(), scheme.onSurfaceVariant.name()));
    });
    auto* pager = new QHBoxLayout;
    pager->addStretch(1);
    position_ = themedLabel(QString(), sizeLook(12, 400, onSurfaceVariant()), QStringLiteral("analysis_token_table_position"));
    pager->addWidget(position_);
    previous_ = appIconButton(IconButtonVariant::standard, QStringLiteral("chevron_left"),
        t("analysis.debug.tokenize.previous_page", "上一页"), QStringLiteral("analysis_token_table_previous"));
    next_ = appIconButton(IconButtonVariant::standard, QStringLiteral("chevron_right"),
        t("analysis.debug.tokenize.next_page", "下一页"), QStringLiteral("analysis_token_table_next"));
    connect(previous_, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    pager->addWidget(previous_);
    pager->addWidget(next_);
    column->addLayout(pager);
    // Has to come last, because showPage uses the position label and both buttons.
    showPage(0);
}

// Rounds up, and gives 1 for an empty list. If kRowsPerPage were 50, 100 tokens would give 149 /
// 50 = 2 pages and 101 would give 150 / 50 = 3.
int TokenTable::pageCount() const
{
    return std::max<int>(1, (tokens_.size() + kRowsPerPage - 1) / kRowsPerPage);
}

void TokenTable::showPage(int page)
{
    // An out-of-range page becomes the nearest valid one. The upper bound is never below 0,
    // because pageCount returns at least 1.
    page_ = std::clamp(page, 0, pageCount() - 1);
    const int first = page_ * kRowsPerPage;
    const int last = std::min<int>(tokens_.size(), first + kRowsPerPage);
    table_->clearContents();
    // The row count follows the page, so a short last page has no blank rows. With 120 tokens and
    // 50 rows per page, page_ 2 runs from 100 to 120 and has 20 rows.
    table_->setRowCount(last - first);
    for (int index = first; index < last; ++index) {
        const pa::Token& token = tokens_.at(index);
        const int row = index - first;
        const QString tag = QString::fromStdString(token.pos_tag());
        QStringList synonyms;
        for (const std::string& synonym : token.synonyms())
            synonyms << QString::fromStdString(synonym);
        table_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(token.text())));
        table_->setItem(row, 1, new QTableWidgetItem(tag.isEmpty() ? QStringLiteral("-") : tag));
        table_->setCellWidget(row, 2, attributeIcons(token));
        table_->setItem(row, 3, new QTableWidgetItem(synonyms.join(QStringLiteral(", "))));
    }
    // Positions are shown counting from 1, so the page in that example reads "101–120 / 120". An
    // empty list needs its own case to read "0–0 / 0" and not start at 1.
    position_->setText(QStringLiteral("%1–%2 / %3").arg(tokens_.isEmpty() ? 0 : first + 1).arg(last).arg(tokens_.size()));
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
}

} // namespace tolvane
