// The player list on the real default skin and a real database: its rows, the questions it
// asks, and what adding, renaming, deleting and choosing a player change.
#include "screens/msg_box.h"
#include "screens/player_list.h"
#include "screens/skinned_presenter.h"
#include "screens_fixture.h"
#include "skin/controls/trans_picture_box.h"

#include <QLineEdit>
#include <QTimer>

namespace {

// Each test stores its players first and then calls makeList, because the list reads the players
// only when makeList calls ListPlayers. After that, only the list's own add, rename and delete
// actions change its rows.
class PlayerListTest : public ScreensTest {
protected:
    // The list is sized to the backdrop's game area before SkinUp, and it is filled by ListPlayers
    // after SkinUp. Players added to the database after this call do not appear until a new list
    // is made.
    std::unique_ptr<ctlPlayerlist> makeList()
    {
        auto list = std::make_unique<ctlPlayerlist>(players, selection, presenter, sounds, strings,
                                                    skin, backdrop, nullptr);
        list->resize(backdrop.gameArea().size());
        list->SkinUp();
        list->ListPlayers();
        list->show();
        return list;
    }
    int lowBeeps() const
    {
        // A sound that has never played has no recorded state and counts as zero. This lets the
        // before and after counts in answerNextDialog work from the very first refusal.
        const RecordingSoundDevice::State* state = device.state(QStringLiteral("lowbeep"));
        return state ? state->plays : 0;
    }
    // From inside the wait of the next dialog dialogs shows: types each text in turn into its
    // answer field and presses Enter. All but the last must be refused: the dialog stays open
    // and beeps low.
    void answerNextDialog(SkinnedPresenter& dialogs, const QStringList& typed, int attempts = 400)
    {
        // The first call runs on the next turn of the event loop, and each retry waits 5 ms. With
        // the default 400 attempts, the wait for the dialog lasts about 400 × 5 ms = 2 s before
        // the test fails. A caller that passes any other count starts at 5 ms.
        QTimer::singleShot(attempts == 400 ? 0 : 5, [this, &dialogs, typed, attempts] {
            // Both a missing dialog and a dialog that is not yet visible lead to another try.
            frmMsgBox* dialog = dialogs.currentDialog();
            if (!dialog || !dialog->isVisible()) {
                if (attempts > 0)
                    answerNextDialog(dialogs, typed, attempts - 1);
                else
                    ADD_FAILURE() << "no dialog shown";
                return;
            }
            for (int i = 0; i < typed.size(); ++i) {
                const int before = lowBeeps();
                // Selecting all first makes each text replace the refused one instead of adding to
                // it. Without this, typing "BOB" after "ann" would send "annBOB".
                dialog->txtAnswer()->selectAll();
                QTest::keyClicks(dialog->txtAnswer(), typed.at(i));
                QTest::keyClick(dialog->txtAnswer(), Qt::Key_Return);
                // The last text is the one expected to be accepted, so the dialog should close on
                // Enter.
                if (i == typed.size() - 1) {
                    if (dialog->isVisible()) { // refused: end the wait rather than hang
                        ADD_FAILURE() << "refused " << typed.at(i).toStdString();
                        dialog->CancelDialog(MsgBoxResult::Cancel);
                    }
                    return;
                }
                // Each earlier text must leave the dialog open and add exactly one low beep.
                EXPECT_TRUE(dialog->isVisible()) << typed.at(i).toStdString();
                EXPECT_EQ(lowBeeps(), before + 1) << typed.at(i).toStdString();
            }
        });
    }
    // The captions come from the visible player buttons only, in row order, so a result reads as
    // the names followed by "New player".
    static QStringList captions(const ctlPlayerlist& list)
    {
        QStringList shown;
        for (int row = 0; row < ctlPlayerlist::kRows; ++row)
            if (list.PlayerButton(row)->isVisible())
                shown << list.PlayerButton(row)->Caption();
        return shown;
    }
};

TEST_F(PlayerListTest, RowsFollowTheNumberOfPlayers)
{
    const struct {
        int players;
        int playerRows; // rows showing a player, each with its edit and delete button
        bool newPlayerRow;
        const char* instruction;
    } cases[] = {
        {0, 0, true, "Click on \"New player\" to add your name"},
        {7, 7, true, "Click on your name to start"},
        {8, 8, false, "Click on your name to start"},
        {9, 8, false, "Click on your name to start"}, // the first eight only
    };
    // The players build up across the cases, and each case adds only the names it still lacks. The
    // first case adds none, the next adds Player1 to Player7, then Player8, then Player9. The
    // names therefore stay in order, and row r shows Player(r+1).
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.players);
        QStringList names;
        for (; stored < c.players; ++stored)
            names << QStringLiteral("Player%1").arg(stored + 1);
        addPlayers(names);
        const auto list = makeList();
        for (int row = 0; row < ctlPlayerlist::kRows; ++row) {
            SCOPED_TRACE(row);
            // The rows below playerRows show players. The row right after them is the "New player"
            // row, when that row is shown at all.
            const bool playerRow = row < c.playerRows;
            const bool newRow = c.newPlayerRow && row == c.playerRows;
            EXPECT_EQ(list->PlayerButton(row)->isVisible(), playerRow || newRow);
            EXPECT_EQ(list->EditButton(row)->isVisible(), playerRow);
            EXPECT_EQ(list->DeleteButton(row)->isVisible(), playerRow);
            if (playerRow) {
                EXPECT_EQ(list->PlayerButton(row)->Caption(),
                          QStringLiteral("Player%1").arg(row + 1));
                // Row r carries the key of the r-th player in the players collection, so the rows
                // follow the collection's order.
                EXPECT_EQ(list->RowKey(row), (*(players.begin() + row))->Key);
            }
            if (newRow) {
                EXPECT_EQ(list->PlayerButton(row)->Caption(), "New player");
                // The "New player" row carries key 0 instead of a player's key.
                EXPECT_EQ(list->RowKey(row), 0);
            }
        }
        EXPECT_EQ(list->Instruction()->caption(), QString::fromUtf8(c.instruction));
        // The longest instruction is set a little smaller so that it fits its box.
        EXPECT_LE(QFontMetrics(list->Instruction()->font())
                      .horizontalAdvance(list->Instruction()->caption()),
                  list->Instruction()->width());
        // Only the seven-player case is captured, because it shows both full player rows and the
        // "New player" row.
        if (c.players == 7)
            screenshot(*list, QStringLiteral("player_list"));
    }
}

