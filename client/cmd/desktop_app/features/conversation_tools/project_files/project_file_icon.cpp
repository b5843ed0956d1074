/*
 * Picks a colour and glyph from the path's extension once, at construction, and paints both from
 * those stored values.
 */
#include "features/conversation_tools/project_files/project_file_icon.h"

#include "features/conversation_tools/project_files/project_files_rules.h"

#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/tinted_outlined_box_paint.h"

#include <QPainter>
#include <QPen>

namespace tolvane {

ProjectFileIcon::ProjectFileIcon(const QString& path, QWidget* parent) : QWidget(parent)
{
    const auto spec = ProjectFilesRules::iconSpec(ProjectFilesRules::extension(path));
    color_ = spec.color;
    glyph_ = spec.glyph;
    setFixedSize(kWidth, kHeight);
}

void ProjectFileIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintTintedOutlinedBox(painter, rect(), color_, kTint, kOutline, kRadius);
    const QPixmap glyph = glyphPixmap(glyph_, kGlyph, color_, devicePixelRatioF());
    // Centres by logical size, since the pixmap holds device pixels: at a ratio of 2, one of 40 by
    // 40 counts as 20 and lands at (6, 8).
    const QSizeF shown = glyph.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), glyph);
}

} // namespace tolvane
