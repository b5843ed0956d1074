/*
 * Builds the pieces of a form straight into the layouts of their callers. addField wraps the line
 * edit in a themed field and hands back the inner QLineEdit, addPasswordField builds on it, and
 * noticeBox lays an icon and text over a NoticeBox that paints its own tinted background. Once
 * placed in a layout the widgets belong to the parent widget, so callers delete nothing.
 */
#include "features/auth/presentation/profile/profile_dialog_fields.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "features/auth/presentation/widgets/glyph_icon.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kNoticeRadius = 12;
constexpr double kNoticeFill = 0.1;
constexpr double kNoticeBorder = 0.3;
constexpr double kNoticeIcon = 20;
constexpr int kNoticePadding = 12;

class NoticeBox : public QWidget {
public:
    explicit NoticeBox(std::function<QColor(const ThemeData&)> tone) : tone_(std::move(tone)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The tone is asked for at each paint, so a repaint after a theme change picks up the new
        // colour.
        QColor fill = tone_(tolvane::themeOf(this));
        QColor edge = fill;
        fill.setAlphaF(kNoticeFill);
        edge.setAlphaF(kNoticeBorder);
        paintRoundedBox(painter, QRectF(rect()), kNoticeRadius, fill, BorderSide{edge, 1});
    }

private:
    std::function<QColor(const ThemeData&)> tone_;
};

}  // namespace

QLineEdit* addField(QVBoxLayout* column, const QString& label, const QString& key, const QString& hint)
{
    auto* field = new ThemedTextField(label, key);
    field->lineEdit()->setPlaceholderText(hint);
    column->addWidget(field);
    return field->lineEdit();
}

QLineEdit* addPasswordField(QVBoxLayout* column, const QString& label, const QString& key)
{
    QLineEdit* edit = addField(column, label, key);
    // Only the display is masked; text() still returns the typed password, which the dialogs read.
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QWidget* noticeBox(const QString& glyph, const QString& title, const QString& text,
                   std::function<QColor(const ThemeData&)> tone)
{
    // `tone` is used again below for the icon and the title, so it must not be moved here.
    auto* box = new NoticeBox(tone);
    auto* row = rowLayout(box, {kNoticePadding, kNoticePadding, kNoticePadding, kNoticePadding});
    row->addWidget(new GlyphIcon(glyph, kNoticeIcon, tone), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    // An empty title adds no label at all, so that no blank line stands above the text.
    if (!title.isEmpty()) {
        column->addWidget(themedLabel(title, styleLook(&TextTheme::titleSmall, tone, 1.0, QFont::Bold)));
    }
    column->addWidget(themedLabel(text, styleLook(&TextTheme::bodySmall, onSurface())));
    row->addLayout(column, 1);
    return box;
}

}  // namespace tolvane