TEST_F(PlayerListTest, AddingAPlayerAsksForANameThatNoOtherPlayerHas)
{
    addPlayers({"Ann", "Bob"});
    const auto list = makeList();
    // A cancelled first request stores nothing and leaves the rows as they were.
    presenter.queue(MsgBoxResult::Cancel);
    click(list->PlayerButton(2));
    EXPECT_EQ(storedNames(), QStringList({"Ann", "Bob"}));
    EXPECT_EQ(captions(*list), QStringList({"Ann", "Bob", "New player"}));

    presenter.queue(MsgBoxResult::Ok, QStringLiteral("Zoe"));
    // The mouse is only pressed here, with no release yet, so the test can see that the list is
    // disabled between the press and the handled click.
    QTest::mousePress(list->PlayerButton(2), Qt::LeftButton, {},
                      list->PlayerButton(2)->rect().center());
    // From the press until the click has been handled the whole list takes no input.
    EXPECT_FALSE(list->isEnabled());
    // The wait lets the click finish. During it, the scripted presenter answers "Zoe".
    QSignalSpy clicked(list->PlayerButton(2), &AnimButton::Click);
    ASSERT_TRUE(clicked.wait(2000));
    EXPECT_TRUE(list->isEnabled());

    // The cancelled request and the answered one are asked in the same way. The answer field
    // starts empty, and the refused names are the current names joined by commas in row order.
    ASSERT_EQ(presenter.shown().size(), 2);
    for (const ScriptedPresenter::Shown& asked : presenter.shown()) {
        EXPECT_EQ(asked.message, "Please type your name:");
        EXPECT_EQ(asked.options, MsgBoxOption::OkCancel | MsgBoxOption::Answer);
        EXPECT_EQ(asked.fontSize, 16);
        EXPECT_EQ(asked.answerIn, "");
        EXPECT_EQ(asked.disallowed, "Ann,Bob");
    }
    EXPECT_EQ(storedNames(), QStringList({"Ann", "Bob", "Zoe"}));
    EXPECT_EQ(captions(*list), QStringList({"Ann", "Bob", "Zoe", "New player"}));
    // The two clicks give two high beeps, so the cancelled click counts as well.
    EXPECT_EQ(device.state(QStringLiteral("highbeep"))->plays, 2);
    EXPECT_FALSE(selection.CurrentPlayer()); // adding does not choose
}

