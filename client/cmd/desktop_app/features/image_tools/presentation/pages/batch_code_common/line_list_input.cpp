/*
 * Builds the column of a batch page's input side and passes each change of the text on to the
 * page. Typing, pasting, dropping and the clear button all end in the field's textChanged, which
 * calls the page's callback; the page then hands the chip text and the clear button's visibility
 * back through showCount. An always present host widget marks the foot of the column, so blocks
 * can be added and the progress box exchanged in any order.
 */
#include "features/image_tools/presentation/pages/batch_code_common/line_list_input.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

namespace tolvane {

namespace {

// The field holds one item a line: what is dropped on it (a file's address, a few lines of text)
// goes in as lines of their own after the line it lands on, never glued to that line's end.
class LinesField final : public QPlainTextEdit {
protected:
    void dropEvent(QDropEvent* event) override
    {
        // Qt's drop handling calls insertFromMimeData, and so does a paste. The flag is up only
        // during the drop, so a paste still goes in at the cursor unchanged.
        dropping_ = true;
        QPlainTextEdit::dropEvent(event);
        dropping_ = false;
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        if (!dropping_ || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        QStringList lines;
        for (const QString& line : source->text().split(QLatin1Char('\n'))) {
            if (const QString item = line.trimmed(); !item.isEmpty()) {
                lines << item;
            }
        }
        // A drop of nothing but blank lines leaves the text and the undo history untouched.
        if (lines.isEmpty()) {
            return;
        }
        QTextCursor cursor = textCursor();
        // One edit block, so a single undo takes back the line break and the dropped lines
        // together.
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::EndOfBlock);
        // Dropping "b" and "c" on the middle of line "a1" gives "a1", "b", "c". On a blank line no
        // break is added, so the items start on that line.
        if (!cursor.block().text().trimmed().isEmpty()) {
            cursor.insertText(QStringLiteral("\n"));
        }
        cursor.insertText(lines.join(QLatin1Char('\n')));
        cursor.endEditBlock();
        // textCursor() gave a copy; setting it back puts the caret after the last dropped item.
        setTextCursor(cursor);
    }

private:
    bool dropping_ = false;
};

}  // namespace

LineListInput::LineListInput(Params params, QWidget* parent) : QWidget(parent)
{
    column_ = columnLayout(this, {24, 16, 24, 16}, 12);
    auto* header = rowLayout(8);
    header->addWidget(themedLabel(params.title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)));
    countChip_ = themedLabel({}, sizeLook(12, 500, [](const ThemeData& th) { return th.colorScheme.primary; }),
                             params.keyPrefix + QStringLiteral("_count"));
    header->addWidget(countChip_);
    header->addStretch();
    clear_ = appButton(ButtonVariant::text, params.clearLabel, params.keyPrefix + QStringLiteral("_clear"));
    setButtonGlyph(clear_, QStringLiteral("clear_all"));
    header->addWidget(clear_);
    column_->addLayout(header);
    auto* hint = themedLabel(params.hint, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    column_->addWidget(hint);
    field_ = new LinesField;
    field_->setObjectName(params.keyPrefix + QStringLiteral("_content"));
    // Named by the title above it, described by the hint under it.
    field_->setAccessibleName(params.title);
    field_->setAccessibleDescription(params.hint);
    if (!params.placeholder.isEmpty()) {
        field_->setPlaceholderText(params.placeholder);
    }
    applyInputLook(field_);
    // Clearing raises textChanged like any edit, so the page hears of it without a call of its
    // own. It also empties the field's undo history.
    connect(clear_, &QPushButton::clicked, this, [this] { field_->clear(); });
    connect(field_, &QPlainTextEdit::textChanged, this, [onEdited = std::move(params.onEdited)] {
        if (onEdited) {
            onEdited();
        }
    });
    column_->addWidget(field_, 1);
    progressHost_ = new QWidget;
    progressHolder_ = columnLayout(progressHost_, {0, 0, 0, 0});
    column_->addWidget(progressHost_);
}

void LineListInput::showCount(const QString& chipText, bool clearable)
{
    countChip_->setText(chipText);
    clear_->setVisible(clearable);
}

void LineListInput::addBlock(QWidget* block)
{
    // The host's index is looked up at each call: the first block goes in at 3, after header, hint
    // and field, and pushes the host to 4, where the next block goes.
    column_->insertWidget(column_->indexOf(progressHost_), block);
}

void LineListInput::setProgress(QWidget* progress)
{
    // The old box leaves the layout and is retired before the new one goes in, so pass a different
    // widget from the one shown.
    if (progress_) {
        progressHolder_->removeWidget(progress_);
        retireWidget(progress_);
    }
    progress_ = progress;
    if (progress_) {
        progressHolder_->addWidget(progress_);
    }
}

}  // namespace tolvane
