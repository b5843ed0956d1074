#pragma once

// A message of the set-up page: an icon and a text in one colour, on a box filled with the colour
// at 8 % and bordered with it at 25 %. For assistive technology the panel is one node whose name
// is the text, announced when it appears.

#include "core/widgets/text/themed_text.h"

#include <QColor>
#include <QFrame>

class QLabel;

namespace tolvane {

class StorageSetupMessagePanel : public QFrame {
    Q_OBJECT
public:
    enum class Tone { primary, error };

    StorageSetupMessagePanel(const QString& glyph, const QString& text, Tone tone, QWidget* parent = nullptr);

    QString text() const;
    Tone tone() const { return tone_; }
    // The icon, drawn in the tone's colour of the theme in force.
    QLabel* icon() const { return icon_; }

    static QColor colourOf(const ThemeData& theme, Tone tone);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QColor colour() const;

    Tone tone_;
    QLabel* icon_;
    QLabel* text_;
};

// A label drawn from the icon font by glyph name ("storage", "folder", ...), in a colour of the
// theme in force when one is given (else the palette's text colour).
QLabel* glyphIcon(const QString& glyph, double size, QWidget* parent = nullptr, ColorFn colour = {});

}  // namespace tolvane
