// A game plugin built against another version of the game interface: its factory declares an
// interface id the program does not accept, so the program must refuse it before creating
// anything.
#include <QObject>
#include <trellis/game_area.h>

class MismatchFactory : public QObject, public GameAreaFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.trellis.GameAreaFactory/0.9")
    Q_INTERFACES(GameAreaFactory)

public:
    QWidget* create(const QString& /*className*/, QWidget* /*parent*/) override { return nullptr; }
};

#include "mismatch_game.moc"
