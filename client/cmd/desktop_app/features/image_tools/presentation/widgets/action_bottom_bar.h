#pragma once

// The bar at the bottom of a tool page: an optional status view, then an optional secondary
// (outlined) button, the primary (filled) button and an optional extra view. While processing the
// primary button shows a spinner and is disabled; it is disabled too without an action. At 900
// wide or more status and buttons share one row, narrower the status stands above the buttons.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace tolvane {

class ActionBottomBar : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        QString glyph;
        std::function<void()> onPressed;
        bool isProcessing = false;
        std::optional<QString> secondaryLabel;
        std::function<void()> onSecondaryPressed;
        QWidget* status = nullptr;
        QWidget* trailing = nullptr;
        QString key = QStringLiteral("image_tools_primary_action");
    };

    // The bar of a page's run: the button reads `label`, or "处理中..." over the spinner while
    // `processing`; it starts `onRun` unless processing or `canRun` is false.
    static Params forRun(const QString& label, const QString& glyph, const QString& key, bool processing,
                         std::function<void()> onRun, bool canRun = true);

    explicit ActionBottomBar(Params params, QWidget* parent = nullptr);

    QPushButton* primaryButton() const { return primary_; }
    QPushButton* secondaryButton() const { return secondary_; }
    bool isStacked() const { return stacked_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool stacked);

    Params params_;
    QWidget* buttons_;
    QPushButton* primary_;
    QPushButton* secondary_ = nullptr;
    bool stacked_ = false;
    bool arranged_ = false;
};

}  // namespace tolvane
