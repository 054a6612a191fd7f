/*
 * Maps a plugin game's call, given as a member name and an argument list, onto the host's
 * CCogwellFramework and packs the result or the failure into a GameCallAnswer. Member names must
 * match exactly. Because args.value gives an invalid QVariant past the end of the list, missing
 * arguments read as empty text, zero or false. Any exception thrown while answering, including one
 * for an unknown member, becomes the answer's error text.
 */
#include "hosting/framework_calls.h"

#include "app/app_error.h"
#include "hosting/framework.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/controls/zor_button.h"

#include <QPainter>

namespace {

QVariant Answer(CCogwellFramework& framework, const QString& member, const QVariantList& args)
{
    const auto arg = [&args](int i) { return args.value(i); };
    if (member == QLatin1String("Message"))
        return framework.Message(arg(0).toString(), arg(1), arg(2));
    if (member == QLatin1String("GetSetting"))
        return framework.GetSetting(arg(0).toString(), arg(1).toString());
    if (member == QLatin1String("SaveSetting")) {
        framework.SaveSetting(arg(0).toString(), arg(1).toString(), arg(2).toString());
        return {};
    }
    if (member == QLatin1String("LangString"))
        return framework.LangString(arg(0).toString());
    if (member == QLatin1String("Lang"))
        return framework.Lang();
    if (member == QLatin1String("GetString"))
        return framework.GetString(arg(0).toInt());
    if (member == QLatin1String("OnlineFlag"))
        return framework.OnlineFlag();
    if (member == QLatin1String("PlayerGameInfo"))
        return framework.PlayerGameInfo(arg(0).toInt());
    if (member == QLatin1String("SetPlayerGameInfo")) {
        framework.SetPlayerGameInfo(arg(0).toInt(), arg(1).toString());
        return {};
    }
    if (member == QLatin1String("MsgBox")) {
        // The answer text is in and out: argument 2 seeds it, and the list [result, answer]
        // carries back the text after the dialog.
        QString answer = arg(2).toString();
        // A null parent lets dialogParent choose the main window.
        const int result = framework.MsgBox(arg(0).toString(), arg(1).toInt(), nullptr, answer,
                                            arg(3).toInt(), arg(4).toString(), arg(5).toString());
        return QVariantList{result, answer};
    }
    if (member == QLatin1String("ShowError")) {
        framework.ShowError(arg(0).toString(), arg(1).toString(), nullptr);
        return {};
    }
    if (member == QLatin1String("GetPicture"))
        return framework.GetPicture(arg(0).toString());
    if (member == QLatin1String("LoadImageList")) {
        // Each frame is wrapped as a QVariant holding a QImage.
        QVariantList frames;
        for (const QImage& frame : framework.LoadImageList(arg(0).toString()))
            frames.append(frame);
        return frames;
    }
    if (member == QLatin1String("SkinButton")) {
        // The framework skins a stand-in of the game's button; its pictures travel back.
        ZorButton button;
        // The width is clamped to 0 through 4096 and the height is fixed at 20; width matters only
        // when the name is empty, where, for example, 100 picks the very wide pictures.
        button.resize(qBound(0, arg(1).toInt(), 4096), 20);
        framework.SkinButton(&button, arg(0).toString());
        return QVariantList{button.upPicture(), button.downPicture()};
    }
    if (member == QLatin1String("SkinPicbox")) {
        cTransPictureBox picture;
        framework.SkinPicbox(&picture, arg(0).toString());
        return picture.picture();
    }
    if (member == QLatin1String("DrawBackground")) {
        // With no window the size is empty and the image null, so a null image is answered before
        // any painting.
        QImage behind(framework.gameAreaSize(), QImage::Format_ARGB32_Premultiplied);
        if (behind.isNull())
            return QImage();
        // Starting transparent keeps any part the background does not cover transparent.
        behind.fill(Qt::transparent);
        QPainter painter(&behind);
        framework.DrawBackground(painter, arg(0).toBool());
        // The painter is ended before the image is returned, so all drawing has reached it.
        painter.end();
        return behind;
    }
    // AnswerFrameworkCall catches this and turns it into the answer's error text.
    throw AppError(438, QStringLiteral("CCogwellFramework"),
                   QStringLiteral("The framework has no member %1.").arg(member));
}

} // namespace

GameCallAnswer AnswerFrameworkCall(CCogwellFramework& framework, const QString& member,
                                   const QVariantList& args)
{
    GameCallAnswer answer;
    try {
        answer.value = Answer(framework, member, args);
    } catch (const std::exception& error) {
        answer.error = ErrorDescription(error);
        // An exception with no description, and any exception not derived from std::exception,
        // still yields a non-empty error text.
        if (answer.error.isEmpty())
            answer.error = QStringLiteral("The host failed.");
    } catch (...) {
        answer.error = QStringLiteral("The host failed.");
    }
    return answer;
}
