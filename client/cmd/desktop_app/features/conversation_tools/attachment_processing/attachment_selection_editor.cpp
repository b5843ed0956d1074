/*
 * Edits the selection of one attachment: pages for a PDF, a character window for files that are
 * not images, a region for images. Each edit starts from current(), changes one setting and goes
 * through report, which stores it, renders and then tells the owner. Changes from outside come in
 * through setAttachment, which renders without reporting. The constructor picks the fields by the
 * kind of file, and render skips the groups that were not built.
 */
#include "features/conversation_tools/attachment_processing/attachment_selection_editor.h"

#include "features/conversation_tools/attachment_processing/attachment_selection.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr int kFieldWidth = 132;
constexpr int kPagesFieldWidth = 200;
constexpr int kSelectionGap = 8;

ThemedTextField* field(const QString& labelKey, const QString& key)
{
    auto* made = new ThemedTextField(tolvane::tr(labelKey), key);
    made->setFixedWidth(kFieldWidth);
    return made;
}

// Typing keeps its own text; every other change shows the stored value.
void showStored(ThemedTextField* field, const QString& text)
{
    // A focused field is left alone because the stored value may read differently from what is
    // being typed: "1," is stored as pages 1 and 0 and would turn into "1,0" under the cursor.
    // setText does not emit textEdited, so showing a value does not report it back.
    if (field && !field->lineEdit()->hasFocus() && field->lineEdit()->text() != text)
        field->lineEdit()->setText(text);
}

} // namespace

AttachmentSelectionEditor::AttachmentSelectionEditor(PendingChatAttachment attachment, ChangeHandler onChanged, QWidget* parent)
    : QWidget(parent), attachment_(std::move(attachment)), onChanged_(std::move(onChanged))
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, kSelectionGap);
    column->addWidget(themedElidedLabel(attachment_.name, 1, styleLook(&TextTheme::titleSmall, onSurface())));
    auto* fields = new QWidget;
    auto* flow = new FlowLayout(kSelectionGap, kSelectionGap, fields);

    // Independent of the image test below, so a PDF gets the pages field as well as the character
    // fields.
    if (AttachmentSelection::isPdf(attachment_)) {
        pages_ = field(QStringLiteral("file.processing.pdf_pages"), QStringLiteral("file_processing_pages"));
        pages_->setFixedWidth(kPagesFieldWidth);
        flow->addWidget(pages_);
        // textEdited fires for user input but not for setText, which is what keeps render from
        // triggering these handlers.
        connect(pages_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            llm::AttachmentProcessing next = current();
            const QList<std::uint32_t> pages = AttachmentSelection::parsePdfPages(text);
            // Replaces the complete page list on each keystroke, so deleting a number from the
            // text also removes its page.
            next.mutable_pages()->Assign(pages.begin(), pages.end());
            report(next);
        });
    }
    if (!attachment_.isImage) {
        start_ = field(QStringLiteral("file.processing.character_start"), QStringLiteral("file_processing_character_start"));
        limit_ = field(QStringLiteral("file.processing.character_limit"), QStringLiteral("file_processing_character_limit"));
        flow->addWidget(start_);
        flow->addWidget(limit_);
        connect(start_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            llm::AttachmentProcessing next = current();
            // The field shows a position counted from 1 while the setting counts from 0; render
            // adds the one again.
            next.set_text_start(AttachmentSelection::characterStartFromText(text));
            report(next);
        });
        connect(limit_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
            llm::AttachmentProcessing next = current();
            next.set_text_length(AttachmentSelection::nonNegativeFromText(text));
            report(next);
        });
    } else {
        region_ = new QCheckBox(tolvane::tr(QStringLiteral("file.processing.image_region")));
        region_->setObjectName(QStringLiteral("file_processing_image_region"));
        column->addWidget(region_);
        connect(region_, &QCheckBox::toggled, this, [this](bool on) {
            llm::AttachmentProcessing next = current();
            // Nothing to do if the settings already agree with the box; this also avoids reporting
            // an unchanged selection.
            if (on == next.has_image_region())
                return;
            // The presence of the region is the on state, so switching on stores an empty region
            // that the fields then fill. Switching off drops its numbers, and switching on again
            // does not bring them back.
            if (on)
                *next.mutable_image_region() = llm::AttachmentImageRegion();
            else
                next.clear_image_region();
            report(next);
        });
        // The order is shared with the switch below and with the values array in render; the three
        // must change together.
        const QStringList names{QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("width"), QStringLiteral("height")};
        for (int index = 0; index < names.size(); ++index) {
            ThemedTextField* made = field(QStringLiteral("file.processing.") + names[index],
                QStringLiteral("file_processing_region_") + names[index]);
            regionFields_ << made;
            flow->addWidget(made);
            connect(made->lineEdit(), &QLineEdit::textEdited, this, [this, index](const QString& text) {
                llm::AttachmentProcessing next = current();
                // mutable_image_region creates the region if there is none, so the other three
                // values keep what they had or start at their defaults.
                llm::AttachmentImageRegion* region = next.mutable_image_region();
                const std::uint32_t value = AttachmentSelection::nonNegativeFromText(text);
                switch (index) {
                case 0: region->set_x(value); break;
                case 1: region->set_y(value); break;
                case 2: region->set_width(value); break;
                default: region->set_height(value); break;
                }
                report(next);
            });
        }
    }
    column->addWidget(fields);
    summary_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    summary_->setWordWrap(true);
    column->addWidget(summary_);
    // Fills the fields with the stored values and hides the region fields while no region is set.
    render();
}

