// The SDK's plugin game base as a game uses it: the program sets the framework object through the
// game's property "CogwellFrameWork"; host calls never throw into the game; the game's texts come
// from the host's "getstring", in English where the host has none.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <trellis/framework.h>
#include <trellis/plugin_game_base.h>
#include <utility>

namespace {

// The host as a game sees it: Message answers "getstring" from a table of texts and records
// every call; with failing set it throws, as the program does for a call it cannot answer.
class TableHost : public QObject, public CogwellFramework {
    Q_OBJECT
    Q_INTERFACES(CogwellFramework)

public:
    QHash<QString, QString> strings;
    QStringList calls;
    bool failing = false;

    QVariant Message(const QString& cmd, const QVariant& info1, const QVariant&) override
    {
        calls.append(cmd + QLatin1Char(' ') + info1.toString());
        if (failing)
            throw std::runtime_error("no game is loaded");
        if (cmd == QLatin1String("getstring"))
            return strings.value(info1.toString());
        return cmd == QLatin1String("apppath") ? QVariant(QStringLiteral("/program")) : QVariant();
    }

    void SkinButton(ZorButton*, const QString&) override {}
    void SkinPicbox(cTransPictureBox*, const QString&) override {}
    int MsgBox(const QString&, int, QWidget*, QString&, int, const QString&,
               const QString&) override
    {
        return 1;
    }
    void ShowError(const QString&, const QString&, QWidget*) override {}
    QString PlayerGameInfo(int) override { return {}; }
    void SetPlayerGameInfo(int, const QString&) override {}
    void DrawBackground(QPainter&, bool) override {}
    QImage GetPicture(const QString&) override { return {}; }
    QString Lang() override { return QStringLiteral("EN"); }
    QString GetString(int) override { return {}; }
    QString GetSetting(const QString&, const QString&) override { return {}; }
    void SaveSetting(const QString&, const QString&, const QString&) override {}
    QString LangString(const QString&) override { return {}; }
    bool OnlineFlag() override { return false; }
    void LoadPicBox(cTransPictureBox*, const QString&, int) override {}
    QList<QImage> LoadImageList(const QString&) override { return {}; }
};

const PluginGameBase::Text kTexts[] = {
    {"Title", "Test Game"}, {"Points", "Points %1"}, {"Paused", "Paused"}};

// A game as the SDK's header shows it: the property is the game's own, its accessors the base's.
class TestGame : public QWidget, public PluginGameBase {
    Q_OBJECT
    Q_PROPERTY(QObject* CogwellFrameWork READ frameworkObject WRITE setFrameworkObject)

public:
    using PluginGameBase::call;
    using PluginGameBase::host;
    using PluginGameBase::loadTexts;
    using PluginGameBase::say;
};

TEST(PluginGameBaseTest, TheProgramSetsTheHostThroughTheGamesProperty)
{
    TableHost framework;
    TestGame game;
    EXPECT_EQ(game.host(), nullptr);
    ASSERT_TRUE(game.setProperty("CogwellFrameWork", QVariant::fromValue<QObject*>(&framework)));
    EXPECT_EQ(game.host(), static_cast<CogwellFramework*>(&framework));
    EXPECT_EQ(game.property("CogwellFrameWork").value<QObject*>(), &framework);
    EXPECT_EQ(game.call(QStringLiteral("apppath")).toString(), QStringLiteral("/program"));
    EXPECT_EQ(framework.calls, QStringList{QStringLiteral("apppath ")});
}

// Every way a call cannot reach an answering host answers nothing instead of throwing.
TEST(PluginGameBaseTest, ACallThatCannotBeAnsweredAnswersNothing)
{
    enum class Host { None, Throwing, Gone, NotAHost };
    const std::pair<const char*, Host> cases[] = {{"no host set", Host::None},
                                                  {"a host that throws", Host::Throwing},
                                                  {"a host that is gone", Host::Gone},
                                                  {"an object that is not a host", Host::NotAHost}};
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        auto framework = std::make_unique<TableHost>();
        framework->failing = kind == Host::Throwing;
        QObject stranger;
        TestGame game;
        if (kind == Host::Throwing || kind == Host::Gone)
            game.setFrameworkObject(framework.get());
        if (kind == Host::NotAHost)
            game.setFrameworkObject(&stranger);
        if (kind == Host::Gone)
            framework.reset();
        QVariant answer = QStringLiteral("unset");
        EXPECT_NO_THROW(answer = game.call(QStringLiteral("apppath")));
        EXPECT_FALSE(answer.isValid());
        if (kind == Host::Throwing) { // the call reached the host, which threw
            EXPECT_EQ(framework->calls.size(), 1);
        }
    }
}

TEST(PluginGameBaseTest, TextsComeFromTheHostAndFallBackToEnglish)
{
    TableHost framework;
    framework.strings.insert(QStringLiteral("Title"), QStringLiteral("Jeu d'essai"));
    framework.strings.insert(QStringLiteral("Points"), QStringLiteral("%1 points"));
    framework.strings.insert(QStringLiteral("Unlisted"), QStringLiteral("never asked"));
    TestGame game;
    game.setFrameworkObject(&framework);
    game.loadTexts(kTexts);

    EXPECT_EQ(game.say("Title"), QStringLiteral("Jeu d'essai"));
    EXPECT_EQ(game.say("Points").arg(7), QStringLiteral("7 points"));
    EXPECT_EQ(game.say("Paused"), QStringLiteral("Paused")); // the host has none
    EXPECT_EQ(game.say("Unlisted"), QString());              // not in the game's table
    EXPECT_EQ(framework.calls,
              (QStringList{QStringLiteral("getstring Title"), QStringLiteral("getstring Points"),
                           QStringLiteral("getstring Paused")}));

    // A later play in another language reads them again; a host that fails gives English.
    framework.failing = true;
    game.loadTexts(kTexts);
    EXPECT_EQ(game.say("Title"), QStringLiteral("Test Game"));
    EXPECT_EQ(game.say("Points"), QStringLiteral("Points %1"));
}

} // namespace

#include "plugin_game_base_test.moc"
