/*
 * Turns a chunk split reply into widgets at two levels of detail. The panel on the debug card
 * shows a short summary with the first chunks and can build a detail page, which holds the
 * figures, a card for each chunk and the raw reply in separate tabs. Summary and page both take
 * their totals from `chunkFigures`, so the two agree. Everything is built once from the reply
 * passed in; nothing here listens for changes, so a new reply needs new widgets.
 */
#include "features/analysis_console/presentation/debug/results/chunk_result_views.h"

#include "features/analysis_console/data/debug_result_figures.h"
#include "features/analysis_console/data/tag_keyed_json.h"
#include "features/analysis_console/presentation/debug/debug_card_parts.h"
#include "features/analysis_console/presentation/debug/results/debug_detail_page.h"
#include "features/analysis_console/presentation/debug/results/debug_reply_panel.h"
#include "features/analysis_console/presentation/debug/results/debug_result_parts.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

// The count goes in through tr() so that the English text can choose "1 character" or "2 characters".
QString charCount(const QVariant& count)
{
    return tr(QStringLiteral("analysis.debug.detail.char_count"), QStringLiteral("{count} 字符"),
              {{QStringLiteral("count"), count}});
}

QWidget* indexBadge(int index, int size, ColorFn ink, ColorFn fill)
{
    auto* badge = new TintedBox(fill, 4);
    auto* row = rowLayout(badge, {6, 2, 6, 2});
    // The index counts from 0 and the badge from 1, so index 0 reads "#1". Widening to 64 bits
    // before adding keeps the largest `int` from overflowing.
    row->addWidget(themedLabel(QStringLiteral("#%1").arg(qint64(index) + 1), sizeLook(size, 700, std::move(ink))));
    // Keeps the badge at the size of its text when the row has room to spare.
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

ColorFn primaryTint()
{
    // Returned as a function of the theme and not as a colour, so no theme is needed at the time
    // the badge is built.
    return [](const ThemeData& theme) { return withAlpha(theme.colorScheme.primary, 0.1); };
}

QWidget* chunkPreview(const pa::TextChunk& chunk)
{
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{Qt::transparent, {theme.colorScheme.outlineVariant, 1}, 6};
    });
    card->setObjectName(QStringLiteral("analysis_chunk_preview"));
    auto* column = columnLayout(card, {8, 8, 8, 8}, 4);
    // Decoded before it is measured, so the length below counts UTF-16 units and not the bytes of
    // the UTF-8 string: "中文" counts 2, not 6, and an emoji outside the basic plane counts 2.
    const QString content = QString::fromStdString(chunk.content());
    auto* row = rowLayout(8);
    row->addWidget(indexBadge(chunk.index(), 10, schemeColorOf(&ColorScheme::primary), primaryTint()));
    row->addWidget(themedLabel(QStringLiteral("%1 chars, %2 sentences").arg(content.size()).arg(chunk.sentence_count()),
        sizeLook(11, 400, hintColor())), 1);
    column->addLayout(row);
    // Only the preview text is shortened; the character count above is that of the full content.
    auto* text = themedElidedLabel(chunkSummaryPreview(content), 3, sizeLook(12, 400, onSurface()),
        QStringLiteral("analysis_chunk_preview_text"));
    column->addWidget(text);
    return card;
}

