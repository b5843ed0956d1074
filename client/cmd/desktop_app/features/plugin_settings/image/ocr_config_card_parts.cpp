#include "features/plugin_settings/image/ocr_config_card_parts.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/themed_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace tolvane {

namespace {
constexpr int kStackBelow = 360;
}

void addConfigHeader(SettingsCard* card, const QString& glyph, const QString& titleKey, bool busy)
{
    QBoxLayout* row = card->addHeader(glyph, tolvane::tr(titleKey), QStringLiteral("ocr_config_title"));
    if (busy) {
        auto* ring = new CircularProgress(16, 2, QColor(0x5b, 0x6b, 0x8c));
        ring->setObjectName(QStringLiteral("ocr_config_busy"));
        row->addWidget(ring);
    }
}

void addConfigError(QBoxLayout* column, const std::optional<QString>& error)
{
    if (!error) {
        return;
    }
    auto* label = themedLabel(*error, sizeLook(12, 400, [](const ThemeData& t) { return statusVisualOf(t).error; }),
        QStringLiteral("ocr_config_error"));
    label->setWordWrap(true);
    column->addWidget(label);
}

QWidget* configHeading(const QString& key)
{
    return themedLabel(tolvane::tr(key), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
}

AppSwitch* addSwitchRow(QBoxLayout* column, const QString& titleKey, const QString& subtitleKey, bool on,
    std::function<void(bool)> onToggled, const QString& objectName, int indent)
{
    auto* row = rowLayout({indent, 2, 0, 2});
    auto* texts = columnLayout(2);
    const QString title = tolvane::tr(titleKey);
    texts->addWidget(themedLabel(title, sizeLook(13, 400, onSurface())));
    if (!subtitleKey.isEmpty()) {
        auto* subtitle = themedLabel(tolvane::tr(subtitleKey), sizeLook(12, 400, hintColor()));
        subtitle->setWordWrap(true);
        texts->addWidget(subtitle);
    }
    row->addLayout(texts, 1);
    auto* toggle = new AppSwitch(title);
    toggle->setObjectName(objectName);
    toggle->setChecked(on);
    QObject::connect(toggle, &AppSwitch::toggled, toggle, std::move(onToggled));
    row->addWidget(toggle);
    column->addLayout(row);
    return toggle;
}

void addConfigButtons(QBoxLayout* column, bool loading, std::function<void()> onReset, std::function<void()> onSave,
    const QString& keyPrefix)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* reset = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("common.reset")), keyPrefix + QStringLiteral("_reset"));
    QObject::connect(reset, &QPushButton::clicked, reset, std::move(onReset));
    row->addWidget(reset);
    auto* save = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.save")), keyPrefix + QStringLiteral("_save"));
    save->setEnabled(!loading);
    QObject::connect(save, &QPushButton::clicked, save, std::move(onSave));
    row->addWidget(save);
    column->addLayout(row);
}

ConfigPair::ConfigPair(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), first_(first), second_(second), layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(12);
    layout_->addWidget(first_, 1);
    layout_->addWidget(second_, 1);
}

void ConfigPair::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void ConfigPair::arrange(int width)
{
    const auto direction = width >= kStackBelow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (layout_->direction() != direction) {
        layout_->setDirection(direction);
    }
}

} // namespace tolvane
