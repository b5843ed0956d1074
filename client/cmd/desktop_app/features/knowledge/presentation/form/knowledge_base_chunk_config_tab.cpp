/*
 * Builds the chunk settings as a scrolling column and runs a round trip with its owner. An edit is
 * merged with config_ and passed to onChanged_, while config_ itself stays as it was until the
 * owner hands a configuration back through setConfig(), which then updates the controls that
 * differ. The owner therefore has to call setConfig() after a report, or the next one is built on
 * the old mode or numbers. validate() reads the texts in the fields rather than config_, because a
 * text that does not parse never reaches config_.
 */
#include "features/knowledge/presentation/form/knowledge_base_chunk_config_tab.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/segmented_choice.h"
#include "features/knowledge/presentation/form/form_sections.h"
#include "features/knowledge/presentation/form/knowledge_base_field_rules.h"

#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

namespace tolvane {

namespace {

QString key(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

KnowledgeBaseChunkConfigTab::KnowledgeBaseChunkConfigTab(ChunkConfig config, int embeddingTokenLimit,
    std::function<void(const ChunkConfig&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , config_(config)
    , onChanged_(std::move(onChanged))
    , modes_(new SegmentedChoice)
    , size_(new CheckedField(tolvane::tr(key("kb.chunk_config.size")), tolvane::tr(key("kb.chunk_config.size_hint")),
          QStringLiteral("knowledge_base_chunk_size")))
    , overlap_(new CheckedField(tolvane::tr(key("kb.chunk_config.overlap")), tolvane::tr(key("kb.chunk_config.overlap_hint")),
          QStringLiteral("knowledge_base_chunk_overlap")))
{
    setObjectName(QStringLiteral("knowledge_base_chunk_tab"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 8, 8, 8}, 12);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    column->addWidget(themedLabel(tolvane::tr(key("kb.chunk_config.mode")), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    column->addWidget(themedLabel(tolvane::tr(key("kb.chunk_config.recommended_defaults"), QStringLiteral("推荐默认：按段落、500 字、重叠 100 字")),
        styleLook(&TextTheme::bodySmall, kbPrimaryColor(), 1.0, 600), QStringLiteral("knowledge_base_chunk_recommended_defaults")));

    tokenRow_ = new QWidget;
    auto* tokenLine = rowLayout(tokenRow_, {0, 0, 0, 0}, 6);
    tokenLine->addWidget(glyphLabel(QStringLiteral("data_array"), 16, onSurfaceVariant()));
    tokenLimit_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("knowledge_base_chunk_token_limit"));
    tokenLine->addWidget(tokenLimit_, 1);
    column->addWidget(tokenRow_);
    // Has to come after tokenRow_ and tokenLimit_ are created, since the call uses both.
    setEmbeddingTokenLimit(embeddingTokenLimit);

    modes_->setObjectName(QStringLiteral("knowledge_base_chunk_mode"));
    modes_->addSegment(int(ChunkSplitMode::paragraph), QStringLiteral("notes"), tolvane::tr(key("kb.chunk_config.paragraph")));
    modes_->addSegment(int(ChunkSplitMode::sentence), QStringLiteral("short_text"), tolvane::tr(key("kb.chunk_config.sentence")));
    modes_->addSegment(int(ChunkSplitMode::fixedSize), QStringLiteral("crop_16_9"), tolvane::tr(key("kb.chunk_config.fixed_size")));
    // An unspecified mode is displayed as paragraph, but config_ keeps unspecified, so a report
    // caused by typing a number still carries it until a segment is chosen.
    modes_->setValue(int(config_.mode == ChunkSplitMode::unspecified ? ChunkSplitMode::paragraph : config_.mode));
    // The numbers come from config_, not from the fields: with a stored size of 500 and an emptied
    // size field, choosing a mode still reports 500.
    connect(modes_, &SegmentedChoice::chosen, this, [this](int mode) {
        if (onChanged_)
            onChanged_(config_.copyWith({.mode = ChunkSplitMode(mode)}));
    });
    column->addWidget(modes_);

    size_->lineEdit()->setText(QString::number(config_.chunkSize));
    overlap_->lineEdit()->setText(QString::number(config_.chunkOverlap));
    for (CheckedField* field : {size_, overlap_}) {
        // This is only a hint to input methods; letters from a hardware keyboard still get in, so
        // the texts have to be parsed and validated.
        field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
        field->setSuffix(tolvane::tr(key("kb.unit.characters")));
    }
    // textEdited fires for the user's edits and not for setText(), so the texts written by
    // setConfig() do not come back as new reports.
    connect(size_->lineEdit(), &QLineEdit::textEdited, this, [this] { emitFromTextFields(); });
    connect(overlap_->lineEdit(), &QLineEdit::textEdited, this, [this] { emitFromTextFields(); });
    fields_ = new QBoxLayout(QBoxLayout::TopToBottom);
    fields_->setSpacing(12);
    fields_->addWidget(size_, 1);
    fields_->addWidget(overlap_, 1);
    column->addLayout(fields_);

    column->addWidget(themedLabel(tolvane::tr(key("kb.chunk_config.help")), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addStretch(1);
}

void KnowledgeBaseChunkConfigTab::setEmbeddingTokenLimit(int limit)
{
    // A limit of zero or less hides the whole row, icon included; the text set below is then
    // simply not seen.
    tokenRow_->setVisible(limit > 0);
    tokenLimit_->setText(tolvane::tr(key("kb.chunk_config.embedding_token_limit"),
        QStringLiteral("向量模型最大输入：{count} tokens；入库时会按模型 tokenizer 自动安全切分"),
        {{QStringLiteral("count"), limit}}));
}

void KnowledgeBaseChunkConfigTab::emitFromTextFields()
{
    // Nothing is reported while either text fails to parse, for example when the size is cleared
    // to type a new one. A size of 0 does parse and is reported, as ranges are left to validate().
    if (const std::optional<ChunkConfig> next =
            chunkConfigFromTexts(config_, size_->lineEdit()->text(), overlap_->lineEdit()->text())) {
        if (onChanged_)
            onChanged_(*next);
    }
}

void KnowledgeBaseChunkConfigTab::setConfig(const ChunkConfig& config)
{
    const ChunkConfig previous = config_;
    config_ = config;
    // Two tests guard the text. An unchanged number leaves the field alone even if its text
    // differs, so an emptied field stays empty when only the mode changed. A text that already
    // shows the new number is not set again, because setText() would move the cursor to the end
    // while the user types.
    if (config.chunkSize != previous.chunkSize && size_->lineEdit()->text() != QString::number(config.chunkSize))
        size_->lineEdit()->setText(QString::number(config.chunkSize));
    if (config.chunkOverlap != previous.chunkOverlap
        && overlap_->lineEdit()->text() != QString::number(config.chunkOverlap))
        overlap_->lineEdit()->setText(QString::number(config.chunkOverlap));
    // An unspecified mode leaves the selected segment as it is.
    if (config.mode != previous.mode && config.mode != ChunkSplitMode::unspecified)
        modes_->setValue(int(config.mode));
}

bool KnowledgeBaseChunkConfigTab::validate()
{
    // Both results are computed before either is shown, so one failed save marks both fields. The
    // overlap is checked against the size text as it stands now.
    const std::optional<QString> sizeMessage = validateChunkSize(size_->lineEdit()->text());
    const std::optional<QString> overlapMessage =
        validateChunkOverlap(overlap_->lineEdit()->text(), size_->lineEdit()->text());
    size_->showMessage(sizeMessage);
    overlap_->showMessage(overlapMessage);
    return !sizeMessage && !overlapMessage;
}

void KnowledgeBaseChunkConfigTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The tab's own width decides, not the window's: size and overlap sit side by side from the
    // medium breakpoint up and are stacked below it.
    fields_->setDirection(Breakpoints::isMediumOrWider(width()) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

} // namespace tolvane