QWidget* chunkListCard(const pa::TextChunk& chunk)
{
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{Qt::transparent, {withAlpha(theme.colorScheme.outlineVariant, 0.6), 1}, 8};
    });
    card->setObjectName(QStringLiteral("analysis_chunk_list_card"));
    auto* column = columnLayout(card, {12, 12, 12, 12}, 8);
    const QString content = QString::fromStdString(chunk.content());
    auto* row = new QHBoxLayout;
    row->addWidget(indexBadge(chunk.index(), 12, schemeColorOf(&ColorScheme::primary), primaryTint()));
    row->addStretch(1);
    // Filled in by plain replacement. The values are digits, so the first one cannot bring in the
    // placeholder of the second; 120 characters and 3 sentences give "Length: 120 | Sentences: 3"
    // with the fallback text.
    row->addWidget(themedLabel(t("analysis.debug.chunk.chunk_meta", "Length: {length} | Sentences: {sentences}")
                                   .replace(QStringLiteral("{length}"), QString::number(content.size()))
                                   .replace(QStringLiteral("{sentences}"), QString::number(chunk.sentence_count())),
        sizeLook(12, 400, hintColor())));
    row->addSpacing(8);
    auto* info = glyphLabel(QStringLiteral("info_outline"), 16, hintColor());
    info->setToolTip(t("analysis.debug.chunk.offset_range", "Offset: {start} - {end}")
                         .replace(QStringLiteral("{start}"), QString::number(chunk.start_offset()))
                         .replace(QStringLiteral("{end}"), QString::number(chunk.end_offset())));
    row->addWidget(info);
    column->addLayout(row);
    // The full content, unlike in `chunkPreview`, and selectable, so that a part of a chunk can be
    // copied.
    auto* text = themedLabel(content, sizeLook(14, 400, onSurface()), QStringLiteral("analysis_chunk_list_content"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(text);
    return card;
}

} // namespace

QWidget* chunkSplitResultSummary(const pa::ChunkSplitResponse& response)
{
    // A reply without chunks ends here with a single line of text, before figures or chips are
    // built.
    if (response.chunks_size() == 0)
        return themedLabel(t("analysis.debug.chunk.no_chunks", "未返回任何切分块。"), sizeLook(12, 400, onSurface()),
            QStringLiteral("analysis_chunk_summary_empty"));
    const ChunkFigures figures = chunkFigures(response);
    auto* summary = new QWidget;
    summary->setObjectName(QStringLiteral("analysis_chunk_summary"));
    auto* column = columnLayout(summary, {0, 0, 0, 0}, 0);
    const QString language = QString::fromStdString(response.detected_language());
    // The detected language can be an empty string; the chip then says "unknown" instead of
    // staying blank.
    column->addWidget(
        chipRow({statChip(QStringLiteral("Language"), language.isEmpty() ? t("analysis.debug.common.unknown", "未知") : language),
                    statChip(QStringLiteral("Chunks"), QString::number(figures.count)),
                    statChip(t("analysis.debug.chunk.total_chars", "总字符"), QString::number(figures.totalChars))},
            6));
    column->addSpacing(12);
    column->addWidget(themedLabel(t("analysis.debug.chunk.preview_first_five", "预览前 5 个块:"), sizeLook(13, 600, hintColor())));
    column->addSpacing(8);
    // Shows five previews at most, with a gap before each but the first, so the list adds no extra
    // space under its heading.
    for (int i = 0; i < std::min(5, response.chunks_size()); ++i) {
        if (i > 0)
            column->addSpacing(8);
        column->addWidget(chunkPreview(response.chunks(i)));
    }
    // With 8 chunks the line reports 8 - 5 = 3 more; with exactly 5 it is left out. The count goes
    // in through `tr()`, as in `charCount`, so the wording can depend on it.
    if (response.chunks_size() > 5) {
        column->addSpacing(8);
        column->addWidget(themedLabel(tr(QStringLiteral("analysis.debug.chunk.more_chunks"), QStringLiteral("... 还有 {count} 个块"),
                                          {{QStringLiteral("count"), response.chunks_size() - 5}}),
            sizeLook(12, 400, hintColor()), QStringLiteral("analysis_chunk_summary_more")));
    }
    return summary;
}

QWidget* chunkSplitResultPanel(ProviderContainer& scope, const ChunkResultInput& input)
{
    DebugResultBoxParts parts;
    parts.key = QStringLiteral("analysis_chunk_result");
    parts.glyph = QStringLiteral("list");
    parts.title = t("analysis.debug.chunk.result_title", "📋 切分结果");
    parts.maxHeight = 500;
    parts.onCopy = input.onCopy;
    const DebugReplyPanelParts panel{parts, input.report, "analysis.debug.chunk.result_dialog_title", "切分结果"};
    // Without a reply there is nothing to summarise or open, so both builders are null and the
    // panel has only the report to show.
    if (!input.response)
        return debugReplyPanel(panel, nullptr, nullptr);
    // The two builders differ in lifetime. The summary builder refers to the caller's `input` and
    // may run only while that object lives; the page builder holds its own copy and can run later.
    // It asks `inputText()` when the page is built, so it gets the text of that moment. `scope` is
    // held by reference and must outlive the page builder.
    return debugReplyPanel(panel, [&input] { return chunkSplitResultSummary(*input.response); },
        [&scope, input] { return chunkResultPage(scope, *input.response, input.inputText()); });
}

