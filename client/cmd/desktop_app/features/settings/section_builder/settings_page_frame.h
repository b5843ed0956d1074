#pragma once

// The frame of a page pushed from the settings hub: a bar with the back button and the title over
// the page's content. The back button emits backRequested; whoever pushed the page pops it.
//
//   auto* frame = new SettingsPageFrame(tr("settings.developer.title"));
//   frame->setContent(list);
//   connect(frame, &SettingsPageFrame::backRequested, ...);

#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace tolvane {

class SettingsPageFrame : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPageFrame(const QString& title, QWidget* parent = nullptr);

    // Takes the widget; it fills the rest of the frame.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    QToolButton* backButton() const { return back_; }

signals:
    void backRequested();

private:
    QVBoxLayout* column_;
    QToolButton* back_;
    QWidget* content_ = nullptr;
};

// A scrolling column with the settings pages' margins and spacing; `column` receives the rows.
QWidget* settingsScrollList(QVBoxLayout** column, const QString& key = {});

} // namespace tolvane
