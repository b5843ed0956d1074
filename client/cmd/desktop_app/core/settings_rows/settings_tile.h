#pragma once

// One row of a settings card: a leading icon, a title with an optional subtitle below it, and a
// trailing control or arrow. With a tap action the row is a button (pointer, Enter/Space, click).
//
//   auto* row = new SettingsTile(settingsGlyph("tune"), tr("settings.logs.entry"), desc,
//                                settingsChevron(), [this] { open(); }, QStringLiteral("settings_logs_entry"));

#include "core/widgets/text/themed_text.h"

#include <QWidget>

#include <functional>

class QLabel;
class QHBoxLayout;

namespace tolvane {

class SettingsTile : public QWidget {
    Q_OBJECT
public:
    SettingsTile(QWidget* leading, const QString& title, const QString& subtitle, QWidget* trailing,
                 std::function<void()> onTap = {}, const QString& key = {}, TextLookFn titleLook = {},
                 QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    QWidget* trailing() const { return trailing_; }
    // Replaces the subtitle; an empty text hides it.
    void setSubtitle(const QString& subtitle);
    // The subtitle's colour (the on-surface variant by default), read where it is drawn.
    void setSubtitleColor(ColorFn color);
    void setTitle(const QString& title);
    void setTapAction(std::function<void()> onTap);
    bool tappable() const { return bool(onTap_); }
    // Runs the tap action when the row is enabled and has one.
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateCursor();

    QLabel* title_;
    QLabel* subtitle_;
    QWidget* trailing_;
    std::function<void()> onTap_;
    ColorFn subtitleColor_;
};

// A glyph of the icon font, 22 points, in the given colour (the primary colour by default).
QLabel* settingsGlyph(const QString& glyph, ColorFn color = {});
// The forward arrow at the end of a navigation row.
QLabel* settingsChevron();
// A thin divider between the rows of a card.
QWidget* settingsDivider();

} // namespace tolvane
