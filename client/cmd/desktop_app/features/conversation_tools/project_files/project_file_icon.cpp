#include "features/conversation_tools/project_files/project_file_icon.h"

#include "features/conversation_tools/project_files/project_files_rules.h"

#include "core/widgets/glyph_icon.h"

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
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = color_;
    tint.setAlphaF(kTint);
    QColor outline = color_;
    outline.setAlphaF(kOutline);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(tint);
    // Half a point in, so the 1-point outline lies whole inside the box.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    const QPixmap glyph = glyphPixmap(glyph_, kGlyph, color_, devicePixelRatioF());
    const QSizeF shown = glyph.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), glyph);
}

} // namespace tolvane
