#include "app/dialog_presenter.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    DialogPresenter presenter;
    Startup startup(QCoreApplication::applicationDirPath(), presenter);
    return startup.run() ? 0 : 1;
}
