#pragma once

#include <QObject>
#include <functional>
#include <trellis/framework.h>

class ScreenInfo;

// The framework object a plugin game gets inside the game runner. Every member is a call to
// the host (a GameCall named after the member) answered before it returns; a member the host
// refuses throws std::runtime_error with the host's reason, as the host's own object would.
// "resize" scales the game's own widgets here, where they live.
class ProxyFramework final : public QObject, public CogwellFramework {
    Q_OBJECT
    Q_INTERFACES(CogwellFramework)
public:
    // call(member, args) asks the host; it returns the value or throws.
    using HostCall = std::function<QVariant(const QString& member, const QVariantList& args)>;
    ProxyFramework(HostCall call, const ScreenInfo& screen, QObject* parent = nullptr);

    void SkinButton(ZorButton* button, const QString& name) override;
    void SkinPicbox(cTransPictureBox* picture, const QString& name) override;
    int MsgBox(const QString& message, int options, QWidget* parent, QString& answer, int fontSize,
               const QString& disallowed, const QString& bigMessage) override;
    void ShowError(const QString& message, const QString& errDesc, QWidget* parent) override;
    QVariant Message(const QString& cmd, const QVariant& info1, const QVariant& info2) override;
    QString PlayerGameInfo(int level) override;
    void SetPlayerGameInfo(int level, const QString& value) override;
    void DrawBackground(QPainter& painter, bool showArea) override;
    QImage GetPicture(const QString& picName) override;
    QString Lang() override;
    QString GetString(int index) override;
    QString GetSetting(const QString& section, const QString& name) override;
    void SaveSetting(const QString& section, const QString& name, const QString& value) override;
    QString LangString(const QString& name) override;
    bool OnlineFlag() override;
    void LoadPicBox(cTransPictureBox* picture, const QString& fileName, int fileType) override;
    QList<QImage> LoadImageList(const QString& id) override;

private:
    HostCall m_call;
    const ScreenInfo& m_screen;
};