llm::AttachmentProcessing AttachmentSelectionEditor::current() const
{
    return attachment_.processing.value_or(llm::AttachmentProcessing());
}

void AttachmentSelectionEditor::report(llm::AttachmentProcessing next)
{
    // Stored first, so that the render and the next edit see the new settings, whether or not the
    // owner answers with setAttachment.
    attachment_.processing = next;
    render();
    if (onChanged_)
        onChanged_(std::move(next));
}

void AttachmentSelectionEditor::setAttachment(const PendingChatAttachment& attachment)
{
    // The fields and the title are not rebuilt here, so an editor is meant to stay with the same
    // file; the panel ensures this by keeping editors by path.
    attachment_ = attachment;
    render();
}

void AttachmentSelectionEditor::setEditable(bool enabled)
{
    // Finds the line edits inside the text fields at any depth, so a field added later is covered
    // too. The check box is not a line edit and is set separately.
    for (QWidget* child : findChildren<QLineEdit*>())
        child->setEnabled(enabled);
    if (region_)
        region_->setEnabled(enabled);
}

QString AttachmentSelectionEditor::summary() const
{
    return summary_->text();
}

void AttachmentSelectionEditor::render()
{
    const llm::AttachmentProcessing processing = current();
    if (pages_)
        showStored(pages_, AttachmentSelection::pagesText(processing));
    // start_ and limit_ are created together, so one test covers both.
    if (start_) {
        // Widened to 64 bits so that the largest offset does not wrap to 0 when one is added.
        showStored(start_, QString::number(qint64(processing.text_start()) + 1));
        showStored(limit_, QString::number(processing.text_length()));
    }
    if (region_) {
        const bool on = processing.has_image_region();
        {
            // setChecked would emit toggled and run the handler in the middle of a render. The
            // block ends the blocker right after, so clicks by the user still get through.
            const QSignalBlocker quiet(region_);
            region_->setChecked(on);
        }
        // Without a region protobuf returns a default instance, so reading the four values is
        // valid even while the fields are hidden.
        const auto& region = processing.image_region();
        const std::uint32_t values[] = {region.x(), region.y(), region.width(), region.height()};
        for (int index = 0; index < regionFields_.size(); ++index) {
            regionFields_[index]->setVisible(on);
            showStored(regionFields_[index], QString::number(values[index]));
        }
    }
    // Built from the attachment and not from the fields, so it shows what was stored: typing "x"
    // as a page leaves "x" in the field while the summary names page 0.
    summary_->setText(selectionSummary(attachment_));
}

} // namespace tolvane
