#pragma once

// A shipped node-agent file set in a temp folder: the three libraries, the licence files and a
// main executable that prints its version.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "../qstring_printer.h"

#include <sys/stat.h>

namespace tolvane::testing {

inline void writeFile(const QString& path, const QByteArray& content, mode_t mode = 0644)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
    file.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray versionScript(const QString& banner)
{
    return "#!/bin/sh\necho '" + banner.toUtf8() + "'\n";
}

inline const QStringList& shippedLicences()
{
    static const QStringList licences{
        "licenses/pdfium/LICENSE",
        "licenses/speech/ONNX-LICENSE",
        "licenses/speech/ONNX-SOURCE-INFORMATION.txt",
        "licenses/speech/ONNX-ThirdPartyNotices.txt",
        "licenses/speech/SHERPA-LICENSE",
        "licenses/speech/provenance.json",
    };
    return licences;
}

inline QStringList expectedNodeFiles()
{
    return QStringList{"libpdfium.dylib", "libsherpa-onnx-c-api.dylib", "libonnxruntime.1.17.1.dylib"} +
           shippedLicences() + QStringList{"node_agent"};
}

// Writes the whole set under `directory`; `tag` goes into every file so two sets differ.
inline void writeShippedSet(const QString& directory, const QString& version, const QByteArray& tag = "a")
{
    for (const QString& relative : expectedNodeFiles()) {
        if (relative == QLatin1String("node_agent")) {
            writeFile(directory + "/node_agent", versionScript("Node Agent v" + version) + "# " + tag + "\n", 0755);
        } else {
            writeFile(directory + '/' + relative, relative.toUtf8() + ' ' + tag, relative.endsWith(".dylib") ? 0755 : 0644);
        }
    }
}

}  // namespace tolvane::testing