// The program's own dialog, typed into: taken names are refused whatever their letter case,
// except a player's own name when renaming.
TEST_F(PlayerListTest, TheDialogRefusesTakenNamesWithoutRegardToCase)
{
    // The list is built by hand here instead of through makeList, so that it can take a
    // SkinnedPresenter. That presenter shows the real dialog rather than scripted answers.
    addPlayers({"Ann", "Bob"});
    SkinnedPresenter dialogs(skin, sounds, strings, &screen);
    ctlPlayerlist list(players, selection, dialogs, sounds, strings, skin, backdrop, nullptr);
    list.resize(backdrop.gameArea().size());
    list.SkinUp();
    list.ListPlayers();
    list.show();

    // The answers must be scheduled before the click, because the click stays in the dialog's wait
    // until the dialog closes. "ann" and "BOB" clash with Ann and Bob in another case and are
    // refused, while "Zoe" is accepted.
    answerNextDialog(dialogs, {"ann", "BOB", "Zoe"});
    click(list.PlayerButton(2));
    EXPECT_EQ(storedNames(), QStringList({"Ann", "Bob", "Zoe"}));
    // When renaming Bob, "ZOE" is refused because it is Zoe's name in another case. "bob" is
    // accepted because it is Bob's own name.
    answerNextDialog(dialogs, {"ZOE", "bob"});
    click(list.EditButton(1));
    EXPECT_EQ(storedNames(), QStringList({"Ann", "bob", "Zoe"}));
    EXPECT_EQ(list.PlayerButton(1)->Caption(), "bob");
}

