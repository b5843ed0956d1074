#pragma once

// The card of the plug-in settings tabs: a rounded box in the low surface container with an
// outline-variant border, a column inside, and helpers for its header row and divider.

#include "features/plugins/presentation/tinted_panel.h"

class QBoxLayout;
class QVBoxLayout;

namespace tolvane {

class SettingsCard : public TintedPanel {
public:
    explicit SettingsCard(const QString& key = {}, int padding = 16, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }
    // An icon in the primary colour and a title in the title-small style; returns the row for
    // trailing actions.
    QBoxLayout* addHeader(const QString& glyph, const QString& title, const QString& titleKey = {});
    void addDivider();

private:
    QVBoxLayout* column_;
};

// A one-line label and value row: the label in the hint colour at `labelWidth`.
QWidget* settingsInfoRow(const QString& label, const QString& value, int labelWidth, const QString& valueKey = {});

ColorFn hintColor();

} // namespace tolvane
