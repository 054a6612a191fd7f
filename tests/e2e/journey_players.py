#!/usr/bin/env python3
"""The player list: players are added through the "New player" row and the answer dialog,
renamed, refused when their name is taken in any letter case, deleted (the current one too),
and the list stops offering a new player at eight."""

import harness
from harness import Journey
import screen_steps as steps


class Players(Journey):
    def test_add_rename_refuse_delete_and_fill_the_list(self):
        program = self.launch()
        main = program.main_window()
        players = steps.PlayerList(self, program, main)
        skin = self.folder.skin()
        name_tab = steps.name_tab_rect(self.folder)
        self.display.park_pointer()
        no_name_tab = steps.grab_client(main, *name_tab)
        self.assertEqual(players.names(), [])
        self.screenshot("01-empty")

        # Three players, each stored as typed.
        for name in ("alice", "Bruno", "Chen"):
            players.add(name)
        self.screenshot("02-three-players")

        # A player may take their own name in other letters case.
        players.click_edit(0)
        box = players.ask()
        steps.type_into(box, "Alice", replace=True)
        box.key("Return")
        steps.wait_closed(box)
        players.wait_names(["Alice", "Bruno", "Chen"], "the new name to be stored")
        self.screenshot("03-renamed")

        # Another player's name in other letter case is refused: the dialog stays open and
        # still takes keys after the refused Return.
        players.click_row(3)
        box = players.ask()
        steps.type_into(box, "BRUNO")
        box.key("Return")
        field = steps.grab_client(box, *steps.ANSWER_FIELD)
        steps.type_into(box, "X")
        steps.wait_for_change(box, steps.ANSWER_FIELD, field, "the field to take a key after "
                              "the refused answer")
        self.assertTrue(box.is_viewable(), "the refused answer keeps the dialog open")
        self.screenshot("04-duplicate-refused")
        box.click(*steps.CANCEL_BUTTON)
        steps.wait_closed(box)
        self.assertEqual(players.names(), ["Alice", "Bruno", "Chen"])

        # Choosing Chen shows the main menu and the name tab; the "player" button leads back.
        players.click_row(2)
        menu_area = players.row_rect(0)
        list_rows = steps.grab_client(main, *menu_area)
        steps.wait_for_change(main, menu_area, list_rows, "the main menu")
        main.click(*skin.button_centre("CommonOptions", "player"))
        steps.wait_for_picture(main, menu_area, list_rows, "the player list again")
        self.display.park_pointer()
        self.assertNotEqual(steps.grab_client(main, *name_tab), no_name_tab,
                            "the current player's name tab shows")
        self.screenshot("05-current-player")

        # Deleting the current player removes their row and their name tab.
        players.click_delete(2)
        box = players.ask()
        self.screenshot("06-delete-question")
        box.click(*steps.OK_BUTTON)  # Yes
        steps.wait_closed(box)
        players.wait_names(["Alice", "Bruno"], "Chen's row to go")
        self.display.park_pointer()
        steps.wait_for_picture(main, name_tab, no_name_tab, "the name tab to disappear")
        self.screenshot("06-current-deleted")

        # Up to eight players; the eighth takes the new-player row's place.
        for name in ("Dana", "Emil", "Fay", "Gus", "Hana"):
            players.add(name)
        self.display.park_pointer()
        last_row_icons = steps.grab_client(main, *players.icons_rect(7))
        self.screenshot("07-seven-players")
        players.add("Iris")
        self.display.park_pointer()
        steps.wait_for_change(main, players.icons_rect(7), last_row_icons,
                              "the eighth row's edit and delete buttons")
        self.screenshot("08-eight-players")
        # The last row now chooses Iris instead of asking for a new name. (The row does not
        # light up when the pointer comes onto it straight from outside the window after its
        # dialog, so this click does not wait for that.)
        list_rows = steps.grab_client(main, *menu_area)
        steps.click_here(main, *players.row_centre(7))
        steps.wait_for_change(main, menu_area, list_rows, "the main menu for Iris")
        dialogs = [w for w in program.windows() if w.geometry()[2:] == steps.DIALOG_SIZE]
        self.assertEqual(dialogs, [], "no answer dialog opened")
        self.assertEqual(len(players.names()), 8)
        self.screenshot("09-eighth-chosen")

        main.request_close()
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())


if __name__ == "__main__":
    harness.main()
