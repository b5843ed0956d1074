#pragma once

// The icons and pictures a screen shows, read in one theme and again after a switch to another:
// a glyph painted into a button's icon or a label's picture in a colour of the theme in force when
// it was painted keeps that colour once the theme changes (dark grey on the dark theme's surfaces).
// One that is the same picture after the switch, inked in a role's colour of the theme left that
// the same role has not in the theme switched to, was left in the old theme.
//
//   const PicturesAcrossThemes pictures(screen);      // in the light theme
//   ... switch to the dark theme, settle ...
//   left << pictures.leftInOldTheme(where, light, dark);

#include "core/theme/color_scheme.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace tolvane::test {

class PicturesAcrossThemes {
public:
    explicit PicturesAcrossThemes(QWidget* root);

    // Each picture read at the start that is still shown, unchanged, in an ink of `from` that
    // `to` gives its role no more: "<where>: <widget> keeps the light <role> (#rrggbb)".
    QStringList leftInOldTheme(const QString& where, const ColorScheme& from, const ColorScheme& to) const;
    // Adds to `left` each of `found` whose picture it does not name yet: a picture left in the light
    // theme reads as left in the dark one too on the switch back.
    static void addNew(QStringList& left, const QStringList& found);

private:
    struct Read {
        QPointer<QWidget> widget;
        QList<QImage> pictures;
    };
    QList<Read> read_;
};

}  // namespace tolvane::test
