#pragma once

// One statement of a declaration dialog: a checkbox at the leading edge and the statement as a
// wrapping title beside it. A tap on the box or anywhere on the row toggles the box and reports
// the new state. The automation key names the box, which keeps the state the dialog reads.
//
//   auto* row = new DeclarationCheck(false, statement, [this](bool) { refresh(); },
//       QStringLiteral("knowledge-sharing-rights-confirmation"));

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace tolvane {

class DeclarationCheck : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinHeight = 40;

    DeclarationCheck(bool ticked, const QString& text, std::function<void(bool)> onChanged, const QString& key,
        QWidget* parent = nullptr);

    bool isTicked() const;
    QCheckBox* box() const { return box_; }
    QLabel* title() const { return title_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCheckBox* box_;
    QLabel* title_;
};

} // namespace tolvane
