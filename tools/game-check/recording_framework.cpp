/*
 * Passes each Message call to the wrapped framework and shows the observer the command, both
 * arguments and the reply, or the error description before rethrowing.
 */
#include "recording_framework.h"

#include "app/app_error.h"

QVariant RecordingFramework::Message(const QString& cmd, const QVariant& info1,
                                     const QVariant& info2)
{
    try {
        const QVariant reply = m_framework.Message(cmd, info1, info2);
        m_observer(cmd, info1, info2, reply, QString());
        return reply;
    } catch (const std::exception& error) {
        m_observer(cmd, info1, info2, QVariant(), ErrorDescription(error));
        throw;
    }
}
