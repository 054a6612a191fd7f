/*
 * Implements the host's framework object that games call into: each member reads the program's
 * settings, strings, sounds, skin and current selection from the context at the moment of the
 * call, then either answers or raises AppError under kSource. Message turns a text command into a
 * call on the running game, the selection, the sounds or the window. The anonymous-namespace
 * helpers turn a missing game, a missing player or a non-numeric argument into such errors.
 * SkinButton and SkinPicbox log and swallow skin failures, and the player-info members show an
 * error dialog instead of throwing. Program sounds a game starts are remembered so that
 * StopGameSounds can halt them.
 */
#include "hosting/framework.h"

#include "app/app_error.h"
#include "app/message_presenter.h"
#include "app/paths.h"
#include "app/program_texts.h"
#include "app/resources.h"
#include "app/rounding.h"
#include "app/settings.h"
#include "data/game.h"
#include "data/selection.h"
#include "hosting/game_window.h"
#include "hosting/logging.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/controls/zor_button.h"
#include "skin/cskin.h"
#include "skin/dpi.h"
#include "skin/frame_set.h"
#include "skin/picture.h"
#include "sound/sound_collection.h"

#include <QPainter>
#include <QWidget>

namespace {

// Error numbers carried to the caller: kTypeMismatch for an argument that is not a number,
// kNoObject when a needed game, player, window, running game or skin is absent.
constexpr int kTypeMismatch = 13;
constexpr int kNoObject = 91;

// Source name on every AppError raised in this file.
const QString kSource = QStringLiteral("CCogwellFramework");

// A message argument as a whole number: a number, or text that reads as one.
int WholeNumber(const QVariant& value, const QString& what)
{
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw AppError(kTypeMismatch, kSource,
                       QStringLiteral("%1 is not a number: \"%2\"").arg(what, value.toString()));
    return RoundToInt(number);
}

// Game and Player never return null: a missing game or player throws, so a caller that does not
// catch passes the AppError on to its own caller.
CGame& Game(const Selection& selection)
{
    if (!selection.CurrentGame())
        throw AppError(kNoObject, kSource, QStringLiteral("No game is loaded."));
    return *selection.CurrentGame();
}

CPlayer& Player(const Selection& selection)
{
    if (!selection.CurrentPlayer())
        throw AppError(kNoObject, kSource, QStringLiteral("No player is chosen."));
    return *selection.CurrentPlayer();
}

} // namespace

// A value holding one widget is taken as is, and each widget in a list is added; items that are
// not widgets are skipped, and nothing is scaled when no widget is found.
void ResizeGameControls(const QVariant& named, const ScreenInfo& screen)
{
    QList<QWidget*> widgets;
    if (auto* widget = qobject_cast<QWidget*>(named.value<QObject*>()))
        widgets.append(widget);
    for (const QVariant& item : named.toList())
        if (auto* widget = qobject_cast<QWidget*>(item.value<QObject*>()))
            widgets.append(widget);
    if (!widgets.isEmpty())
        ScaleControlsForDpi(widgets, screen);
}

CCogwellFramework::CCogwellFramework(FrameworkContext context) : m_ctx(std::move(context))
{
    setObjectName(QStringLiteral("Framework"));
}

GameWindow& CCogwellFramework::window() const
{
    // Before setWindow is called, "debug" and DrawBackground fail here with AppError.
    if (!m_window)
        throw AppError(kNoObject, kSource, QStringLiteral("The main window is not open."));
    return *m_window;
}

QSize CCogwellFramework::gameAreaSize() const
{
    // An empty size without a window makes AnswerFrameworkCall's DrawBackground image null, so
    // that path never reaches window().
    return m_window ? m_window->gameAreaRect().size() : QSize();
}

QWidget* CCogwellFramework::dialogParent(QWidget* parent) const
{
    // The caller's parent wins; otherwise the main window's widget, or nullptr when there is no
    // window either.
    if (parent)
        return parent;
    return m_window ? m_window->windowWidget() : nullptr;
}

RunningGame& CCogwellFramework::runningGame() const
{
    if (!m_game)
        throw AppError(kNoObject, kSource, QStringLiteral("No game is running."));
    return *m_game;
}

