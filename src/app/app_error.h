#pragma once

#include <QString>
#include <exception>

// An error raised to the caller: a number, the place it came from and a description for the
// user. The handlers that report errors catch it and show its description in a message box.
class AppError : public std::exception {
public:
    AppError(int number, QString source, QString description)
        : m_number(number), m_source(std::move(source)), m_description(std::move(description)),
          m_what(m_description.toUtf8())
    {}

    int number() const noexcept { return m_number; }
    const QString& source() const noexcept { return m_source; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_source;
    QString m_description;
    QByteArray m_what;
};

// The text a report shows for any error: an AppError's description, else what() as local text.
inline QString ErrorDescription(const std::exception& error)
{
    if (const auto* appError = dynamic_cast<const AppError*>(&error))
        return appError->description();
    return QString::fromLocal8Bit(error.what());
}

// Error numbers shared across subsystems.
namespace ErrorNumber {
inline constexpr int Overflow = 6;
inline constexpr int InvalidPicture = 481;
} // namespace ErrorNumber
