#pragma once

#include <QQmlNetworkAccessManagerFactory>

// The network access of a runner's movies: local addresses (file:, qrc:, data:) load as usual
// (the confinement decides what may be read), every other address fails at once as an unknown
// protocol. A movie has no business on the network, and the runner may open no socket anyway;
// refusing here spares Qt's network stack from waiting on what the confinement refuses.
class NoNetworkFactory final : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;
};
