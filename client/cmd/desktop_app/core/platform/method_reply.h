#pragma once

#include <QString>
#include <QVariant>

namespace tolvane {

// The answer to one method call, as the standard method codec carries it back: a value, an error
// with code, message and details, or "not implemented" (also what a call to a channel without a
// handler gets, so callers treat both as the missing-plug-in failure).
class MethodReply {
public:
    enum class Kind { Success, Error, NotImplemented };

    static MethodReply success(QVariant value = {});
    static MethodReply error(QString code, QString message = {}, QVariant details = {});
    static MethodReply notImplemented();

    Kind kind() const { return m_kind; }
    bool isSuccess() const { return m_kind == Kind::Success; }
    bool isError() const { return m_kind == Kind::Error; }
    bool isNotImplemented() const { return m_kind == Kind::NotImplemented; }

    // The success value; null for the other kinds.
    const QVariant& value() const { return m_value; }
    const QString& errorCode() const { return m_code; }
    const QString& errorMessage() const { return m_message; }
    const QVariant& errorDetails() const { return m_details; }

private:
    Kind m_kind = Kind::NotImplemented;
    QVariant m_value;
    QString m_code;
    QString m_message;
    QVariant m_details;
};

}  // namespace tolvane
