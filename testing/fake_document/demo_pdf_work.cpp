/*
 * Encrypts, decrypts and compresses PDF files by passing them through qpdf. The three public
 * functions check their own arguments and then share rewrite, which opens the input, lets a
 * callback set up the writer or refuse the document, and writes to a hidden partial file before
 * renaming it. Exceptions from qpdf stop at rewrite and come back as a PdfOutcome with a code and
 * a reason.
 */
#include "testing/fake_document/demo_pdf_work.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>

#include <functional>
#include <mutex>
#include <optional>

namespace tolvane::test {

namespace {

namespace common = brivanta::client::common;

PdfOutcome failed(common::ErrorCode code, std::string error)
{
    return {false, code, std::move(error)};
}

QString partialPathFor(const QString& target)
{
    // "/out/report.v2.pdf" gives "/out/.report.v2.partial.pdf". Staying in the target's folder
    // keeps the final rename within one file system.
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".") + info.completeBaseName() + QStringLiteral(".partial.pdf"));
}

// Reads `input` (with `password`), lets `configure` set up the writer (or refuse the document),
// and writes the target.
PdfOutcome rewrite(const std::string& input, const std::string& output, const std::string& password,
    const std::function<std::optional<PdfOutcome>(QPDF&, QPDFWriter&)>& configure)
{
    const QString target = QString::fromStdString(output);
    // isFile is false for a folder as well, so a folder is reported as not found.
    if (!QFileInfo(QString::fromStdString(input)).isFile())
        return failed(common::ERROR_CODE_NOT_FOUND, "the input file does not exist");
    if (!QDir().mkpath(QFileInfo(target).path()))
        return failed(common::ERROR_CODE_INTERNAL_ERROR, "cannot make the output folder");
    const QString partial = partialPathFor(target);
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(input.c_str(), password.c_str());
        // The writer keeps the name it is given until it has written: the string stays for as long.
        const std::string partialName = partial.toStdString();
        QPDFWriter writer(pdf, partialName.c_str());
        // The writer creates its output file when it is constructed, so a refusal has a partial
        // file to remove although nothing was written.
        if (std::optional<PdfOutcome> refusal = configure(pdf, writer)) {
            QFile::remove(partial);
            return *refusal;
        }
        writer.write();
    } catch (const QPDFExc& failure) {
        QFile::remove(partial);
        // QPDFExc is itself a std::exception, so its handler has to come first or a wrong password
        // would be reported as an internal error.
        if (failure.getErrorCode() == qpdf_e_password)
            return failed(common::ERROR_CODE_DECRYPTION_FAILED, "the password does not open this PDF");
        return failed(common::ERROR_CODE_INVALID_FORMAT, "the input is not a PDF qpdf can read");
    } catch (const std::exception&) {
        QFile::remove(partial);
        return failed(common::ERROR_CODE_INTERNAL_ERROR, "cannot write the output");
    }
    // QFile::rename does not replace an existing file, so the old target has to go first. A target
    // that was never there makes remove return false, which is harmless.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return failed(common::ERROR_CODE_INTERNAL_ERROR, "cannot write the output");
    }
    return {true, common::ERROR_CODE_SUCCESS, {}};
}

} // namespace

PdfOutcome encryptPdf(const std::string& input, const std::string& output, const std::string& userPassword,
    const std::string& ownerPassword)
{
    if (userPassword.empty())
        return failed(common::ERROR_CODE_MISSING_FIELD, "a user password is required");
    const std::string owner = ownerPassword.empty() ? userPassword : ownerPassword;
    return rewrite(input, output, {}, [&](QPDF& pdf, QPDFWriter& writer) {
        // The input was opened with an empty password. A file that needs a user password has
        // already failed in processFile, so this catches those that open without one but are still
        // encrypted.
        if (pdf.isEncrypted())
            return std::optional(failed(common::ERROR_CODE_INVALID_REQUEST, "the input is encrypted already"));
        // The flags allow every kind of use, full printing included, and the last one encrypts the
        // metadata too.
        writer.setR6EncryptionParameters(userPassword.c_str(), owner.c_str(), true, true, true, true, true, true,
            qpdf_r3p_full, true);
        return std::optional<PdfOutcome>();
    });
}

PdfOutcome decryptPdf(const std::string& input, const std::string& output, const std::string& password)
{
    return rewrite(input, output, password, [](QPDF&, QPDFWriter& writer) {
        // The writer carries the input's encryption over by default; without this line the output
        // would still need the password.
        writer.setPreserveEncryption(false);
        return std::optional<PdfOutcome>();
    });
}

PdfOutcome compressPdf(const std::string& input, const std::string& output, int quality)
{
    if (quality < 1 || quality > 100)
        return failed(common::ERROR_CODE_INVALID_PARAMETER, "a quality of " + std::to_string(quality) + " is out of range");
    // The level is the library's own setting: set once for the process, as qpdf's command does.
    static std::once_flag levelSet;
    std::call_once(levelSet, [] { Pl_Flate::setCompressionLevel(9); });
    return rewrite(input, output, {}, [](QPDF&, QPDFWriter& writer) {
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.setCompressStreams(true);
        writer.setDecodeLevel(qpdf_dl_generalized);
        // Without this, qpdf copies streams that are already flate-compressed as they are, and the
        // level set above would not reach them.
        writer.setRecompressFlate(true);
        return std::optional<PdfOutcome>();
    });
}

} // namespace tolvane::test
