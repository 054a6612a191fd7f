/*
 * Forwards each framework member to the host through the session's call function and turns the
 * reply back into the member's own types. Where a member has more than one result, the reply is a
 * list read by position, such as a button's two pictures or a message box's choice and answer
 * text. A host refusal arrives as an exception from the call and passes on to the game, except in
 * the two skin members, which swallow it. Resizing and loading a picture file are done here
 * without asking the host.
 */
#include "gamerunner/proxy_framework.h"

#include "app/paths.h"
#include "hosting/framework.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/controls/zor_button.h"
#include "skin/dpi.h"
#include "skin/picture.h"

#include <QPainter>
#include <QWidget>

ProxyFramework::ProxyFramework(HostCall call, const ScreenInfo& screen, QObject* parent)
    : QObject(parent), m_call(std::move(call)), m_screen(screen)
{
    setObjectName(QStringLiteral("Framework"));
}

void ProxyFramework::SkinButton(ZorButton* button, const QString& name)
{
    if (!button)
        return;
    try {
        // The host gets the skin name and the button's current width; the first item of the reply
        // is the up picture and the second the down picture.
        const QVariantList pictures =
            m_call(QStringLiteral("SkinButton"), {name, button->width()}).toList();
        const QImage up = pictures.value(0).value<QImage>();
        const QImage down = pictures.value(1).value<QImage>();
        // A missing item or a null picture leaves the button's current picture in place.
        if (!up.isNull())
            button->setUpPicture(up);
        if (!down.isNull())
            button->setDownPicture(down);
    } catch (const std::exception&) {
        // Never fails: a picture that does not come is skipped.
    }
}

void ProxyFramework::SkinPicbox(cTransPictureBox* picture, const QString& name)
{
    if (!picture)
        return;
    try {
        // The same rule as SkinButton: a refusal or a null image leaves the box as it was.
        const QImage image = m_call(QStringLiteral("SkinPicbox"), {name}).value<QImage>();
        if (!image.isNull())
            picture->setPicture(image);
    } catch (const std::exception&) {
    }
}

int ProxyFramework::MsgBox(const QString& message, int options, QWidget*, QString& answer,
                           int fontSize, const QString& disallowed, const QString& bigMessage)
{
    // The answer text goes to the host as the box's starting value and comes back as the second
    // item, replacing answer; the first item is the box's result, 0 when the reply has none.
    const QVariantList result = m_call(QStringLiteral("MsgBox"),
                                       {message, options, answer, fontSize, disallowed, bigMessage})
                                    .toList();
    answer = result.value(1).toString();
    return result.value(0).toInt();
}

void ProxyFramework::ShowError(const QString& message, const QString& errDesc, QWidget*)
{
    m_call(QStringLiteral("ShowError"), {message, errDesc});
}

QVariant ProxyFramework::Message(const QString& cmd, const QVariant& info1, const QVariant& info2)
{
    if (cmd == QLatin1String("resize")) {
        // Handled locally with the session's screen info; the host is not asked, and the result is
        // an empty value.
        ResizeGameControls(info1, m_screen);
        return {};
    }
    return m_call(QStringLiteral("Message"), {cmd, info1, info2});
}

QString ProxyFramework::PlayerGameInfo(int level)
{
    return m_call(QStringLiteral("PlayerGameInfo"), {level}).toString();
}

void ProxyFramework::SetPlayerGameInfo(int level, const QString& value)
{
    m_call(QStringLiteral("SetPlayerGameInfo"), {level, value});
}

void ProxyFramework::DrawBackground(QPainter& painter, bool showArea)
{
    // The host returns one whole picture, drawn at the painter's origin.
    painter.drawImage(0, 0, m_call(QStringLiteral("DrawBackground"), {showArea}).value<QImage>());
}

QImage ProxyFramework::GetPicture(const QString& picName)
{
    return m_call(QStringLiteral("GetPicture"), {picName}).value<QImage>();
}

QString ProxyFramework::Lang()
{
    return m_call(QStringLiteral("Lang"), {}).toString();
}

QString ProxyFramework::GetString(int index)
{
    return m_call(QStringLiteral("GetString"), {index}).toString();
}

QString ProxyFramework::GetSetting(const QString& section, const QString& name)
{
    return m_call(QStringLiteral("GetSetting"), {section, name}).toString();
}

void ProxyFramework::SaveSetting(const QString& section, const QString& name, const QString& value)
{
    m_call(QStringLiteral("SaveSetting"), {section, name, value});
}

QString ProxyFramework::LangString(const QString& name)
{
    return m_call(QStringLiteral("LangString"), {name}).toString();
}

bool ProxyFramework::OnlineFlag()
{
    return m_call(QStringLiteral("OnlineFlag"), {}).toBool();
}

void ProxyFramework::LoadPicBox(cTransPictureBox* picture, const QString& fileName, int fileType)
{
    // Decoded here: the runner reads the game's own files itself.
    Q_UNUSED(fileType);
    // The file is read with the runner's own file access; fileType plays no part, and the box is
    // set even when the file does not read and the image is null.
    const QImage image = LoadPictureFile(ResolvePath(fileName));
    if (picture)
        picture->setPicture(image);
}

QList<QImage> ProxyFramework::LoadImageList(const QString& id)
{
    QList<QImage> frames;
    // Each item of the host's list becomes one frame in the same order; an item that is not an
    // image becomes a null image.
    for (const QVariant& frame : m_call(QStringLiteral("LoadImageList"), {id}).toList())
        frames.append(frame.value<QImage>());
    return frames;
}
