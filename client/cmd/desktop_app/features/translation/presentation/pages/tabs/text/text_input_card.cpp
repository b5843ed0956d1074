/*
 * Shows one source text with its translation and reports edits and removal by signal, without
 * changing any state itself. The owner calls show() with the whole content after each change; the
 * card remembers the index from that call and sends it back with its signals. Edits travel out
 * through edited() and return through show(), which leaves the field alone when the text already
 * matches. Both paths use fitHeight() to keep the field's height in step with its lines.
 */
#include "features/translation/presentation/pages/tabs/text/text_input_card.h"

#include "features/translation/presentation/widgets/tinted_box.h"
#include "features/translation/presentation/widgets/translation_copy.h"

#include "core/widgets/dialogs/unsaved_work_guard.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kCardPadding = 12;
constexpr int kNumberSize = 22;
constexpr int kMinLines = 2;
constexpr int kMaxLines = 4;
} // namespace

TextInputCard::TextInputCard(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    auto* frame = translationOutlinedCard(this);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    outer->addWidget(frame);
    auto* column = columnLayout(frame, {kCardPadding, kCardPadding, kCardPadding, kCardPadding}, 8);

    auto* header = new QHBoxLayout;
    number_ = new QLabel;
    number_->setFixedSize(kNumberSize, kNumberSize);
    number_->setAlignment(Qt::AlignCenter);
    number_->setTextFormat(Qt::PlainText);
    // The style sheet holds fixed colour values, so it has to be written again when the theme
    // changes. Half of the 22 pixel size gives a radius of 11, which makes the square label a
    // circle.
    watchTheme(number_, this, [this] {
        const auto& scheme = themeOf(number_).colorScheme;
        number_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; font-size: 11px; font-weight: 600; }")
                                   .arg(scheme.primary.name(), scheme.onPrimary.name())
                                   .arg(kNumberSize / 2));
    });
    header->addWidget(number_);
    chipSlot_ = new QHBoxLayout;
    header->addLayout(chipSlot_);
    header->addStretch(1);
    remove_ = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
        tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")), QStringLiteral("translation_text_remove"));
    header->addWidget(remove_);
    column->addLayout(header);

    field_ = new QPlainTextEdit;
    field_->setObjectName(QStringLiteral("translation_text_input"));
    field_->setPlaceholderText(tolvane::tr(QStringLiteral("translation.hint_input_text"), QStringLiteral("输入原文…")));
    // Tab moves on to the next control instead of typing a tab character, so the keyboard can
    // leave the field.
    field_->setTabChangesFocus(true);
    applyTranslationInputLook(field_);
    column->addWidget(field_);

    result_ = new TintedBox([](const ThemeData& t) {
        QColor tint = t.colorScheme.primaryContainer;
        tint.setAlphaF(0.45);
        return tint;
    }, 8);
    auto* resultRow = rowLayout(result_, {10, 8, 6, 8});
    resultText_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("translation_text_card_result"));
    resultText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    resultRow->addWidget(resultText_, 1);
    auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
        tolvane::tr(QStringLiteral("translation.copy_translation"), QStringLiteral("复制译文")));
    resultRow->addWidget(copy, 0, Qt::AlignTop);
    column->addWidget(result_);
    // Hidden until show() brings a translation that isn't empty.
    result_->hide();

    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        // index_ is the place given by the latest show(), so a card that has moved up after a
        // removal reports its new place.
        emit edited(index_, field_->toPlainText());
    });
    connect(remove_, &QToolButton::clicked, this, [this] { emit removeRequested(index_); });
    connect(copy, &QToolButton::clicked, this, [this] {
        // The text is read from the label on the click, so the copy matches the translation shown
        // at that time.
        copyTranslationText(scope_, this, resultText_->text(), tolvane::tr(QStringLiteral("common.copied"), QStringLiteral("已复制")));
    });
    fitHeight();
    // The text typed or pasted in to translate is the user's: leaving with it asks.
    guardUnsavedWork(this, [this] { return !field_->document()->isEmpty(); });
}

// Counts the visual lines of all blocks, limits them to two to four, and fixes the height. With a
// line height of 16, a document margin of 4 and a frame width of 1, an empty field gets 2 * 16 +
// (8 + 2 + 4) = 46 pixels. Longer texts scroll inside the field.
void TextInputCard::fitHeight()
{
    const int lineHeight = field_->fontMetrics().lineSpacing();
    int lines = 0;
    for (QTextBlock block = field_->document()->begin(); block.isValid(); block = block.next()) {
        // A wrapped paragraph counts once for each of its visual lines. A block not laid out yet
        // can report zero lines, so it counts as at least one.
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    lines = std::clamp(lines, kMinLines, kMaxLines);
    const int frame = static_cast<int>(field_->document()->documentMargin() * 2) + field_->frameWidth() * 2 + 4;
    field_->setFixedHeight(lines * lineHeight + frame);
}

void TextInputCard::show(const Content& content)
{
    index_ = content.index;
    // The index starts at 0 and the number shown at 1: index 2 reads "3".
    number_->setText(QString::number(content.index + 1));
    // Several texts stand one under the other: each field and its delete button say which one.
    const TrArgs number{{QStringLiteral("number"), content.index + 1}};
    field_->setAccessibleName(tolvane::tr(QStringLiteral("translation.source_text_numbered"), QStringLiteral("原文 {number}"), number));
    remove_->setAccessibleName(tolvane::tr(QStringLiteral("translation.remove_source_text"), QStringLiteral("删除原文 {number}"), number));
    remove_->setEnabled(content.removable);
    field_->setReadOnly(content.translating);
    field_->setEnabled(!content.translating);
    // Setting the text resets the cursor and the undo history, so it is skipped when the field
    // already holds it, as it does after the user's own typing.
    if (field_->toPlainText() != content.text) {
        // Without the blocker this write would go out as edited() and be taken for typing. It also
        // silences the textChanged handler, so fitHeight() is called by hand.
        const QSignalBlocker quiet(field_);
        field_->setPlainText(content.text);
        fitHeight();
    }
    const QString chip = content.detectedLanguage.value_or(QString());
    // The chip is rebuilt only when the language changes, not on each keystroke that redraws the
    // tab.
    if (chip != shownChip_) {
        shownChip_ = chip;
        clearLayout(chipSlot_);
        if (!chip.isEmpty()) {
            chipSlot_->addWidget(translationSmallChip(chip));
        }
    }
    // A missing translation and an empty one are treated alike: the label is emptied and the box
    // hidden.
    const bool hasResult = content.translation && !content.translation->isEmpty();
    resultText_->setText(hasResult ? *content.translation : QString());
    result_->setVisible(hasResult);
}

} // namespace tolvane
