#pragma once

// The files and folders every question of a tool page is answered with in the walks: one small
// file of each kind the tools take, written as that kind (a picture, a PDF, a text), and a folder
// of them where outputs go too.

#include "features/document_tools/text/pages/common/text_tool_io.h"
#include "core/platform/file_picker/file_picker.h"

#include "testing/fake_document/sample_pdfs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>

namespace tolvane::test {

// The kinds of file the sample folder holds, one of each: what the tools take between them.
inline const char* const kSampleKinds[] = {"png", "jpg", "bmp", "webp", "gif", "pdf", "docx", "txt", "md", "srt", "csv",
                                    "mp4", "mov", "mkv", "mp3", "wav", "flac", "svg", "heic", "ico"};

// Answers every file question with a small file of the first type asked for (two when several
// may be chosen, since some tools need two), every folder question with a folder holding one
// sample of each kind (and a folder of more below it), which is where outputs go too.
class SampleInputs final : public FilePicker, public TextToolIo {
public:
    SampleInputs()
    {
        QDir(folder.path()).mkpath(QStringLiteral("out/more"));
        for (const char* kind : kSampleKinds) {
            write(QDir(output()).filePath(QStringLiteral("sample.") + QLatin1String(kind)), QLatin1String(kind));
            samples.append(QDir(output()).filePath(QStringLiteral("sample.") + QLatin1String(kind)));
        }
        write(QDir(output()).filePath(QStringLiteral("more/below.png")), QStringLiteral("png"));
    }

    // The folder of samples, and the samples in it, as a drop brings them.
    QString sampleFolder() const { return output(); }
    QStringList samples;

    QCoro::Task<QStringList> pickFiles(QStringList extensions, bool multiple, QWidget*) override
    {
        const QString extension = extensions.isEmpty() ? QStringLiteral("png") : extensions.first();
        QStringList files{sample(QStringLiteral("first"), extension)};
        if (multiple) {
            files.append(sample(QStringLiteral("second"), extension));
        }
        co_return files;
    }
    QCoro::Task<std::optional<QString>> pickFolder(QWidget*) override
    {
        co_return output();
    }
    QCoro::Task<std::optional<QString>> pickSavePath(QString, QString suggestedName, QStringList extensions,
                                                     std::optional<QString>, QWidget*) override
    {
        co_return savePath(suggestedName, extensions);
    }
    QCoro::Task<std::optional<QString>> pickOpenFile(QString, QStringList extensions, QPointer<QWidget>) override
    {
        co_return sample(QStringLiteral("first"), extensions.isEmpty() ? QStringLiteral("txt") : extensions.first());
    }
    QCoro::Task<std::optional<QString>> pickSavePath(QString, QString suggestedName, QStringList extensions,
                                                     QPointer<QWidget>) override
    {
        co_return savePath(suggestedName, extensions);
    }
    void writeClipboard(const QString&) override {}
    // Deletes the files the questions were answered with, as a user who removes a chosen file
    // from the disk before starting; the samples a drop brings stay, and a later question is
    // answered with a file written again.
    void removeAnswered() const
    {
        for (const QFileInfo& answered : QDir(folder.path()).entryInfoList(QDir::Files)) {
            QFile::remove(answered.filePath());
        }
    }
    std::optional<QString> readClipboard() override { return QStringLiteral("剪贴板里的一行字"); }

private:
    QString output() const { return QDir(folder.path()).filePath(QStringLiteral("out")); }
    QString savePath(QString name, const QStringList& extensions) const
    {
        if (name.isEmpty()) {
            name = QStringLiteral("saved.") + (extensions.isEmpty() ? QStringLiteral("txt") : extensions.first());
        }
        return QDir(output()).filePath(QFileInfo(name).fileName());
    }
    QString sample(const QString& stem, QString extension) const
    {
        extension = extension.toLower().remove(QLatin1Char('.')).remove(QLatin1Char('*'));
        const QString path = QDir(folder.path()).filePath(stem + QLatin1Char('.') + extension);
        if (!QFile::exists(path)) {
            write(path, extension);
        }
        return path;
    }
    static void write(const QString& path, const QString& extension)
    {
        static const QSet<QString> images{"png", "jpg", "jpeg", "bmp", "webp", "tif", "tiff", "ico", "ppm"};
        static const QSet<QString> texts{"txt", "md", "markdown", "csv", "json", "xml", "html", "htm", "log",
                                         "srt", "vtt", "ass", "yaml", "yml", "ini", "tsv"};
        if (images.contains(extension)) {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(QColor(0x30, 0x90, 0xd0));
            picture.save(path);
        } else if (extension == QLatin1String("pdf")) {
            writeSamplePdf(path, 3);
        } else {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                if (extension == QLatin1String("srt")) {
                    file.write("1\n00:00:01,000 --> 00:00:02,000\n你好\n\n");
                } else if (texts.contains(extension)) {
                    file.write("第一行\nsecond line\n第三行\n");
                } else {
                    file.write(QByteArray(4096, '\x5a'));
                }
            }
        }
    }

    QTemporaryDir folder;
};

}  // namespace tolvane::test
