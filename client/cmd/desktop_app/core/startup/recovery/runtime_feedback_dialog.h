#pragma once

// The body and actions of the problem-report dialog: a notice, the collected diagnostic text
// (selectable) once it is there, and the copy and mail actions. Closing discards the text.
//
//   ResponsiveDialog* dialog = RuntimeFeedbackDialog::open(parent, container, reader(attempts));

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tolvane {

class ProviderContainer;
class ResponsiveDialog;

class RuntimeFeedbackDialog : public QWidget {
    Q_OBJECT
public:
    RuntimeFeedbackDialog(ProviderContainer& container, QCoro::Task<QString> pending,
                          QWidget* parent = nullptr);

    // Builds the dialog around a new body and shows it.
    static ResponsiveDialog* open(QWidget* parent, ProviderContainer& container,
                                  QCoro::Task<QString> pending);

    QList<QWidget*> actions() const;
    bool isBusy() const { return busy_; }
    const std::optional<QString>& text() const { return text_; }

    // Copies the text; the outcome goes to the feedback service.
    void copy();
    // Opens the prepared mail through the mail launcher.
    QCoro::Task<void> openMail();

signals:
    void closeRequested();

private:
    QCoro::Task<void> collect(QCoro::Task<QString> pending);
    void notify(const QString& key, bool warning);
    void refresh();

    ProviderContainer& container_;
    std::optional<QString> text_;
    bool failed_ = false;
    bool busy_ = false;
    QProgressBar* progress_;
    QLabel* failedNote_;
    QPlainTextEdit* preview_;
    QPushButton* close_;
    QPushButton* copy_;
    QPushButton* email_;
};

}  // namespace tolvane
