/*
 * Shows a notice or question in standard Qt dialogs and returns the MsgBoxResult of the button
 * pressed. The font size and the disallowed text are ignored. An OK/cancel question with the
 * answer flag becomes a text input dialog instead of a message box.
 */
#include "mainwindow/dialog_presenter.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>

int DialogPresenter::MsgBox(const QString& message, int options, QWidget* parent, QString& answer,
                            int /*fontSize*/, const QString& /*disallowed*/,
                            const QString& bigMessage)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!bigMessage.isEmpty())
        text += QStringLiteral("\n\n") + bigMessage;
    const QString title = QGuiApplication::applicationDisplayName();

    // The low three bits choose the buttons and the bits under 0x70 choose the icon, so one
    // options value carries both.
    const int buttons = options & 7;
    // The answer field belongs to the OK/cancel box only: 48 is a warning with one OK button.
    if ((options & MsgBoxOption::OkCancel) && (options & MsgBoxOption::Answer)) {
        bool ok = false;
        const QString typed =
            QInputDialog::getText(parent, title, text, QLineEdit::Normal, answer, &ok);
        // A cancelled input leaves answer as the caller passed it.
        if (!ok)
            return MsgBoxResult::Cancel;
        answer = typed;
        return MsgBoxResult::Ok;
    }

    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    const int icon = options & 0x70;
    box.setIcon(icon == MsgBoxOption::Warning    ? QMessageBox::Warning
                : icon == MsgBoxOption::Critical ? QMessageBox::Critical
                                                 : QMessageBox::NoIcon);
    if (buttons == MsgBoxOption::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MsgBoxResult::Yes : MsgBoxResult::No;
    }
    if (buttons == MsgBoxOption::OkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok ? MsgBoxResult::Ok : MsgBoxResult::Cancel;
    }
    // Any button choice other than yes/no and OK/cancel gets one OK button and always returns Ok.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgBoxResult::Ok;
}
