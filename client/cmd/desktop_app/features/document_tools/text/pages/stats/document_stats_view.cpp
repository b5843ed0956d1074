/*
 * Keeps two blocks in one column, a placeholder and the figures, and switches between them in
 * showFigures(), the one entry for new data. The build methods fill lists such as counts_,
 * shareRows_ and shares_ in a fixed order, and showFigures() writes into them by index, so both
 * sides must keep the same order. Word chips are made on demand by chipAt() and reused from one
 * analysis to the next. The widget's width matters only to the card grid, which fitCardColumns()
 * rearranges after a resize.
 */
#include "features/document_tools/text/pages/stats/document_stats_view.h"

#include "features/document_tools/text/pages/common/text_tool_chrome.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/theme/semantic_colors.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/composed_text.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/semantic_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tolvane {

namespace {

constexpr int kCardGap = 12;
// Divides the available width to give the number of card columns; nothing here sets it on a card
// as a minimum size.
constexpr int kMinCardWidth = 180;
constexpr int kMaxColumns = 3;
constexpr int kBarHeight = 16;

QWidget* card(QWidget* content)
{
    return textToolCard(content, QStringLiteral("document_stats_card"), {12, 10, 12, 10});
}

QWidget* sectionTitle(const QString& glyph, const QString& title)
{
    return textToolHeading(glyph, title, {0, 8, 0, 4});
}

// Takes a QVariant so that a whole line length and an average already formatted with one decimal
// go through the same translated text.
QString charCount(const QVariant& count)
{
    return t("document_tools.char_unit", "{count} 字符", {{QStringLiteral("count"), count}});
}

}  // namespace

// Both blocks are built before showFigures() runs, since it touches widgets of each. The stretch
// has to stay the last item of column_, because showFigures() finds it at count() - 1.
DocumentStatsView::DocumentStatsView(QWidget* parent) : QWidget(parent)
{
    column_ = columnLayout(this, {16, 8, 16, 16});
    buildEmpty();
    buildFigures();
    column_->addWidget(empty_, 1);
    column_->addWidget(figures_);
    column_->addStretch(0);  // the room below the figures; the state without them takes it all
    showFigures(std::nullopt, std::nullopt, QString());
}

void DocumentStatsView::buildEmpty()
{
    empty_ = new QWidget;
    empty_->setObjectName(QStringLiteral("document_stats_empty"));
    auto* centre = new QVBoxLayout(empty_);
    centre->addStretch(1);
    centre->addWidget(glyphLabel(QStringLiteral("analytics"), 64, semanticColorOf(&SemanticColors::textSecondary)), 0,
                      Qt::AlignHCenter);
    // The hint and the refusal share the place under the icon; showFigures() shows the refusal
    // when there is one and the hint otherwise.
    hint_ = themedLabel(t("document_tools.stats_empty_hint", "输入文本后显示统计"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    addAlignedText(centre, hint_, Qt::AlignHCenter);
    refused_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, schemeColorOf(&ColorScheme::error)),
                           QStringLiteral("document_stats_refused"));
    addAlignedText(centre, refused_, Qt::AlignHCenter);
    centre->addStretch(1);
}

