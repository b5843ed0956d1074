#pragma once

// The choice of an output format: a label over one chip per format. A chip is selected when its
// entry equals the selected format exactly; a tap reports the entry as listed. Used by every
// convert page (images, documents, audio, video).
//
//   auto* selector = new FormatSelector("目标格式", {"MP3", "WAV"}, "MP3", [](const QString& f) { ... });

#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace tolvane {

// One format chip: the format upper-cased, filled in the accent colour when selected.
class FormatChip : public QPushButton {
    Q_OBJECT
public:
    FormatChip(const QString& format, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    QString format() const { return format_; }
    bool isSelected() const { return isChecked(); }

private:
    QString format_;
};

class FormatSelector : public QWidget {
    Q_OBJECT
public:
    FormatSelector(const QString& label, QStringList formats, const QString& selectedFormat,
                   std::function<void(const QString&)> onFormatSelected, QWidget* parent = nullptr);

    void setSelectedFormat(const QString& format);
    QList<FormatChip*> chips() const { return chips_; }

private:
    QList<FormatChip*> chips_;
};

}  // namespace tolvane
