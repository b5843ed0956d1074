#pragma once

// The review dialog's own controls: a view mode tab (an outlined pill, filled while current) and
// a file row (tinted while selected). Both paint from the theme in force.

#include "features/chat/domain/stream_payloads.h"

#include <QAbstractButton>

namespace tolvane {

class FileReviewTab : public QAbstractButton {
    Q_OBJECT
public:
    FileReviewTab(const QString& glyph, const QString& text, const QString& key, QWidget* parent = nullptr);

    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    QString glyph_;
    bool current_ = false;
};

class FileReviewRow : public QAbstractButton {
    Q_OBJECT
public:
    FileReviewRow(const FileChangeItem& item, bool selected, QWidget* parent = nullptr);

    bool isSelectedRow() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_;
};

} // namespace tolvane