DebugDetailPage* chunkResultPage(ProviderContainer& scope, const pa::ChunkSplitResponse& response, const QString& inputText)
{
    auto* page = new DebugDetailPage(scope, QStringLiteral("analysis_chunk_detail"),
        t("analysis.debug.chunk.detail_title", "切分结果详情"), tagKeyedJson(response));

    const ChunkFigures figures = chunkFigures(response);
    const QString language = QString::fromStdString(response.detected_language());
    auto* overview = new QWidget;
    auto* overviewColumn = columnLayout(overview, {0, 0, 0, 0}, 16);
    // The input length is measured on the text the caller passes in, as distinct from the total
    // below, which is summed up from the reply.
    overviewColumn->addWidget(resultInfoCard(t("analysis.debug.detail.basic_info", "Basic info"),
        {{t("analysis.debug.tokenize.detected_language", "检测语言"),
             language.isEmpty() ? t("analysis.debug.tokenize.not_detected", "未检测") : language},
            {t("analysis.debug.chunk.input_length", "原始文本长度"), charCount(inputText.size())},
            {t("analysis.debug.detail.duration", "处理耗时"), detailDurationMs(response.processing_time_us())}}));
    overviewColumn->addWidget(resultInfoCard(t("analysis.debug.detail.statistics", "统计数据"),
        {{t("analysis.debug.chunk.chunk_count", "切分块数量"), QString::number(figures.count)},
            {t("analysis.debug.chunk.total_chars_after_split", "总字符数 (切分后)"), QString::number(figures.totalChars)},
            {t("analysis.debug.chunk.avg_chunk_size", "平均块大小"), charCount(averageChunkSize(figures))},
            {t("analysis.debug.chunk.max_min_chunk", "最大/最小块"),
                QStringLiteral("%1 / %2").arg(figures.largest).arg(figures.smallest)}}));
    // The figures tab is added first, followed by the chunk list and the raw output.
    page->addTab(QStringLiteral("dashboard"), t("analysis.debug.detail.overview", "概览"), detailScrollTab(overview));

    QWidget* list = nullptr;
    // The empty note becomes the tab itself, without the scroll wrapper, and is centred in it.
    // Either branch sets `list`, so the tab added below gets a widget in both cases.
    if (response.chunks_size() == 0) {
        auto* empty = themedLabel(t("analysis.debug.chunk.no_split_result", "无切分结果"), styleLook(&TextTheme::bodyMedium, hintColor()),
            QStringLiteral("analysis_chunk_list_empty"));
        empty->setAlignment(Qt::AlignCenter);
        list = empty;
    } else {
        auto* cards = new QWidget;
        auto* cardColumn = columnLayout(cards, {0, 0, 0, 0}, 12);
        // Every chunk gets a card here, without the limit of five that the summary has, so a long
        // reply creates as many cards as it has chunks.
        for (const pa::TextChunk& chunk : response.chunks())
            cardColumn->addWidget(chunkListCard(chunk));
        list = detailScrollTab(cards);
    }
    page->addTab(QStringLiteral("view_agenda"), t("analysis.debug.chunk.chunk_list", "切分块列表"), list);
    page->addTab(QStringLiteral("code"), t("analysis.debug.detail.raw_output", "原始输出"), rawOutputTab(response, inputText));
    return page;
}

// Takes any protobuf message, so it is not tied to chunk replies. `arg()` is applied to the header
// line before the reply is joined on, so a "%1" inside the reply stays as it is. A text of length
// 120 gives "// Input Text Length: 120", a blank line and then the reply.
QWidget* rawOutputTab(const google::protobuf::Message& response, const QString& inputText)
{
    return detailScrollTab(monospaceResultText(
        QStringLiteral("// Input Text Length: %1\n\n").arg(inputText.size()) + tagKeyedText(response),
        QStringLiteral("analysis_detail_raw_output")));
}

} // namespace tolvane
