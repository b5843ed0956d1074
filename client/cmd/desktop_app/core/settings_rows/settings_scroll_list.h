#pragma once

// The settings hub's own scrolling column, with its margins and spacing; `column` receives the
// rows. Pushed pages use SettingsSubPage's column instead.

#include <QString>

class QVBoxLayout;
class QWidget;

namespace tolvane {

QWidget* settingsScrollList(QVBoxLayout** column, const QString& key = {});

} // namespace tolvane
