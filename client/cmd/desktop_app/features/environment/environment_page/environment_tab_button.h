#pragma once

// One tab of the environment screen's tab bar: a 16-point icon above its 13-point text, the
// selected one semi-bold in the primary colour with a line under it.

#include <QAbstractButton>

namespace tolvane {

struct EnvironmentTabIcon {
    char32_t brandGlyph = 0;   // a glyph of the brand and solid icon font, or
    QString materialGlyph;     // one of the Material Icons font
};

class EnvironmentTabButton : public QAbstractButton {
    Q_OBJECT
public:
    EnvironmentTabButton(const QString& text, EnvironmentTabIcon icon, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EnvironmentTabIcon icon_;
};

} // namespace tolvane
