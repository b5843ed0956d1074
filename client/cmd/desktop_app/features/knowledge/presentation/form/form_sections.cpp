/*
 * Assembles the form's small widgets from themed labels, glyphs and tinted boxes, with colours
 * given as functions of the theme instead of fixed values. The string version of the locked notice
 * makes a label of each line and hands over to the widget version, so both share one layout. A
 * chip keeps its own text current through the Follow it is given, while CheckedField is passive:
 * its owner runs the check and pushes the message or the suffix in.
 */
#include "features/knowledge/presentation/form/form_sections.h"

#include "features/knowledge/presentation/common/centered_notice.h"

#include "core/i18n/joined_text.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kTitleGlyph = 18;
constexpr double kHintGlyph = 18;
constexpr double kBoxRadius = 8;

} // namespace

QWidget* sectionTitle(const QString& title, const QString& glyph, ColorFn color)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 8, 0, 0}, 8);
    line->addWidget(glyphLabel(glyph, kTitleGlyph, std::move(color)));
    // The stretch gives the title the rest of the row, which is the width it is cut to.
    line->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700)), 1);
    return row;
}

QWidget* hintBox(const QString& glyph, const QString& text, ColorFn glyphColor)
{
    auto* box = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }, kBoxRadius);
    auto* line = rowLayout(box, {12, 10, 12, 10}, 8);
    // Top alignment keeps the glyph beside the first line when the text is taller than the glyph.
    line->addWidget(glyphLabel(glyph, kHintGlyph, std::move(glyphColor)), 0, Qt::AlignTop);
    line->addWidget(themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), 1);
    return box;
}

QWidget* infoChip(const QString& label, const Follow& follow, std::function<QString()> value)
{
    auto* chip = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHighest; }, kBoxRadius,
        nullptr, [](const ThemeData& t) { return t.colorScheme.outlineVariant; });
    auto* line = rowLayout(chip, {8, 3, 8, 3});
    QLabel* text = themedLabel(QString(), styleLook(&TextTheme::labelSmall, onSurface()));
    // The lambda holds its own copy of the label and the moved-in function, because it runs again
    // after this function has returned.
    bindText(text, follow, [label, value = std::move(value)] { return joinedParts({label, value()}, QStringLiteral(": ")); });
    line->addWidget(text);
    // Keeps the chip at the size its text asks for, so a wider row does not stretch it.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

QLabel* lockedNoticeLine(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return statusVisualOf(t).warningText; }));
}

QWidget* lockedNotice(const QString& headline, const QStringList& lines, const QString& hint, const QString& key)
{
    QList<QWidget*> shown;
    for (const QString& line : lines)
        shown.append(lockedNoticeLine(line));
    return lockedNotice(headline, shown, hint, key);
}

// Adding the lines to the column makes the box their parent, so the caller gives them up here. An
// empty list is allowed and leaves the headline directly above the hint.
QWidget* lockedNotice(const QString& headline, const QList<QWidget*>& lines, const QString& hint, const QString& key)
{
    const ColorFn strong = [](const ThemeData& t) { return statusVisualOf(t).warningText; };
    const ColorFn accent = [](const ThemeData& t) { return statusVisualOf(t).warning; };
    auto* box = new TintedBox([](const ThemeData& t) { return statusVisualOf(t).warningSurface; }, kBoxRadius,
        nullptr, [](const ThemeData& t) { return statusVisualOf(t).warningBorder; });
    box->setObjectName(key);
    auto* column = columnLayout(box, {12, 10, 12, 10}, 4);
    auto* head = rowLayout(6);
    head->addWidget(glyphLabel(QStringLiteral("lock"), 16, strong));
    head->addWidget(themedLabel(headline, styleLook(&TextTheme::bodyMedium, strong, 1.0, 700)), 1);
    column->addLayout(head);
    for (QWidget* line : lines)
        column->addWidget(line);
    column->addWidget(themedLabel(hint, styleLook(&TextTheme::bodySmall, accent)));
    return box;
}

// The key names the field, and the message line takes the key with "_error" added:
// "knowledge_base_name" gives "knowledge_base_name_error". The three parts start without a parent
// and come to belong to this widget through the layouts below.
CheckedField::CheckedField(const QString& label, const QString& hint, const QString& key, QWidget* parent)
    : QWidget(parent)
    , field_(new ThemedTextField(label, key))
    , message_(themedLabel(QString(), styleLook(&TextTheme::bodySmall, kbErrorColor()), key + QStringLiteral("_error")))
    , suffix_(themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())))
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 2);
    field_->lineEdit()->setToolTip(hint);
    auto* row = rowLayout(8);
    row->addWidget(field_, 1);
    row->addWidget(suffix_);
    suffix_->hide();
    column->addLayout(row);
    column->addWidget(message_);
    message_->hide();
}

QLineEdit* CheckedField::lineEdit() const
{
    return field_->lineEdit();
}

// An empty suffix hides the label, so the field gets the whole row.
void CheckedField::setSuffix(const QString& suffix)
{
    suffix_->setText(suffix);
    suffix_->setVisible(!suffix.isEmpty());
}

// Visibility follows whether there is a message and not its text: nullopt hides the line, while an
// empty string would show a blank one.
void CheckedField::showMessage(const std::optional<QString>& message)
{
    message_->setText(message.value_or(QString()));
    message_->setVisible(message.has_value());
}

} // namespace tolvane
