#pragma once

// Small helpers the theme builders share to read their tables.

#include <QColor>

namespace tolvane {

constexpr QRgb white = 0xFFFFFFFF;

inline QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// One value per brightness, dark first as the tables read.
inline QColor pick(bool dark, QRgb darkValue, QRgb lightValue)
{
    return argb(dark ? darkValue : lightValue);
}

}  // namespace tolvane
