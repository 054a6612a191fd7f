// Quick Keys, the smallest complete plugin game: a number from 1 to level + 1 is shown; the
// player presses that number key or clicks its button. Ten rounds, 10 points for each right
// one. The program makes the class "<component>.GameArea" through the factory at the end.
#include <QObject>
#include <QRandomGenerator>
#include <trellis/controls/trans_label.h>
#include <trellis/controls/zor_button.h>
#include <trellis/framework.h>
#include <trellis/game_area.h>
#include <trellis/plugin_game_base.h>
#include <vector>

// The game's texts: each key's text in the player's language comes from GameSettings.ini
// ("getstring"), the English here when the file has none.
const PluginGameBase::Text kTexts[] = {{"Prompt", "Press the number, or click it"}};

// PluginGameBase keeps the program's framework object, calls it without ever throwing into the
// game (call) and holds the texts (loadTexts, say).
class QuickKeysGame : public QWidget, public GameArea, public PluginGameBase {
    Q_OBJECT
    Q_INTERFACES(GameArea)
    // The program sets this to its framework object once the game is made.
    Q_PROPERTY(QObject* CogwellFrameWork READ frameworkObject WRITE setFrameworkObject)

public:
    explicit QuickKeysGame(QWidget* parent) : QWidget(parent), m_prompt(new TransLabel(this))
    {
        m_prompt->setGeometry(40, 60, 548, 120);
        m_prompt->setFontSize(24);
        m_prompt->setAlign(Qt::AlignCenter);
    }

    // The program's messages: "start", "keypress", "keydown", "pause", "unpause", "score",
    // "timeup", "gameover", "unload". Only the reply to "score" is used; a message the game
    // does not need (here "keydown") is answered with nothing.
    QVariant Message(const QString& cmd, const QVariant& info1, const QVariant&) override
    {
        if (cmd == "start") { // info1: the level, info2: the language code
            m_level = info1.toInt();
            loadTexts(kTexts);
            makeButtons();
            m_round = m_points = 0;
            m_playing = true;
            nextRound();
            call("progress", 0);
        } else if (cmd == "keypress") { // info1: the character typed, '1' (49) for the key 1
            const int number = info1.toInt() - '0';
            if (number >= 1 && number <= int(m_buttons.size()))
                answer(number);
        } else if (cmd == "pause" || cmd == "unpause") {
            setVisible(cmd == "unpause");
        } else if (cmd == "score") {
            return m_points;
        } else if (cmd == "timeup" || cmd == "gameover" || cmd == "unload") {
            m_playing = false;
        }
        return {};
    }

private:
    void makeButtons()
    {
        qDeleteAll(m_buttons);
        m_buttons.clear();
        const int count = m_level + 1;
        for (int i = 0; i < count; ++i) {
            auto* button = new ZorButton(this);
            button->setCaption(QString::number(i + 1));
            button->setGeometry(314 - count * 55 + i * 110, 250, 100, 100);
            connect(button, &ZorButton::Click, this, [this, i] { answer(i + 1); });
            if (CogwellFramework* framework = host())
                framework->SkinButton(button, {}); // the skin's button pictures
            button->show();
            m_buttons.push_back(button);
        }
    }

    void nextRound()
    {
        m_target = 1 + QRandomGenerator::global()->bounded(int(m_buttons.size()));
        m_prompt->setCaption(say("Prompt") + ": " + QString::number(m_target));
    }

    void answer(int number)
    {
        if (!m_playing)
            return;
        const bool right = number == m_target;
        m_points += right ? 10 : 0;
        call("playsound", right ? "right" : "wrong");
        ++m_round;
        call("progress", 100 * m_round / kRounds);
        if (m_round < kRounds) {
            nextRound();
        } else {
            m_playing = false;
            call("gameover"); // the program then asks for "score"
        }
    }

    static constexpr int kRounds = 10;
    TransLabel* m_prompt;
    std::vector<ZorButton*> m_buttons;
    int m_level = 1, m_round = 0, m_points = 0, m_target = 1;
    bool m_playing = false;
};

class QuickKeysFactory : public QObject, public GameAreaFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TrellisGameAreaFactory_iid)
    Q_INTERFACES(GameAreaFactory)

public:
    QWidget* create(const QString& className, QWidget* parent) override
    {
        return className == "quickkeys.GameArea" ? new QuickKeysGame(parent) : nullptr;
    }
};

#include "quickkeys_game.moc"
