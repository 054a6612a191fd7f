// Test helper: stores players in a loop into the database given as its argument and prints
// each stored key and name on its own line once the store has returned, until it is killed.
#include "app/message_presenter.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/player.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

class StderrPresenter final : public MessagePresenter {
public:
    int MsgBox(const QString& message, int, QWidget*, QString&, int, const QString&,
               const QString&) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return MsgBoxResult::Ok;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    StderrPresenter presenter;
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
