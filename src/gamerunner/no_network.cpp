#include "gamerunner/no_network.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {

class LocalOnlyAccessManager final : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override
    {
        const QString scheme = request.url().scheme();
        if (scheme == QLatin1String("file") || scheme == QLatin1String("qrc") ||
            scheme == QLatin1String("data"))
            return QNetworkAccessManager::createRequest(op, request, outgoingData);
        // An address of no known protocol: Qt answers it with an error reply, from the event
        // loop, without touching the network.
        QNetworkRequest refused(request);
        refused.setUrl(QUrl(QStringLiteral("refused:")));
        return QNetworkAccessManager::createRequest(op, refused, outgoingData);
    }
};

} // namespace

QNetworkAccessManager* NoNetworkFactory::create(QObject* parent)
{
    return new LocalOnlyAccessManager(parent);
}
