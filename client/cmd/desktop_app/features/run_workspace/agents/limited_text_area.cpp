/*
 * Builds a captioned plain-text editor with an optional hint and a length counter, and cuts back
 * what an edit adds beyond the limit. Each document change first records where it happened and how
 * much it added; the editor's textChanged then trims by those two numbers and refreshes the
 * counter. Trimming edits the document too and so comes back through the same signals, where the
 * trimming_ flag stops a second trim.
 */
#include "features/run_workspace/agents/limited_text_area.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/input_look.h"

#include "core/widgets/text/themed_text.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The padding applyInputLook gives the box, top and bottom together.
constexpr int kBoxPadding = 20;

} // namespace

LimitedTextArea::LimitedTextArea(LimitedTextAreaSettings settings, QWidget* parent)
    : QWidget(parent)
    , settings_(std::move(settings))
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, kGap);
    column->addWidget(themedLabel(settings_.label, styleLook(&TextTheme::labelLarge, onSurfaceVariant()),
        settings_.key + QStringLiteral("_label")));

    edit_ = new QPlainTextEdit;
    edit_->setObjectName(settings_.key);
    edit_->setAccessibleName(settings_.label);
    edit_->setTabChangesFocus(true);
    const int line = QFontMetrics(edit_->font()).lineSpacing();
    // What the height needs besides the lines. With a frame width of 1 and a margin of 4 this is 2
    // * (1 + 4) + 20 = 30, so at a line spacing of 16 a range of 3 to 7 lines gives 78 to 142
    // pixels.
    const int frame = 2 * (edit_->frameWidth() + int(edit_->document()->documentMargin())) + kBoxPadding;
    edit_->setMinimumHeight(line * settings_.minLines + frame);
    edit_->setMaximumHeight(line * settings_.maxLines + frame);
    applyInputLook(edit_);
    column->addWidget(edit_);

    auto* below = rowLayout(kGap);
    if (!settings_.hint.isEmpty()) {
        below->addWidget(themedLabel(settings_.hint, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
            settings_.key + QStringLiteral("_hint")), 1);
    } else {
        below->addStretch(1);
    }
    counter_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        settings_.key + QStringLiteral("_counter"));
    below->addWidget(counter_, 0, Qt::AlignTop | Qt::AlignRight);
    column->addLayout(below);

    // The change is trimmed once the document has finished it.
    connect(edit_->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        lastPosition_ = position;
        lastAdded_ = added;
    });
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        enforceLimit(lastPosition_, lastAdded_);
        showCount();
    });
    showCount();
}

QString LimitedTextArea::text() const
{
    return edit_->toPlainText();
}

// Takes the same signal path as typing, so a text over the limit is cut here too.
void LimitedTextArea::setText(const QString& text)
{
    edit_->setPlainText(text);
    edit_->moveCursor(QTextCursor::End);
}

void LimitedTextArea::enforceLimit(int position, int added)
{
    // A limit of zero or less turns trimming off.
    if (trimming_ || settings_.maxLength <= 0)
        return;
    const QString all = edit_->toPlainText();
    const qsizetype overflow = all.size() - settings_.maxLength;
    if (overflow <= 0)
        return;
    // Drop the end of what was just inserted, so the text before and after it stays whole.
    const int insertedEnd = qMin<int>(position + added, int(all.size()));
    // With a limit of 10, pasting 4 characters at position 3 into 8 makes 12: the overflow is 2,
    // the insertion ends at 7, and 5 to 7 is removed. The cut never goes before the insertion.
    int cut = qMax(position, int(insertedEnd - overflow));
    // A cut between the two halves of a surrogate pair moves back one, so the whole character
    // goes.
    if (cut > 0 && cut < all.size() && all.at(cut).isLowSurrogate() && all.at(cut - 1).isHighSurrogate())
        --cut;
    trimming_ = true;
    QTextCursor cursor(edit_->document());
    cursor.setPosition(cut);
    cursor.setPosition(insertedEnd, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    trimming_ = false;
    // An edit that only replaced text can still be too long (a paste over a short selection).
    if (edit_->toPlainText().size() > settings_.maxLength) {
        trimming_ = true;
        QTextCursor tail(edit_->document());
        int keep = settings_.maxLength;
        const QString now = edit_->toPlainText();
        // The text is longer than keep here, so reading the unit at keep stays in range.
        if (keep > 0 && now.at(keep).isLowSurrogate() && now.at(keep - 1).isHighSurrogate())
            --keep;
        tail.setPosition(keep);
        tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        tail.removeSelectedText();
        trimming_ = false;
    }
}

void LimitedTextArea::showCount()
{
    counter_->setText(QStringLiteral("%1/%2").arg(edit_->toPlainText().size()).arg(settings_.maxLength));
}

} // namespace tolvane
