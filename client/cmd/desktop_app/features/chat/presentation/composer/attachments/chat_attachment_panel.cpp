/*
 * Shows the pending attachments as chips and turns clicks into signals; a click does not change
 * the list here. A changed list comes in through setAttachments, which updates the folder button
 * and, if the visible parts differ, stores the list and rebuilds the chips. Chip widths follow the
 * panel's width, both when chips are built and on each resize.
 */
#include "features/chat/presentation/composer/attachments/chat_attachment_panel.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {
namespace {

constexpr int kPadding = 12;
constexpr int kRowGap = 8;
constexpr double kRadius = 12;
constexpr double kChipWidthShare = 0.72;
constexpr int kChipMinWidth = 120;
constexpr int kChipMaxWidth = 260;
constexpr int kChipHeight = 32;
constexpr double kChipIconSize = 16;
constexpr double kChipRadius = 8;

// One pending attachment: icon, name and remove button.
class AttachmentChip : public QWidget {
public:
    AttachmentChip(const PendingChatAttachment& attachment, int index, QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("chat_attachment_chip_%1").arg(index));
        setFixedHeight(kChipHeight);
        auto* row = rowLayout(this, {8, 0, 2, 0}, 6);
        // Folder is tested first, so an attachment with both flags set shows the folder icon; one
        // with neither gets the article icon.
        const AppIcon icon = attachment.isFolder ? AppIcon::folderSpecial
            : attachment.isImage                 ? AppIcon::image
                                                 : AppIcon::article;
        row->addWidget(new IconLabel(icon, kChipIconSize, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
        name_ = new ElidedLabel(attachment.name, 1);
        name_->setObjectName(QStringLiteral("chat_attachment_name"));
        // Stretch 1 gives the name the spare width, so the remove button stays at the end of the
        // row.
        row->addWidget(name_, 1, Qt::AlignVCenter);
        QToolButton* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
            tolvane::tr(QStringLiteral("chat.input.attachment_remove"), QStringLiteral("移除附件")),
            QStringLiteral("chat_attachment_remove_%1").arg(index));
        // 28 by 28 pixels in a chip 32 high, which leaves 2 above and 2 below.
        remove->setFixedSize(kChipHeight - 4, kChipHeight - 4);
        row->addWidget(remove);
        remove_ = remove;
        // The callback uses name_, so it is registered after the label exists.
        watchTheme(this, [this] { name_->setColor(themeOf(this).colorScheme.onSurface); });
    }

    QToolButton* removeButton() const { return remove_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto& scheme = themeOf(this).colorScheme;
        paintRoundedBox(painter, rect(), kChipRadius, scheme.surfaceContainerHighest, BorderSide{scheme.outlineVariant, 1});
    }

private:
    ElidedLabel* name_;
    QToolButton* remove_;
};

} // namespace

ChatAttachmentPanel::ChatAttachmentPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chat_attachment_panel"));
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, kRowGap);

    auto* buttons = rowLayout(kRowGap);
    QPushButton* files = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("chat.input.file_short"), QStringLiteral("文件")),
        QStringLiteral("chat_attachment_pick_files"));
    setButtonIcon(files, AppIcon::article);
    QPushButton* images = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("chat.input.image_short"), QStringLiteral("图片")),
        QStringLiteral("chat_attachment_pick_images"));
    setButtonIcon(images, AppIcon::image);
    folder_ = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("chat.input.folder"), QStringLiteral("文件夹")),
        QStringLiteral("chat_attachment_pick_folder"));
    setButtonIcon(folder_, AppIcon::folderSpecial);
    QToolButton* cancel = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
        tolvane::tr(QStringLiteral("chat.input.attachment_cancel"), QStringLiteral("取消附件")),
        QStringLiteral("chat_attachment_cancel"));
    buttons->addWidget(files);
    buttons->addWidget(images);
    buttons->addWidget(folder_);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    // The chips sit in a widget of their own so that the whole area can be hidden when the list is
    // empty.
    chips_ = new QWidget;
    chipLayout_ = new FlowLayout(kRowGap, kRowGap, chips_);
    column->addWidget(chips_);

    connect(files, &QPushButton::clicked, this, &ChatAttachmentPanel::pickFilesRequested);
    connect(images, &QPushButton::clicked, this, &ChatAttachmentPanel::pickImagesRequested);
    connect(folder_, &QPushButton::clicked, this, &ChatAttachmentPanel::pickFolderRequested);
    connect(cancel, &QToolButton::clicked, this, &ChatAttachmentPanel::cancelRequested);
    // Runs last because it uses folder_ and chipLayout_. It hides the folder button until a caller
    // allows folders.
    setAttachments({}, false);
}

int ChatAttachmentPanel::chipMaxWidth(int panelWidth)
{
    // The limits apply after the share: 276 gives 198, 100 gives 72 and is raised to 120, 400
    // gives 288 and is cut to 260.
    return std::clamp(static_cast<int>(panelWidth * kChipWidthShare), kChipMinWidth, kChipMaxWidth);
}

void ChatAttachmentPanel::setAttachments(const PendingChatAttachments& attachments, bool allowFolder)
{
    // Set before the early return, since the folder permission can change while the list stays the
    // same.
    folder_->setVisible(allowFolder);
    // The count check compares the list with the chips really in the layout, so equal lists still
    // lead to a rebuild if the two have drifted apart.
    if (sameChips(attachments, attachments_) && chipLayout_->count() == attachments.size()) {
        return;
    }
    attachments_ = attachments;
    rebuildChips();
}

// Order matters, and lists of different length are unequal. Size, MIME type and processing
// settings are left out because a chip shows none of them; attachments_ can therefore hold older
// values of these and must not be relied on for them.
bool ChatAttachmentPanel::sameChips(const PendingChatAttachments& a, const PendingChatAttachments& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PendingChatAttachment& x, const PendingChatAttachment& y) {
        return x.name == y.name && x.path == y.path && x.isImage == y.isImage && x.isFolder == y.isFolder;
    });
}

void ChatAttachmentPanel::rebuildChips()
{
    // Later, not now: the click that removes a chip is still being delivered to its button.
    clearLayout(chipLayout_);
    // Both paddings are taken off first: a panel 300 wide leaves 276, so a chip may be up to 198.
    const int maxWidth = chipMaxWidth(width() - 2 * kPadding);
    for (int i = 0; i < attachments_.size(); ++i) {
        auto* chip = new AttachmentChip(attachments_[i], i);
        chip->setMaximumWidth(maxWidth);
        // The position is captured by value and holds only until the next rebuild. When index 0 of
        // three is removed, the new list differs, so the remaining two get fresh chips with 0 and
        // 1.
        connect(chip->removeButton(), &QToolButton::clicked, this, [this, i] { emit removeRequested(i); });
        chipLayout_->addWidget(chip);
    }
    chips_->setVisible(!attachments_.isEmpty());
    chips_->updateGeometry();
}

void ChatAttachmentPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int maxWidth = chipMaxWidth(width() - 2 * kPadding);
    // Existing chips just get a new limit, because a change of width alone does not go through
    // setAttachments. Layout items that hold no widget are skipped.
    for (int i = 0; i < chipLayout_->count(); ++i) {
        if (QWidget* chip = chipLayout_->itemAt(i)->widget()) {
            chip->setMaximumWidth(maxWidth);
        }
    }
}

void ChatAttachmentPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& scheme = themeOf(this).colorScheme;
    paintRoundedBox(painter, rect(), kRadius, scheme.surfaceContainerLow, BorderSide{scheme.outlineVariant, 1});
}

} // namespace tolvane
