/*
 * Starts the program: the plain dialogs, system clock and screen information go to Startup with
 * the program's folder; closing the window ends the event loop with code 0.
 */
#include "mainwindow/dialog_presenter.h"
#include "mainwindow/frm_cogwell.h"
#include "mainwindow/startup.h"
#include "skin/plain_message_box.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    DialogPresenter presenter;
    QtPlainMessageBox plainBox;
    SystemClock clock;
    QtScreenInfo screen;
    Startup startup(QCoreApplication::applicationDirPath(), presenter, plainBox, clock, screen);
    startup.setOnClosed([] { QCoreApplication::exit(0); });
    // A failed start returns Startup's exit code without ever entering the event loop.
    if (!startup.run())
        return startup.exitCode();
    return QApplication::exec();
}