// Creates the sections with empty value labels; showFigures() fills them in. Only labels and rows
// that change later are kept in members.
void DocumentStatsView::buildFigures()
{
    figures_ = new QWidget;
    auto* column = columnLayout(figures_, {0, 0, 0, 0});
    column->addWidget(sectionTitle(QStringLiteral("analytics"), t("document_tools.basic_stats", "基本统计")));
    auto* grid = new QWidget;
    cells_ = new QGridLayout(grid);
    cells_->setContentsMargins(0, 0, 0, 0);
    cells_->setSpacing(kCardGap);
    // The order of this table is the order of counts_, and the values array in showFigures() must
    // list its numbers in the same order. A new card needs an entry in both places.
    const struct {
        const char* glyph;
        const char* key;
        const char* fallback;
        const char* objectName;
    } kinds[] = {
        {"text_fields", "document_tools.char_count", "字符数", "document_stats_total"},
        {"space_bar", "document_tools.char_count_no_spaces", "字符数(无空格)", "document_stats_no_spaces"},
        {"short_text", "document_tools.word_count", "单词数", "document_stats_words"},
        {"format_list_numbered", "document_tools.line_count", "行数", "document_stats_lines"},
        {"segment", "document_tools.paragraph_count", "段落数", "document_stats_paragraphs"},
        {"notes", "document_tools.sentence_count", "句子数", "document_stats_sentences"},
    };
    for (const auto& kind : kinds) {
        auto* content = new QWidget;
        auto* inner = columnLayout(content, {0, 0, 0, 0});
        auto* top = new QHBoxLayout;
        top->addWidget(glyphLabel(QString::fromLatin1(kind.glyph), 16, [](const ThemeData& th) { return th.colorScheme.primary; }));
        top->addWidget(themedElidedLabel(t(kind.key, kind.fallback), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
        inner->addLayout(top);
        QLabel* count = themedLabel(QString(), styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 700), QString::fromLatin1(kind.objectName));
        inner->addWidget(count);
        counts_.append(count);
        cards_.append(card(content));
    }
    // The cards enter the grid here for the first time. columns_ is still 0 and the computed count
    // is at least 1, so this call cannot take the early return.
    fitCardColumns();
    column->addWidget(grid);

    // Kept in a member because the title is hidden along with its rows when the text has no
    // characters other than spaces.
    distributionTitle_ = sectionTitle(QStringLiteral("pie_chart"), t("document_tools.char_distribution", "字符分布"));
    column->addWidget(distributionTitle_);
    // The order here is matched by the parts array in showFigures(), which pairs a count with its
    // bar by index.
    const struct {
        const char* key;
        const char* fallback;
        std::function<QColor(const ThemeData&)> colour;
    } kindsOfShare[] = {
        {"document_tools.chinese_chars", "中文", [](const ThemeData& th) { return statusVisualOf(th).info; }},
        {"document_tools.english_chars", "英文", [](const ThemeData& th) { return statusVisualOf(th).success; }},
        {"document_tools.digit_chars", "数字", [](const ThemeData& th) { return statusVisualOf(th).warning; }},
        {"document_tools.punctuation_chars", "标点", [](const ThemeData& th) { return th.colorScheme.secondary; }},
    };
    for (const auto& kind : kindsOfShare) {
        auto* host = new QWidget;
        auto* rows = columnLayout(host, {0, 2, 0, 2}, 4);
        auto* line = new QHBoxLayout;
        line->addWidget(themedLabel(t(kind.key, kind.fallback), styleLook(&TextTheme::bodyMedium, onSurface())));
        line->addStretch(1);
        Share share;
        share.figure = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        line->addWidget(share.figure);
        rows->addLayout(line);
        share.bar = new QProgressBar;
        // A thousand steps let the bar show tenths of a percent, where the default range of 0 to
        // 100 would show whole percents.
        share.bar->setRange(0, 1000);
        share.bar->setTextVisible(false);
        share.bar->setFixedHeight(kBarHeight);
        QProgressBar* bar = share.bar;
        // The lambda outlives this loop, so it holds the bar's pointer and its own copy of the
        // colour function; a reference to share or kind would dangle. The track is the bar's own
        // colour at 10% opacity.
        watchTheme(bar, [bar, colour = kind.colour] {
            const QColor c = colour(themeOf(bar));
            QColor tint = c;
            tint.setAlphaF(0.1);
            bar->setStyleSheet(progressBarStyleSheet(tint, c, 8));
        });
        rows->addWidget(bar);
        column->addWidget(host);
        shareRows_.append(host);
        shares_.append(share);
    }

    column->addWidget(sectionTitle(QStringLiteral("menu_book"), t("document_tools.reading_info", "阅读信息")));
    auto* reading = new QWidget;
    auto* readingColumn = columnLayout(reading, {0, 0, 0, 0});
    auto* time = new QHBoxLayout;
    time->addWidget(glyphLabel(QStringLiteral("menu_book"), 18, [](const ThemeData& th) { return th.colorScheme.primary; }));
    time->addWidget(themedLabel(t("document_tools.estimated_reading_time", "预计阅读时间"), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())),
                    1);
    readingTime_ = themedLabel(QString(), styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 700), QStringLiteral("document_stats_reading_time"));
    time->addWidget(readingTime_);
    readingColumn->addLayout(time);
    auto* lines = new QHBoxLayout;
    // Adds a small caption with an empty value label under it to the shared row, and returns the
    // value label so that showFigures() can set it.
    const auto figure = [lines](const QString& label) {
        auto* host = new QWidget;
        auto* c = columnLayout(host, {0, 6, 0, 0});
        c->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        QLabel* value = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600));
        c->addWidget(value);
        lines->addWidget(host);
        return value;
    };
    longestLine_ = figure(t("document_tools.longest_line", "最长行"));
    averageLine_ = figure(t("document_tools.average_line_length", "平均行长"));
    readingColumn->addLayout(lines);
    column->addWidget(card(reading));

    wordsTitle_ = sectionTitle(QStringLiteral("local_fire_department"), t("document_tools.frequent_words", "高频词"));
    column->addWidget(wordsTitle_);
    // Starts without chips; chipAt() adds them to chipFlow_ as words arrive.
    chips_ = new QWidget;
    chips_->setObjectName(QStringLiteral("document_stats_frequent_words"));
    chipFlow_ = new FlowLayout(8, 8, chips_);
    column->addWidget(chips_);
}