void CCogwellFramework::SkinButton(ZorButton* button, const QString& name)
{
    // An unset currentSkin function counts as no skin, and the call returns quietly.
    CSkin* skin = m_ctx.currentSkin ? m_ctx.currentSkin() : nullptr;
    if (!skin || !button)
        return;
    // Each picture is given only when the skin has it; nothing here fails.
    const auto give = [button](void (ZorButton::*set)(const QImage&), auto picture) {
        try {
            const QImage image = picture();
            if (!image.isNull())
                (button->*set)(image);
        } catch (const std::exception& error) {
            qCDebug(lcHosting) << "SkinButton:" << error.what();
        }
    };
    if (!name.isEmpty()) {
        give(&ZorButton::setUpPicture, [&] { return skin->Pic(name); });
        give(&ZorButton::setDownPicture, [&] { return skin->Pic(name + QStringLiteral("Down")); });
    } else if (button->width() > 60) {
        give(&ZorButton::setUpPicture, [&] { return skin->VeryWideButton(); });
        give(&ZorButton::setDownPicture, [&] { return skin->VeryWideButtonPressed(); });
    } else {
        give(&ZorButton::setUpPicture, [&] { return skin->WideButton(); });
        give(&ZorButton::setDownPicture, [&] { return skin->WideButtonPressed(); });
    }
}

void CCogwellFramework::SkinPicbox(cTransPictureBox* picture, const QString& name)
{
    CSkin* skin = m_ctx.currentSkin ? m_ctx.currentSkin() : nullptr;
    if (!skin || !picture)
        return;
    try {
        // An empty name means the skin's dialog picture; a null image leaves the box's picture
        // unchanged.
        const QImage image = name.isEmpty() ? skin->DialogPicture() : skin->Pic(name);
        if (!image.isNull())
            picture->setPicture(image);
    } catch (const std::exception& error) {
        qCDebug(lcHosting) << "SkinPicbox:" << error.what();
    }
}

int CCogwellFramework::MsgBox(const QString& message, int options, QWidget* parent, QString& answer,
                              int fontSize, const QString& disallowed, const QString& bigMessage)
{
    return m_ctx.presenter.MsgBox(message, options, dialogParent(parent), answer, fontSize,
                                  disallowed, bigMessage);
}

void CCogwellFramework::ShowError(const QString& message, const QString& errDesc, QWidget* parent)
{
    m_ctx.presenter.ShowError(message, errDesc, dialogParent(parent));
}

QVariant CCogwellFramework::Message(const QString& cmd, const QVariant& info1,
                                    const QVariant& info2)
{
    // Command names count letter case: "GameOver" is not "gameover".
    if (cmd == QLatin1String("progress")) {
        runningGame().Progress(WholeNumber(info1, QStringLiteral("The progress")));
    } else if (cmd == QLatin1String("gameover")) {
        runningGame().GameOver(true, -1);
    } else if (cmd == QLatin1String("gamepath")) {
        return Game(m_ctx.selection).path();
    } else if (cmd == QLatin1String("apppath")) {
        // The folder stored with a trailing "/" is answered without it: "/opt/prog/" becomes
        // "/opt/prog", while a lone "/" is kept.
        QString folder = m_ctx.programFolder;
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        return folder;
    } else if (cmd == QLatin1String("playerkey")) {
        // The key is boxed as qint64 regardless of the field's own type.
        return QVariant::fromValue<qint64>(Player(m_ctx.selection).Key);
    } else if (cmd == QLatin1String("getsetting") || cmd == QLatin1String("globalsetting")) {
        // Both names read the current game's settings, with info1 as the section and info2 as the
        // name.
        return GetSetting(info1.toString(), info2.toString());
    } else if (cmd == QLatin1String("timetaken")) {
        return QVariant::fromValue<qint64>(runningGame().TimeTaken());
    } else if (cmd == QLatin1String("pausetimer")) {
        runningGame().PauseTimer();
    } else if (cmd == QLatin1String("resumetimer")) {
        runningGame().ResumeTimer();
    } else if (cmd == QLatin1String("playsound")) {
        playSound(info1.toString(), info2);
    } else if (cmd == QLatin1String("resize")) {
        ResizeGameControls(info1, m_ctx.screen);
    } else if (cmd == QLatin1String("getstring")) {
        return LangString(info1.toString());
    } else if (cmd == QLatin1String("debug")) {
        window().ShowDebug(info1.toString());
    } else {
        // An unknown command answers the text "unsupported" instead of throwing; known commands
        // that only act return an empty QVariant.
        return QStringLiteral("unsupported");
    }
    return QVariant();
}

