#pragma once

// The pieces both OCR configuration cards are made of: the header with its busy ring, the error
// line, a switch row, the side-by-side pair that stacks below 360 px, and the Reset / Save row.

#include "features/plugin_settings/frame/settings_card.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QPushButton;

namespace tolvane {

class AppSwitch;

// Icon and bold title, with a 16 px progress ring at the end while `busy`.
void addConfigHeader(SettingsCard* card, const QString& glyph, const QString& titleKey, bool busy);
// 12 px in the status error colour; nothing without an error.
void addConfigError(QBoxLayout* column, const std::optional<QString>& error);
QWidget* configHeading(const QString& key);
// Title, optional subtitle and a switch at the end.
AppSwitch* addSwitchRow(QBoxLayout* column, const QString& titleKey, const QString& subtitleKey, bool on,
    std::function<void(bool)> onToggled, const QString& objectName, int indent = 0);
// Outlined Reset (always enabled) and filled Save (disabled while loading), at the end.
void addConfigButtons(QBoxLayout* column, bool loading, std::function<void()> onReset, std::function<void()> onSave,
    const QString& keyPrefix);

// Two children side by side while at least 360 px wide, one above the other below.
class ConfigPair : public QWidget {
public:
    ConfigPair(QWidget* first, QWidget* second, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);
    QWidget* first_;
    QWidget* second_;
    QBoxLayout* layout_;
};

} // namespace tolvane
