#pragma once

// A row with an optional icon, a title over a subtitle and a switch. The switch reports its new
// state; a tap anywhere else on the row reports the opposite of the value handed in.

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace tolvane {

class IconLabel;
class AppSwitch;

class SwitchSettingTile : public QWidget {
    Q_OBJECT
public:
    SwitchSettingTile(const QString& title, const QString& subtitle, bool value, std::function<void(bool)> onChanged,
                      const QString& glyph = {}, QWidget* parent = nullptr);

    void setValue(bool value);
    bool value() const { return value_; }
    // The title, which the switch is also spoken by.
    void setTitle(const QString& title);
    // A tile made with a subtitle shows this one instead.
    void setSubtitle(const QString& subtitle);
    AppSwitch* toggle() const { return switch_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void sync();

    bool value_;
    std::function<void(bool)> onChanged_;
    QString glyph_;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    AppSwitch* switch_;
};

}  // namespace tolvane
