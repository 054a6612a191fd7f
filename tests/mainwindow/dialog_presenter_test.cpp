// The plain boxes of start-up: which box each options word shows, and what it returns.
#include "mainwindow/dialog_presenter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The box the presenter shows: the visible plain dialog among the top-level windows.
QDialog* shownBox()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (dialog && dialog->isVisible() &&
            (qobject_cast<QInputDialog*>(dialog) || qobject_cast<QMessageBox*>(dialog)))
            return dialog;
    }
    return nullptr;
}

struct Seen {
    bool answerField = false;
    int buttons = 0;
};

TEST(DialogPresenter, AnswerFieldOnlyWithOkCancelAndBit32)
{
    struct Case {
        int options;
        bool answerField;
        int buttons;
        int result;
    };
    const QList<Case> cases = {
        {0, false, 1, 1}, {48, false, 1, 1}, {16, false, 1, 1}, {1, false, 2, 1},
        {4, false, 2, 6}, {36, false, 2, 6}, {33, true, 2, 1},
    };
    DialogPresenter presenter;
    for (const Case& c : cases) {
        Seen seen;
        QTimer::singleShot(0, [&seen] {
            QDialog* box = shownBox();
            ASSERT_NE(box, nullptr);
            seen.answerField = qobject_cast<QInputDialog*>(box) != nullptr;
            seen.buttons = static_cast<int>(box->findChildren<QPushButton*>().size());
            if (auto* input = qobject_cast<QInputDialog*>(box)) {
                input->setTextValue(QStringLiteral("Ann"));
                input->accept();
            } else {
                auto* message = static_cast<QMessageBox*>(box);
                // Yes and OK are the accepting buttons.
                for (QAbstractButton* button : message->buttons())
                    if (message->buttonRole(button) == QMessageBox::AcceptRole ||
                        message->buttonRole(button) == QMessageBox::YesRole)
                        return button->click();
            }
        });
        QString answer;
        const int result = presenter.MsgBox(QStringLiteral("Question"), c.options, nullptr, answer,
                                            16, QString(), QString());
        EXPECT_EQ(seen.answerField, c.answerField) << c.options;
        EXPECT_EQ(seen.buttons, c.buttons) << c.options;
        EXPECT_EQ(result, c.result) << c.options;
        EXPECT_EQ(answer, c.answerField ? QStringLiteral("Ann") : QString()) << c.options;
    }
}

} // namespace
