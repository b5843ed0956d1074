#pragma once

// The rows of the chat settings dialog: a slider with its value, a number drop-down beside (or,
// under 600 wide, under) its texts, and a switch with a subtitle. Each calls back on user edits only.

#include "features/chat_settings/choice_options.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;

namespace tolvane {

struct SliderRowSpec {
    QString label;
    QString description;
    double value = 0;
    double maximum = 1;
    int divisions = 20;
    QString key;
};

// A value outside the slider's range stays as given (and printed) until the user moves it.
class SliderSettingRow : public QWidget {
    Q_OBJECT
public:
    SliderSettingRow(const SliderRowSpec& spec, std::function<void(double)> onChange, QWidget* parent = nullptr);
    QSlider* slider() const { return slider_; }
    QString valueText() const;

private:
    QSlider* slider_;
    QLabel* value_;
    double step_;
};

class ChoiceSettingRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompactWidth = 600;

    ChoiceSettingRow(const QString& label, const QString& description, const QList<ChoiceOption>& options,
        std::int64_t current, std::function<void(std::int64_t)> onChange, const QString& key = {},
        QWidget* parent = nullptr);
    QComboBox* box() const { return box_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* layout_;
    QComboBox* box_;
};

class SwitchSettingRow : public QWidget {
    Q_OBJECT
public:
    SwitchSettingRow(const QString& title, const QString& subtitle, bool on, std::function<void(bool)> onToggle,
        const QString& key = {}, QWidget* parent = nullptr);
    QCheckBox* toggle() const { return toggle_; }

private:
    QCheckBox* toggle_;
};

} // namespace tolvane
