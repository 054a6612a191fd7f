// Test helper: stores players in a loop into the database given as its argument and prints
// each stored key and name on its own line once the store has returned, until it is killed.
#include "data/data_context.h"
#include "data/database.h"
#include "data/player.h"
#include "support/quiet_presenter.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QuietPresenter presenter(true); // a message goes to the standard error
    SystemClock clock;
    Database db(QString::fromLocal8Bit(argv[1]));
    DataContext ctx{db, QString(), QString(), presenter, clock};
    for (int i = 1;; ++i) {
        CPlayer player(ctx);
        player.Name = QStringLiteral("Player %1").arg(i);
        if (!player.Save())
            return 1;
        std::printf("%d %s\n", player.Key, qPrintable(player.Name));
        std::fflush(stdout);
    }
}
