#pragma once

// The "输出预览" card of a convert settings panel: label-and-value rows, the label at the left and
// the value at the right. The page hands in new rows whenever a setting moves; they are set on the
// lines in place.

#include "features/convert/presentation/components/convert_card_frame.h"

#include "core/i18n/tr_literal.h"

#include <QList>
#include <QPair>
#include <QString>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;

using PreviewRows = QList<QPair<QString, QString>>;

class OutputPreviewBox : public ConvertCardFrame {
    Q_OBJECT
public:
    explicit OutputPreviewBox(const PreviewRows& rows, const QString& heading = t("output_preview", "输出预览"),
                              QWidget* parent = nullptr);

    void setRows(const PreviewRows& rows);
    const PreviewRows& rows() const { return rows_; }

private:
    struct Line {
        QWidget* line;
        ElidedLabel* label;
        QLabel* value;
    };

    QVBoxLayout* rowsLayout_;
    PreviewRows rows_;
    QList<Line> lines_;
};

}  // namespace tolvane
