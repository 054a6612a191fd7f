#pragma once

#include <QObject>
#include <functional>
#include <trellis/framework.h>

// The framework object as a plugin game under check receives it: every member goes to the
// program's own framework, and every Message call is shown to the observer with its reply or
// the error it raised (which is then raised to the game, as the program does).
class RecordingFramework final : public QObject, public CogwellFramework {
    Q_OBJECT
    Q_INTERFACES(CogwellFramework)
public:
    // reply is the framework's answer; error is empty unless the call raised one.
    using Observer =
        std::function<void(const QString& cmd, const QVariant& info1, const QVariant& info2,
                           const QVariant& reply, const QString& error)>;

    RecordingFramework(CogwellFramework& framework, Observer observer)
        : m_framework(framework), m_observer(std::move(observer))
    {}

    QVariant Message(const QString& cmd, const QVariant& info1, const QVariant& info2) override;

    void SkinButton(ZorButton* button, const QString& name) override
    {
        m_framework.SkinButton(button, name);
    }
    void SkinPicbox(cTransPictureBox* picture, const QString& name) override
    {
        m_framework.SkinPicbox(picture, name);
    }
    int MsgBox(const QString& message, int options, QWidget* parent, QString& answer, int fontSize,
               const QString& disallowed, const QString& bigMessage) override
    {
        return m_framework.MsgBox(message, options, parent, answer, fontSize, disallowed,
                                  bigMessage);
    }
    void ShowError(const QString& message, const QString& errDesc, QWidget* parent) override
    {
        m_framework.ShowError(message, errDesc, parent);
    }
    QString PlayerGameInfo(int level) override { return m_framework.PlayerGameInfo(level); }
    void SetPlayerGameInfo(int level, const QString& value) override
    {
        m_framework.SetPlayerGameInfo(level, value);
    }
    void DrawBackground(QPainter& painter, bool showArea) override
    {
        m_framework.DrawBackground(painter, showArea);
    }
    QImage GetPicture(const QString& picName) override { return m_framework.GetPicture(picName); }
    QString Lang() override { return m_framework.Lang(); }
    QString GetString(int index) override { return m_framework.GetString(index); }
    QString GetSetting(const QString& section, const QString& name) override
    {
        return m_framework.GetSetting(section, name);
    }
    void SaveSetting(const QString& section, const QString& name, const QString& value) override
    {
        m_framework.SaveSetting(section, name, value);
    }
    QString LangString(const QString& name) override { return m_framework.LangString(name); }
    bool OnlineFlag() override { return m_framework.OnlineFlag(); }
    void LoadPicBox(cTransPictureBox* picture, const QString& fileName, int fileType) override
    {
        m_framework.LoadPicBox(picture, fileName, fileType);
    }
    QList<QImage> LoadImageList(const QString& id) override
    {
        return m_framework.LoadImageList(id);
    }

private:
    CogwellFramework& m_framework;
    Observer m_observer;
};
