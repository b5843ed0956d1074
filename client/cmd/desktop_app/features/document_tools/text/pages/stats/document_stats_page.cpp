#include "features/document_tools/text/pages/stats/document_stats_page.h"

#include "core/widgets/dialogs/unsaved_work_guard.h"
#include "core/i18n/tr_literal.h"
#include "features/document_tools/text/pages/common/text_tool_chrome.h"
#include "features/document_tools/text/pages/common/text_tool_open.h"
#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "features/document_tools/text/services/document_stats_service.h"

#include "core/async/clock.h"
#include "core/async/run_on_worker.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/services/public_error_message.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_buttons.h"
#include "core/theme/semantic_colors.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/semantic_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/tool_page_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kCardGap = 12;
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

QWidget* statCard(const QString& glyph, const QString& label, int value, const QString& key)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    auto* top = new QHBoxLayout;
    top->addWidget(glyphLabel(glyph, 16, [](const ThemeData& t) { return t.colorScheme.primary; }));
    top->addWidget(themedElidedLabel(label, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
    column->addLayout(top);
    column->addWidget(themedLabel(QString::number(value), styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 700), key));
    return card(content);
}

QWidget* distributionRow(const QString& label, int count, int total, std::function<QColor(const ThemeData&)> colour)
{
    const double ratio = total == 0 ? 0.0 : double(count) / double(total);
    auto* host = new QWidget;
    auto* column = columnLayout(host, {0, 2, 0, 2}, 4);
    auto* line = new QHBoxLayout;
    line->addWidget(themedLabel(label, styleLook(&TextTheme::bodyMedium, onSurface())));
    line->addStretch(1);
    line->addWidget(themedLabel(QStringLiteral("%1 (%2)").arg(count).arg(formatPercent(ratio, 1)),
                                styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addLayout(line);
    auto* bar = new QProgressBar;
    bar->setRange(0, 1000);
    bar->setValue(int(ratio * 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(kBarHeight);
    watchTheme(bar, [bar, colour] {
        const QColor c = colour(themeOf(bar));
        QColor tint = c;
        tint.setAlphaF(0.1);
        bar->setStyleSheet(progressBarStyleSheet(tint, c, 8));
    });
    column->addWidget(bar);
    return host;
}

}  // namespace

DocumentStatsPage::DocumentStatsPage(AppFeedbackNotifier& feedback, std::shared_ptr<TextToolIo> io,
                                     std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), feedback_(feedback), io_(std::move(io))
{
    auto* frame = fillTextToolPage(this, QStringLiteral("document_stats_page"), t("document_tools.document_stats", "文档统计"),
                                   std::move(onBack));
    auto* open = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_open"),
                               t("document_tools.open_file", "打开文件"), QStringLiteral("document_stats_open"));
    connect(open, &QToolButton::clicked, this, [this] { loadFile(); });
    copy_ = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
                          t("document_tools.copy_stats", "复制统计"), QStringLiteral("document_stats_copy"));
    connect(copy_, &QToolButton::clicked, this, [this] { copyStats(); });
    copy_->hide();
    frame->appBar()->addAction(open);
    frame->appBar()->addAction(copy_);

    auto* inputPanel = new QWidget;
    auto* inputColumn = columnLayout(inputPanel, {16, 8, 16, 16});
    auto* header = new QHBoxLayout;
    header->addWidget(glyphLabel(QStringLiteral("edit"), 18, [](const ThemeData& t) { return t.colorScheme.primary; }));
    const QString contentTitle = t("document_tools.text_content", "文本内容");
    header->addWidget(themedLabel(contentTitle, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    fileName_ = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                  QStringLiteral("document_stats_file_name"));
    header->addWidget(fileName_, 1);
    clear_ = appButton(ButtonVariant::text, t("document_tools.clear", "清空"), QStringLiteral("document_stats_clear"));
    clear_->hide();
    connect(clear_, &QPushButton::clicked, this, [this] { clear(); });
    header->addWidget(clear_);
    inputColumn->addLayout(header);
    input_ = textToolEditor(QStringLiteral("document_stats_input"), contentTitle,
                            t("document_tools.stats_hint_text",
                              "在此粘贴或输入文本，或点击右上角按钮打开文件...\n\n统计结果将实时显示在右侧面板。"),
                            11, false);
    inputColumn->addWidget(input_, 1);

    auto* scroll = framelessScrollArea();
    statsHost_ = new QWidget;
    statsColumn_ = columnLayout(statsHost_, {16, 8, 16, 16});
    scroll->setWidget(statsHost_);

    AdaptiveSidePanelLayout::Settings settings;
    settings.primary = inputPanel;
    settings.sidePanel = scroll;
    settings.primaryFlex = 3;
    settings.rules = SidePanelRules{560, 300, 380, 0.3};
    frame->setBody(new AdaptiveSidePanelLayout(settings));

    analysis_ = new ToolRun<Figures>(
        {.cancel = ToolRunCancel::abandon,
         .prepare = [this] {
             return ToolRunJob<Figures>{.work = [text = input_->toPlainText()](ToolRunContext) {
                 return runOnWorker([text] {
                     const DocumentStatsService& service = DocumentStatsService::instance();
                     return Figures{service.analyzeText(text), service.getWordFrequency(text)};
                 });
             }};
         },
         .onEnd =
             [this](const ToolRunState<Figures>& state) {
                 if (state.status.phase == ToolRunPhase::done) {
                     refusal_.clear();
                     stats_ = state.result->stats;
                     wordFrequencies_ = state.result->words;
                     showStats();
                 } else if (state.status.phase == ToolRunPhase::failed) {
                     // A text beyond the bound: no figures of it, nor of the text before it.
                     refusal_ = state.status.failure;
                     stats_.reset();
                     wordFrequencies_.reset();
                     showStats();
                 }
             }},
        this);
    connect(input_, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
    showStats();
    // The text typed or pasted in is the user's work: leaving with it asks.
    guardUnsavedWork(this, [this] { return !input_->document()->isEmpty(); });
}

void DocumentStatsPage::textChanged()
{
    // The figures of the text before the edit are not shown.
    analysis_->cancel();
    const bool hasText = !input_->document()->isEmpty();
    clear_->setVisible(hasText);
    copy_->setVisible(hasText);
    if (!hasText) {
        analyzeTimer_.cancel();
        if (stats_ || wordFrequencies_ || !refusal_.isEmpty()) {
            stats_.reset();
            wordFrequencies_.reset();
            refusal_.clear();
            showStats();
        }
        return;
    }
    // Restarted by every change: the figures follow once typing pauses.
    analyzeTimer_ = clock().singleShot(kAnalyzeDelayMs, this, [this] { analysis_->start(); });
}

void DocumentStatsPage::showStats()
{
    clearLayout(statsColumn_);
    if (!stats_) {
        auto* empty = new QWidget;
        empty->setObjectName(QStringLiteral("document_stats_empty"));
        auto* centre = new QVBoxLayout(empty);
        centre->addStretch(1);
        centre->addWidget(glyphLabel(QStringLiteral("analytics"), 64, semanticColorOf(&SemanticColors::textSecondary)),
                          0, Qt::AlignHCenter);
        if (refusal_.isEmpty()) {
            addAlignedText(centre, themedLabel(t("document_tools.stats_empty_hint", "输入文本后显示统计"),
                                          styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignHCenter);
        } else {
            QLabel* refused = themedLabel(refusal_, styleLook(&TextTheme::bodyMedium, schemeColorOf(&ColorScheme::error)),
                                          QStringLiteral("document_stats_refused"));
            refused->setWordWrap(true);
            addAlignedText(centre, refused, Qt::AlignHCenter);
        }
        centre->addStretch(1);
        statsColumn_->addWidget(empty, 1);
        return;
    }
    const DocumentStats& s = *stats_;
    statsColumn_->addWidget(sectionTitle(QStringLiteral("analytics"), t("document_tools.basic_stats", "基本统计")));
    auto* grid = new QWidget;
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(kCardGap);
    const int width = std::max(1, statsHost_->width() - 32);
    const int columns = std::clamp(width / kMinCardWidth, 1, kMaxColumns);
    const struct {
        const char* glyph;
        const char* key;
        const char* fallback;
        int value;
        const char* objectName;
    } cards[] = {
        {"text_fields", "document_tools.char_count", "字符数", s.totalCharacters, "document_stats_total"},
        {"space_bar", "document_tools.char_count_no_spaces", "字符数(无空格)", s.charactersWithoutSpaces, "document_stats_no_spaces"},
        {"short_text", "document_tools.word_count", "单词数", s.wordCount, "document_stats_words"},
        {"format_list_numbered", "document_tools.line_count", "行数", s.lineCount, "document_stats_lines"},
        {"segment", "document_tools.paragraph_count", "段落数", s.paragraphCount, "document_stats_paragraphs"},
        {"notes", "document_tools.sentence_count", "句子数", s.sentenceCount, "document_stats_sentences"},
    };
    int index = 0;
    for (const auto& c : cards) {
        cells->addWidget(statCard(QString::fromLatin1(c.glyph), t(c.key, c.fallback), c.value,
                                  QString::fromLatin1(c.objectName)),
                         index / columns, index % columns);
        ++index;
    }
    for (int c = 0; c < columns; ++c) {
        cells->setColumnStretch(c, 1);
    }
    statsColumn_->addWidget(grid);

    statsColumn_->addWidget(sectionTitle(QStringLiteral("pie_chart"), t("document_tools.char_distribution", "字符分布")));
    if (s.charactersWithoutSpaces != 0) {
        const int total = s.charactersWithoutSpaces;
        statsColumn_->addWidget(distributionRow(t("document_tools.chinese_chars", "中文"), s.cjkCharacters, total,
                                                [](const ThemeData& t) { return statusVisualOf(t).info; }));
        statsColumn_->addWidget(distributionRow(t("document_tools.english_chars", "英文"), s.englishLetters, total,
                                                [](const ThemeData& t) { return statusVisualOf(t).success; }));
        statsColumn_->addWidget(distributionRow(t("document_tools.digit_chars", "数字"), s.digits, total,
                                                [](const ThemeData& t) { return statusVisualOf(t).warning; }));
        statsColumn_->addWidget(distributionRow(t("document_tools.punctuation_chars", "标点"), s.punctuationMarks,
                                                total, [](const ThemeData& t) { return t.colorScheme.secondary; }));
    }

    statsColumn_->addWidget(sectionTitle(QStringLiteral("menu_book"), t("document_tools.reading_info", "阅读信息")));
    auto* reading = new QWidget;
    auto* readingColumn = columnLayout(reading, {0, 0, 0, 0});
    auto* time = new QHBoxLayout;
    time->addWidget(glyphLabel(QStringLiteral("menu_book"), 18, [](const ThemeData& t) { return t.colorScheme.primary; }));
    time->addWidget(themedLabel(t("document_tools.estimated_reading_time", "预计阅读时间"),
                                styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), 1);
    time->addWidget(themedLabel(s.formattedReadingTime(), styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 700),
                                QStringLiteral("document_stats_reading_time")));
    readingColumn->addLayout(time);
    auto* figures = new QHBoxLayout;
    const auto figure = [](const QString& label, const QString& value) {
        auto* host = new QWidget;
        auto* c = columnLayout(host, {0, 6, 0, 0});
        c->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        c->addWidget(themedLabel(value, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
        return host;
    };
    figures->addWidget(figure(t("document_tools.longest_line", "最长行"),
                              t("document_tools.char_unit", "{count} 字符", {{QStringLiteral("count"), s.longestLineLength}})));
    figures->addWidget(figure(t("document_tools.average_line_length", "平均行长"),
                              t("document_tools.char_unit", "{count} 字符",
                                {{QStringLiteral("count"), formatFixed(s.averageLineLength, 1)}})));
    readingColumn->addLayout(figures);
    statsColumn_->addWidget(card(reading));

    if (wordFrequencies_ && !wordFrequencies_->isEmpty()) {
        statsColumn_->addWidget(sectionTitle(QStringLiteral("local_fire_department"),
                                             t("document_tools.frequent_words", "高频词")));
        auto* chips = new QWidget;
        chips->setObjectName(QStringLiteral("document_stats_frequent_words"));
        auto* flow = new FlowLayout(8, 8, chips);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const WordFrequency& entry : *wordFrequencies_) {
            auto* chip = new QWidget;
            chip->setObjectName(QStringLiteral("document_stats_word_chip"));
            chip->setAttribute(Qt::WA_StyledBackground, true);
            auto* row = rowLayout(chip, {10, 4, 10, 4});
            const double size = 12 + std::clamp(entry.percentage / 5, 0.0, 8.0);
            row->addWidget(themedLabel(entry.word, sizeLook(size, 500, onSurface())));
            row->addWidget(themedLabel(QString::number(entry.count), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
            watchTheme(chip, [chip] {
                chip->setStyleSheet(QStringLiteral("QWidget#document_stats_word_chip { background: %1; border-radius: 14px; }")
                                        .arg(themeOf(chip).colorScheme.secondaryContainer.name()));
            });
            flow->addWidget(chip);
        }
        statsColumn_->addWidget(chips);
    }
    statsColumn_->addStretch(1);
}

void DocumentStatsPage::loadFile()
{
    openTextToolFile(io_, this, feedback_, t("document_tools.select_text_file", "选择文本文件"), textToolSourceExtensions(),
                     {"DocumentStats", "读取统计文件失败: "}, [this](const QString& path, const QString& text) {
                         filePath_ = path;
                         fileName_->setText(textToolFileName(path));
                         input_->setPlainText(text);
                     });
}

void DocumentStatsPage::clear()
{
    input_->setPlainText(QString());
    filePath_.reset();
    fileName_->setText(QString());
}

void DocumentStatsPage::copyStats()
{
    if (!stats_) {
        return;
    }
    io_->writeClipboard(DocumentStatsService::report(*stats_));
    feedback_.success(t("document_tools.stats_copied", "统计结果已复制到剪贴板"));
}

}  // namespace tolvane