void DocumentStatsView::fitCardColumns()
{
    // The 32 is the left and right margin of column_, 16 each. A view 600 wide leaves 568, and 568
    // / 180 gives 3 columns; 400 leaves 368 and gives 2; 150 leaves 118, which divides to 0 and is
    // raised to 1.
    const int width = std::max(1, this->width() - 32);
    const int columns = std::clamp(width / kMinCardWidth, 1, kMaxColumns);
    // Most resizes keep the column count, and then the grid is left alone.
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    // Each card is taken out before it is added at its new cell, so the grid never holds it twice.
    // With 2 columns, card 3 goes to row 1, column 1; with 3 columns, to row 1, column 0.
    for (int index = 0; index < cards_.size(); ++index) {
        cells_->removeWidget(cards_[index]);
        cells_->addWidget(cards_[index], index / columns, index % columns);
    }
    // Columns no longer in use go back to stretch 0. After going from 3 columns to 2, the third
    // would otherwise keep its share of the width while empty.
    for (int c = 0; c < kMaxColumns; ++c) {
        cells_->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

void DocumentStatsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitCardColumns();
}

// Returns the chip at the index, growing the pool up to it first. The reference points into
// chipPool_, and a later call that grows the list may move its items, so use it before calling
// again.
DocumentStatsView::Chip& DocumentStatsView::chipAt(int index)
{
    while (chipPool_.size() <= index) {
        Chip made;
        made.chip = new QWidget;
        made.chip->setObjectName(QStringLiteral("document_stats_word_chip"));
        made.chip->setAttribute(Qt::WA_StyledBackground, true);
        auto* row = rowLayout(made.chip, {10, 4, 10, 4});
        made.word = themedLabel(QString(), sizeLook(12, 500, onSurface()));
        made.count = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        row->addWidget(made.word);
        row->addWidget(made.count);
        QWidget* chip = made.chip;
        // The selector names the chip's object name, so the rounded background applies to the chip
        // and not to the labels inside it.
        watchTheme(chip, [chip] {
            chip->setStyleSheet(QStringLiteral("QWidget#document_stats_word_chip { background: %1; border-radius: 14px; }")
                                    .arg(themeOf(chip).colorScheme.secondaryContainer.name()));
        });
        chipFlow_->addWidget(made.chip);
        chipPool_.append(made);
    }
    return chipPool_[index];
}

void DocumentStatsView::showFigures(const std::optional<DocumentStats>& stats, const std::optional<QList<WordFrequency>>& words,
                                    const QString& refusal)
{
    empty_->setVisible(!stats);
    figures_->setVisible(stats.has_value());
    // With figures the last stretch takes the spare height and keeps them at the top. Without them
    // it drops to 0, so the placeholder, added with stretch 1, gets the whole height and stays
    // centred.
    column_->setStretch(column_->count() - 1, stats ? 1 : 0);
    hint_->setVisible(refusal.isEmpty());
    refused_->setVisible(!refusal.isEmpty());
    refused_->setText(refusal);
    // The figures keep their former texts here, which is harmless to the display because the block
    // is hidden. The words are not looked at without stats.
    if (!stats) {
        return;
    }
    const DocumentStats& s = *stats;
    const int values[] = {s.totalCharacters, s.charactersWithoutSpaces, s.wordCount, s.lineCount, s.paragraphCount, s.sentenceCount};
    for (int index = 0; index < counts_.size(); ++index) {
        counts_[index]->setText(QString::number(values[index]));
    }
    // Shares are measured against the characters without spaces, not the total. When that is 0 the
    // title and rows are hidden, and the ratio is set to 0 rather than dividing by zero.
    const int total = s.charactersWithoutSpaces;
    distributionTitle_->setVisible(total != 0);
    const int parts[] = {s.cjkCharacters, s.englishLetters, s.digits, s.punctuationMarks};
    for (int index = 0; index < shares_.size(); ++index) {
        const double ratio = total == 0 ? 0.0 : double(parts[index]) / double(total);
        shareRows_[index]->setVisible(total != 0);
        shares_[index].figure->setText(QStringLiteral("%1 (%2)").arg(parts[index]).arg(formatPercent(ratio, 1)));
        // The cast cuts off the fraction: 50 of 200 characters gives 0.25 and a bar at 250 of
        // 1000, while 1 of 3 gives 333.
        shares_[index].bar->setValue(int(ratio * 1000));
    }
    // The lambda captures a copy of the stats, because s refers to the caller's object, which may
    // change after this call.
    setComposedText(readingTime_, [s] { return s.formattedReadingTime(); });
    setComposedText(longestLine_, [count = s.longestLineLength] { return charCount(count); });
    setComposedText(averageLine_, [average = formatFixed(s.averageLineLength, 1)] { return charCount(average); });
    // Missing words count as none, so the title and the chip area are hidden for both an absent
    // and an empty list.
    const qsizetype shown = words ? words->size() : 0;
    wordsTitle_->setVisible(shown > 0);
    chips_->setVisible(shown > 0);
    for (int index = 0; index < shown; ++index) {
        const WordFrequency& entry = words->at(index);
        Chip& chip = chipAt(index);
        chip.word->setText(entry.word);
        // The word's size grows with its share: 10 percent gives 12 + 2 = 14, and from 40 percent
        // on the clamp holds it at 20.
        setThemedLook(chip.word, sizeLook(12 + std::clamp(entry.percentage / 5, 0.0, 8.0), 500, onSurface()));
        chip.count->setText(QString::number(entry.count));
        chip.chip->show();
    }
    // Chips left from a longer list are hidden and kept. If the pool holds 10 and 3 words are
    // shown, those at 3 to 9 are hidden; the show() above brings them back when needed.
    for (qsizetype index = shown; index < chipPool_.size(); ++index) {
        chipPool_[index].chip->hide();
    }
}

}  // namespace tolvane
