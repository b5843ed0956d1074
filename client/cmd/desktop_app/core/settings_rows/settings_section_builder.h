#pragma once

// The row shapes every settings section is made of, so all sections look and behave alike:
//
//   QWidget* section = SettingsSectionBuilder::buildSection({row1, settingsDivider(), row2},
//       QStringLiteral("palette"), tr("settings.appearance.title"));
//   SettingsSectionBuilder::buildSwitchSetting([](bool on) { ... }, desc, title, value);
//   SettingsSectionBuilder::buildDropdownSetting(items, [](std::optional<QVariant> v) { ... }, desc,
//       title, current, QStringLiteral("settings_theme_mode_dropdown"));
//
// A drop-down box is exactly a third of its row's width; a text row's value at most a third,
// elided, with the whole value as tooltip.

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;

namespace tolvane {

class AppSwitch;
class BusyFocusHold;

struct SettingsMenuItem {
    QVariant value;
    QString label;
    bool enabled = true;
};

// A switch row: toggle icon, title, description and a switch. Without an action the switch shows
// its value but cannot be operated. A focused switch that loses its action for a while (its value
// read again) keeps the keyboard focus on its row meanwhile and takes it back with its action:
// Qt would hand it to the next control of the window and scroll the page there.
class SettingsSwitchRow : public QWidget {
    Q_OBJECT
public:
    SettingsSwitchRow(std::function<void(bool)> onChanged, const QString& description, const QString& title,
                      bool value, QWidget* parent = nullptr);
    AppSwitch* control() const { return switch_; }
    void setValue(bool value);
    void setAction(std::function<void(bool)> onChanged);
    // A row made with a description shows this one instead.
    void setDescription(const QString& description);

private:
    AppSwitch* switch_;
    QLabel* description_ = nullptr;
    BusyFocusHold* focusHold_;
    std::function<void(bool)> onChanged_;
};

// A drop-down row: tune icon, title, description and a drop-down a third of the row wide. A choice
// is reported on the event loop's next turn, once the popup it was made in is gone from the screen.
class SettingsDropdownRow : public QWidget {
    Q_OBJECT
public:
    SettingsDropdownRow(QList<SettingsMenuItem> items, std::function<void(std::optional<QVariant>)> onChanged,
                        const QString& description, const QString& title, const QVariant& value,
                        const QString& controlKey = {}, QWidget* parent = nullptr);
    QComboBox* control() const { return combo_; }
    // Shows `value` among the items (no selection when none has it), without reporting a change.
    void setValue(const QVariant& value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAreaUnderPopup(const QRect& area);

    QComboBox* combo_;
    QWidget* box_;
    std::function<void(std::optional<QVariant>)> onChanged_;
    bool settingValue_ = false;
    // Where the popup stood when it last closed, in the window's coordinates.
    QRect popupArea_;
};

// A read-only text row: tune icon, title, description, the value (elided, at most a third of
// the row) and, when the row has a tap action, a small edit icon; a tap runs the action.
class SettingsTextRow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* editGlyphKey = "settings_text_row_edit";

    SettingsTextRow(std::function<void()> onTap, const QString& description, const QString& title,
                    const QString& value, QWidget* parent = nullptr);
    QLabel* valueLabel() const { return value_; }
    QString value() const { return fullValue_; }
    void setValue(const QString& value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void elide();

    QLabel* value_;
    QString fullValue_;
    std::function<void()> onTap_;
};

namespace SettingsSectionBuilder {

// A heading row (icon in the primary colour, bold medium title) above a card holding the rows.
QWidget* buildSection(const QList<QWidget*>& rows, const QString& glyph, const QString& title,
                      const QString& key = {});
// The same laid out in `section`, a widget of the caller's own (one that watches what its rows show).
void fillSection(QWidget* section, const QList<QWidget*>& rows, const QString& glyph, const QString& title);
SettingsSwitchRow* buildSwitchSetting(std::function<void(bool)> onChanged, const QString& description,
                                      const QString& title, bool value);
SettingsDropdownRow* buildDropdownSetting(QList<SettingsMenuItem> items,
                                          std::function<void(std::optional<QVariant>)> onChanged,
                                          const QString& description, const QString& title,
                                          const QVariant& value, const QString& controlKey = {});
SettingsTextRow* buildTextSetting(std::function<void()> onTap, const QString& description, const QString& title,
                                  const QString& value);

} // namespace SettingsSectionBuilder

} // namespace tolvane