void CCogwellFramework::playSound(const QString& name, const QVariant& mode)
{
    // Only the exact text "repeat" loops; any other mode, including an empty one, plays once.
    const bool loop = mode.toString() == QLatin1String("repeat");
    // A name without a leading '*' is one of the current game's own sounds and needs a loaded
    // game; "*click" means the program sound "click".
    if (!name.startsWith(QLatin1Char('*'))) {
        Game(m_ctx.selection).Sounds().Item(name).Play(loop ? CSound::kLooping : CSound::kOnce);
        return;
    }
    // The program's sounds are the program's own collection, kept for the run: a game plays
    // those that exist and adds no names to it.
    const QString own = name.mid(1);
    if (!m_ctx.sounds.Exists(own)) {
        qCDebug(lcHosting) << "A game asked for a program sound that does not exist:" << own;
        return;
    }
    CSound& sound = m_ctx.sounds.Item(own);
    // Kept in a set by address, so a sound played many times is halted once.
    m_programSoundsPlayed.insert(&sound);
    sound.Play(loop ? CSound::kLooping : CSound::kOnce);
}

void CCogwellFramework::StopGameSounds()
{
    // Halts only the program sounds this object started; the game's own collection is cleared only
    // when a game is loaded, so this never throws for lack of one.
    for (CSound* sound : std::as_const(m_programSoundsPlayed))
        sound->Halt();
    m_programSoundsPlayed.clear();
    if (m_ctx.selection.CurrentGame())
        m_ctx.selection.CurrentGame()->Sounds().Clear();
}

QString CCogwellFramework::PlayerGameInfo(int level)
{
    try {
        // A missing player or game, or a failing lookup, becomes an error dialog and an empty
        // answer rather than an exception.
        return Player(m_ctx.selection).GameInfo(Game(m_ctx.selection).Key, level);
    } catch (const std::exception& error) {
        ShowError(m_ctx.presenter.Text(ProgramText::GetGameInfoFailed), ErrorDescription(error),
                  nullptr);
        return QString();
    }
}

void CCogwellFramework::SetPlayerGameInfo(int level, const QString& value)
{
    try {
        Player(m_ctx.selection).SetGameInfo(m_ctx.games, Game(m_ctx.selection).Key, level, value);
    } catch (const std::exception& error) {
        ShowError(m_ctx.presenter.Text(ProgramText::SaveGameInfoFailed), ErrorDescription(error),
                  nullptr);
    }
}

void CCogwellFramework::DrawBackground(QPainter& painter, bool showArea)
{
    // The window's background image is drawn at the painter's origin; without a window this
    // throws.
    painter.drawImage(0, 0, window().DrawBackground(showArea));
}

QImage CCogwellFramework::GetPicture(const QString& picName)
{
    // picName is looked up beneath the program folder's images directory.
    return LoadPictureFile(
        ResolvePath(JoinPath(m_ctx.programFolder, QStringLiteral("images"), picName)));
}

QString CCogwellFramework::Lang()
{
    return m_ctx.settings.Language;
}

QString CCogwellFramework::GetString(int index)
{
    // Indexes outside 0 to 0xFFFF are refused before the resource lookup; for example -1 or 65536
    // throws.
    if (index < 0 || index > 0xFFFF)
        throw AppError(ErrorNumber::Overflow, kSource,
                       QStringLiteral("String %1 is outside the string library.").arg(index));
    return m_ctx.resources.GetString(index, 256);
}

QString CCogwellFramework::GetSetting(const QString& section, const QString& name)
{
    return Game(m_ctx.selection).GetSetting(section, name, QString());
}

void CCogwellFramework::SaveSetting(const QString& section, const QString& name,
                                    const QString& value)
{
    Game(m_ctx.selection).SaveSetting(section, name, value);
}

QString CCogwellFramework::LangString(const QString& name)
{
    return Game(m_ctx.selection).LangString(name);
}

bool CCogwellFramework::OnlineFlag()
{
    return m_ctx.settings.Online;
}

void CCogwellFramework::LoadPicBox(cTransPictureBox* picture, const QString& fileName, int fileType)
{
    // The loader reads the format from the file itself; the format code a game passes is
    // only a hint and is not needed.
    Q_UNUSED(fileType);
    // The file is loaded even when picture is null, and the image is then dropped.
    const QImage image = LoadPictureFile(ResolvePath(fileName));
    if (picture)
        picture->setPicture(image);
}

QList<QImage> CCogwellFramework::LoadImageList(const QString& id)
{
    QList<QImage> frames;
    CSkin* skin = m_ctx.currentSkin ? m_ctx.currentSkin() : nullptr;
    if (!skin)
        throw AppError(kNoObject, kSource, QStringLiteral("No skin is in use."));
    FrameSet set;
    LoadFrameSet(set, skin->Folder(), id, &skin->Pictures());
    // FrameSet counts from 1, so frames 1 to Count are appended in order; a set with no frames
    // gives an empty list.
    for (int i = 1; i <= set.Count(); ++i)
        frames.append(set.Picture(i));
    return frames;
}
