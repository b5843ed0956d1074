/*
 * Keeps the full folder path apart from the shortened text on screen. The constructor, callers and
 * resizes all go through setFolder, which sets the label, its colour, its tooltip and the check
 * mark together. The tooltip holds the unshortened text, and text() reads it back from there.
 */
#include "features/image_tools/presentation/widgets/output_folder_box.h"

#include "features/image_tools/presentation/widgets/kit_style.h"

#include "core/i18n/tr.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tolvane {

OutputFolderBox::OutputFolderBox(std::function<void()> onTap, const QString& key, const QString& emptyText,
                                 CheckMark checkMark, QWidget* parent)
    : TappableCard(std::move(onTap), parent), emptyText_(emptyText)
{
    setObjectName(key);
    auto* row = rowLayout(this, {12, 12, 12, 12}, 8);
    row->addWidget(glyphLabel(QStringLiteral("folder"), 20, onSurfaceVariant()));
    label_ = new QLabel;
    label_->setTextFormat(Qt::PlainText);
    // An explicit minimum replaces the one Qt derives from the text, so a long path can't stop the
    // row from shrinking.
    label_->setMinimumWidth(40);
    row->addWidget(label_, 1);
    if (checkMark == CheckMark::whenChosen) {
        check_ = glyphLabel(QStringLiteral("check_circle"), 18, [](const ThemeData& t) { return t.colorScheme.primary; });
        row->addWidget(check_);
    }
    // Has to come after label_ and check_ are set, as it uses both.
    setFolder({});
}

void OutputFolderBox::setFolder(const QString& folder)
{
    folder_ = folder;
    const ThemeData& theme = themeOf(this);
    const QString empty = emptyText_.isEmpty()
        ? tolvane::tr(QStringLiteral("image_tools.common.select_output_dir_empty"), QStringLiteral("选择输出目录"))
        : emptyText_;
    const QString text = folder.isEmpty() ? empty : folder;
    // The 60 covers margins of 12 + 12, the glyph's 20 and a gap of 8, with 8 spare; the check
    // mark takes 30 more. A box 300 wide leaves 240, or 210 with the mark.
    label_->setText(label_->fontMetrics().elidedText(text, Qt::ElideMiddle, std::max(80, width() - (check_ ? 90 : 60))));
    label_->setToolTip(text);
    setLabelColor(label_, folder.isEmpty() ? theme.components.input.hintColor : theme.colorScheme.onSurface);
    if (check_) {
        check_->setVisible(!folder.isEmpty());
    }
}

bool OutputFolderBox::showsCheckMark() const
{
    // isHidden, unlike isVisible, doesn't depend on the parents being shown.
    return check_ && !check_->isHidden();
}

QString OutputFolderBox::text() const
{
    return label_->toolTip();
}

void OutputFolderBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, Qt::transparent,
                    BorderSide{kit::dividerColor(themeOf(this)), 1});
}

void OutputFolderBox::resizeEvent(QResizeEvent* event)
{
    TappableCard::resizeEvent(event);
    setFolder(folder_);
}

}  // namespace tolvane
