#pragma once

// The details of one file on the format detection page, in a scroll area: its name, size and
// path, what detection found (format, MIME type, suggested extension, category, confidence, the
// header bytes, the formats it converts to) and the buttons that open it or its folder. Made once,
// it is set to the chosen file, or to that file's new result, in place.
//
//   auto* details = new DetectionDetailPanel([this] { closeDetails(); });
//   details->setFile(files_[index]);

#include "features/convert/domain/format_detection/detection_records.h"

#include <QList>
#include <QScrollArea>

#include <functional>

class QLabel;

namespace tolvane {

class DetectionDetailPanel : public QScrollArea {
    Q_OBJECT
public:
    explicit DetectionDetailPanel(std::function<void()> onClose, QWidget* parent = nullptr);

    // A file other than the one shown starts at the top.
    void setFile(const DetectionFile& file);

private:
    // A framed section of labelled values; the values are set in place.
    struct Section {
        QWidget* box = nullptr;
        QLabel* glyph = nullptr;
        QList<QLabel*> values;
    };
    static Section section(const QString& glyph, const QString& title, const QStringList& labels);

    QString path_;
    Section basics_;
    Section result_;
    QLabel* unknown_ = nullptr;
    QLabel* mismatch_ = nullptr;
    Section header_;
    Section convertible_;
    QLabel* pending_ = nullptr;
};

}  // namespace tolvane
