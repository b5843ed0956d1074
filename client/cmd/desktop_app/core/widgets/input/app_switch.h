#pragma once

// The design system's on/off switch: a 44×24 track in the theme's primary colour when on, outlined
// when off. It shows no text of its own, so a switch that stands beside its title is given that
// title as its spoken name (`AppSwitch(title)`), or laid out by `labelledSwitch`.

#include <QAbstractButton>

class QLabel;

namespace tolvane {

class AppSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppSwitch(QWidget* parent = nullptr);
    // Named for a screen reader by the title shown beside it.
    explicit AppSwitch(const QString& spokenName, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {44, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The switch with its name on screen before it, as a row to lay out where a checkbox with a text
// would stand; the name is also what a screen reader says for the switch. The label is keyed
// `labelKey` for tests and automation.
//
//   auto* sync = new AppSwitch;
//   layout->addWidget(labelledSwitch(sync, t("document_tools.sync_scroll"), "text_diff_sync_scroll_label"));
QWidget* labelledSwitch(AppSwitch* toggle, const QString& name, const QString& labelKey);

} // namespace tolvane
