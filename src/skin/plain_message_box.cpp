/*
 * Shows Qt's modal warning or critical message box with one OK button; each call returns once the
 * user closes it.
 */
#include "skin/plain_message_box.h"

#include <QMessageBox>

void QtPlainMessageBox::Show(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

void QtPlainMessageBox::ShowCritical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}
