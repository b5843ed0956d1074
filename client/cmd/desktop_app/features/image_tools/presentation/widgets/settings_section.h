#pragma once

// A group of setting rows under a heading with an icon; the collapsible form folds its rows
// under the heading.

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace tolvane {

class SettingsSection : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        QString subtitle;
        QString glyph;
        QList<QWidget*> children;
        bool collapsible = false;
        bool initiallyExpanded = true;
        QString key;
    };

    explicit SettingsSection(Params params, QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    QWidget* body() const { return body_; }

private:
    QWidget* body_;
    QLabel* chevron_ = nullptr;
    QWidget* toggle_ = nullptr;  // the collapsible header, read as open or closed
};

}  // namespace tolvane
