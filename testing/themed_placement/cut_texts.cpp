/*
 * Searches the descendants of a widget for texts that do not fit, leaving out hidden widgets and
 * `root` itself. One search compares buttons with their size hint and combo boxes with the field
 * their style gives them; the other compares wrapping labels with the height their text takes.
 * Both read the current geometry, so the layout must have settled before they are called.
 */
#include "testing/themed_placement/cut_texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

namespace tolvane::test {

namespace {

QString named(const QWidget* widget, const QString& text)
{
    return widget->objectName() + QStringLiteral(": ") + text;
}

bool hasLoneAmpersand(QString text)
{
    // Removing the escaped pairs first leaves only unescaped marks: "Save && Exit" passes, "Save &
    // Exit" and "&Save" do not.
    return text.remove(QStringLiteral("&&")).contains(QLatin1Char('&'));
}

}  // namespace

QStringList cutTextsShown(const QWidget* root)
{
    QStringList found;
    for (const QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        // Tool buttons are the icon buttons, whose text is a glyph's name in the icon font.
        if (!button->isVisible() || button->text().isEmpty() || qobject_cast<const QToolButton*>(button)) {
            continue;
        }
        if (hasLoneAmpersand(button->text())) {
            found << named(button, button->text());
        } else if (button->width() < button->sizeHint().width()) {
            found << named(button, button->text())
                         + QStringLiteral(" (%1 of %2 px)").arg(button->width()).arg(button->sizeHint().width());
        }
    }
    for (const QComboBox* box : root->findChildren<QComboBox*>()) {
        if (!box->isVisible()) {
            continue;
        }
        QStyleOptionComboBox option;
        option.initFrom(box);
        // initFrom() fills in only what any widget has, so the editable flag is set by hand; the
        // style may place the field differently for it.
        option.editable = box->isEditable();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        if (box->fontMetrics().horizontalAdvance(box->currentText()) > field.width()) {
            found << named(box, box->currentText());
        }
    }
    return found;
}

QStringList wrappedTextsCut(const QWidget* root)
{
    // Rounding between the layout's height for the width and the label's own.
    constexpr int kRounding = 1;
    QStringList found;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->wordWrap() || label->text().trimmed().isEmpty()) {
            continue;
        }
        const int needed = label->heightForWidth(label->width());
        // With 40 px needed, a label of 39 passes and one of 38 is reported.
        if (label->height() + kRounding < needed) {
            const QString name = label->objectName().isEmpty() ? label->text().simplified() : label->objectName();
            found << name + QStringLiteral(": %1 of %2 px at %3").arg(label->height()).arg(needed).arg(label->width());
        }
    }
    return found;
}

}  // namespace tolvane::test
