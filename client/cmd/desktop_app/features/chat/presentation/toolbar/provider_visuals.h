#pragma once

// The icon and colour of a model provider preset, by its exact id; any other id gets the robot
// in the neutral status colour.

#include <QColor>
#include <QString>

namespace tolvane {

struct ThemeData;

// A Material Icons glyph name.
QString providerIcon(const QString& presetId);
QColor providerColor(const ThemeData& theme, const QString& presetId);

} // namespace tolvane
