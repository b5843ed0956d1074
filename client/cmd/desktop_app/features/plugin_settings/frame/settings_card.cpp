#include "features/plugin_settings/frame/settings_card.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

ColorFn hintColor()
{
    return [](const ThemeData& theme) { return theme.colorScheme.onSurfaceVariant; };
}

SettingsCard::SettingsCard(const QString& key, int padding, QWidget* parent)
    : TintedPanel([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }, 1.0, 12,
          [](const ThemeData& theme) { return theme.colorScheme.outlineVariant; }, parent),
      column_(new QVBoxLayout(this))
{
    if (!key.isEmpty()) {
        setObjectName(key);
    }
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(8);
}

QBoxLayout* SettingsCard::addHeader(const QString& glyph, const QString& title, const QString& titleKey)
{
    auto* row = rowLayout(8);
    row->addWidget(glyphLabel(glyph, 20, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    auto* label = themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600), titleKey);
    row->addWidget(label, 1);
    column_->addLayout(row);
    return row;
}

void SettingsCard::addDivider()
{
    column_->addWidget(dividerLine());
}

QWidget* settingsInfoRow(const QString& label, const QString& value, int labelWidth, const QString& valueKey)
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {0, 2, 0, 2}, 8);
    auto* name = themedLabel(label, sizeLook(12, 400, hintColor()));
    name->setFixedWidth(labelWidth);
    layout->addWidget(name);
    auto* text = themedElidedLabel(value, 1, sizeLook(12, 400, onSurface()), valueKey);
    layout->addWidget(text, 1);
    return row;
}

} // namespace tolvane