TEST_F(PlayerListTest, RenamingRefusesTheOtherNamesOnlyAndRenamesTheCurrentPlayer)
{
    addPlayers({"Ann", "Bob", "Cy"});
    selection.setCurrentPlayer(playerNamed("Bob"));
    const auto list = makeList();
    QSignalSpy changed(list.get(), &ctlPlayerlist::CurrentPlayerChanged);

    // Cancelling keeps the names unchanged, even when an answer has been typed.
    presenter.queue(MsgBoxResult::Cancel, QStringLiteral("Bert"));
    click(list->EditButton(1));
    EXPECT_EQ(storedNames(), QStringList({"Ann", "Bob", "Cy"}));

    // Its own name in another case is the player's to take.
    presenter.queue(MsgBoxResult::Ok, QStringLiteral("BOB"));
    click(list->EditButton(1));
    // Index 1 is the second request. Its answer field is filled with the current name, and its
    // refused list leaves out the player being renamed.
    ASSERT_EQ(presenter.shown().size(), 2);
    EXPECT_EQ(presenter.shown().at(1).message, "Please type your new name:");
    EXPECT_EQ(presenter.shown().at(1).options, MsgBoxOption::OkCancel | MsgBoxOption::Answer);
    EXPECT_EQ(presenter.shown().at(1).answerIn, "Bob");
    EXPECT_EQ(presenter.shown().at(1).disallowed, "Ann,Cy");
    EXPECT_EQ(storedNames(), QStringList({"Ann", "BOB", "Cy"}));
    EXPECT_EQ(list->PlayerButton(1)->Caption(), "BOB");
    EXPECT_EQ(selection.CurrentPlayer()->Name, "BOB");
    // The signal fires once, because the renamed player is the current one.
    EXPECT_EQ(changed.count(), 1);

    // Renaming someone else leaves the current player alone.
    presenter.queue(MsgBoxResult::Ok, QStringLiteral("Annie"));
    click(list->EditButton(0));
    // The refused list already holds the new name, BOB, and leaves out Ann, who is being renamed.
    EXPECT_EQ(presenter.shown().at(2).disallowed, "BOB,Cy");
    EXPECT_EQ(storedNames(), QStringList({"Annie", "BOB", "Cy"}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(PlayerListTest, DeletingTheCurrentPlayerLeavesNoCurrentPlayer)
{
    addPlayers({"Ann", "Bob", "Cy"});
    selection.setCurrentPlayer(playerNamed("Bob"));
    const auto list = makeList();
    QSignalSpy changed(list.get(), &ctlPlayerlist::CurrentPlayerChanged);

    // Answering No keeps Bob. The question names the player and is asked with Yes and No buttons
    // and the DefaultSecond option.
    presenter.queue(MsgBoxResult::No);
    click(list->DeleteButton(1));
    EXPECT_EQ(storedNames(), QStringList({"Ann", "Bob", "Cy"}));
    EXPECT_EQ(presenter.shown().at(0).message,
              "Remove Bob from the list?\r\nTheir results are kept and stay in the best-score "
              "tables.");
    EXPECT_EQ(presenter.shown().at(0).options, MsgBoxOption::YesNo | MsgBoxOption::DefaultSecond);
    EXPECT_EQ(presenter.shown().at(0).fontSize, 16);

    // This deletes Ann, who is not the current player. The current player stays Bob, no signal
    // fires, and the rows move up by one.
    presenter.queue(MsgBoxResult::Yes);
    click(list->DeleteButton(0));
    EXPECT_EQ(storedNames(), QStringList({"Bob", "Cy"}));
    EXPECT_EQ(selection.CurrentPlayer()->Name, "Bob");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(captions(*list), QStringList({"Bob", "Cy", "New player"}));

    // Row 0 is now Bob, the current player. Deleting him clears the current player and fires the
    // signal once.
    presenter.queue(MsgBoxResult::Yes);
    click(list->DeleteButton(0));
    EXPECT_EQ(storedNames(), QStringList({"Cy"}));
    EXPECT_FALSE(selection.CurrentPlayer());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(captions(*list), QStringList({"Cy", "New player"}));
    // Row 1 is now the "New player" row, which has no edit button.
    EXPECT_FALSE(list->EditButton(1)->isVisible());
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(PlayerListTest, ChoosingARowMakesThatPlayerCurrent)
{
    addPlayers({"Ann", "Bob"});
    const auto list = makeList();
    QSignalSpy chosen(list.get(), &ctlPlayerlist::PlayerChosen);
    // Choosing a row shows no dialog. It sends the row's player key with PlayerChosen and makes
    // that player current.
    click(list->PlayerButton(1));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), playerNamed("Bob")->Key);
    ASSERT_TRUE(selection.CurrentPlayer());
    EXPECT_EQ(selection.CurrentPlayer()->Name, "Bob");
    EXPECT_TRUE(presenter.shown().isEmpty());
    EXPECT_TRUE(list->isEnabled());
}

TEST_F(PlayerListTest, EditAndDeleteButtonsExplainThemselvesUnderneath)
{
    addPlayers({"Ann", "Bob"});
    const auto list = makeList();
    const struct {
        AnimButton* button;
        const char* tip;
    } cases[] = {{list->EditButton(1), "Change this name"},
                 {list->DeleteButton(1), "Remove this player"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        // Hovering over a button of row 1 shows the list's single shared tooltip after a delay, so
        // the test waits up to 2 s for it.
        QTest::mouseMove(c.button, c.button->rect().center());
        const cTransPictureBox* tip = list->Tooltip();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 2000));
        EXPECT_EQ(tip->caption(), QString::fromUtf8(c.tip));
        // QRect::bottom is the button's last pixel row, so bottom + 1 puts the tip directly
        // underneath the button.
        EXPECT_EQ(tip->y(), c.button->geometry().bottom() + 1);
        // A difference of one pixel is allowed, because centring can round when the two widths
        // differ by an odd number.
        EXPECT_LE(std::abs(tip->geometry().center().x() - c.button->geometry().center().x()), 1);
        EXPECT_LE(QFontMetrics(tip->font()).horizontalAdvance(tip->caption()), tip->width());
        if (c.button == list->DeleteButton(1))
            screenshot(*list, QStringLiteral("player_list_tooltip"));
        // Once the hover animation has played, leaving the button takes the tip away.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return c.button->State() == AnimButton::DrawState::Hover; }, 2000));
        // The Leave event is sent straight to the button rather than made by moving the mouse.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(c.button, &leave);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !tip->isVisible(); }, 2000));
    }
}

} // namespace
