#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace quorvel {

/// A failure with a text that can be shown to the user. Everything Quorvel throws derives from it.
class Error : public std::exception {
public:
    explicit Error(const QString& description);

    QString description() const { return QString::fromUtf8(m_description); }
    const char* what() const noexcept override { return m_description.constData(); }

private:
    QByteArray m_description;
};

} // namespace quorvel
