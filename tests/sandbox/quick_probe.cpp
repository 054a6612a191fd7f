// A Qt Quick program confined the way a game runner is, before QGuiApplication exists:
//   sandbox_quick_probe <root>
// It shows <root>/game/scene.qml (a coloured rectangle, a JPEG picture, a line of text) in a
// QQuickView and checks the pixels of a grabbed frame. Exit 0 when the frame is right; 1 when
// the scene or the frame is wrong; 3 when a layer was not applied.
#include "sandbox/confinement.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlError>
#include <QQuickView>
#include <QUrl>
#include <cstdio>

#ifdef __SANITIZE_ADDRESS__
// The leak check at exit stops the process with a traced clone, which the filter refuses.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}
#endif

namespace {

bool near(QColor actual, QColor expected)
{
    return qAbs(actual.red() - expected.red()) < 40 &&
           qAbs(actual.green() - expected.green()) < 40 &&
           qAbs(actual.blue() - expected.blue()) < 40;
}

int fail(const QString& why)
{
    std::printf("%s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const QString root = QFile::decodeName(argv[1]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");

    sandbox::ConfinePolicy policy;
    policy.readOnly = sandbox::defaultReadOnlyPaths();
    policy.readOnly << root + QStringLiteral("/game");
    policy.readWrite << root + QStringLiteral("/temp");
#ifdef __SANITIZE_ADDRESS__
    policy.addressSpaceBytes = 0;
#endif
    const sandbox::ConfineReport report = sandbox::confineProcess(policy);
    std::printf("confined: %s\n", qPrintable(report.summary()));
    if (!report.landlock || !report.seccomp || !report.limits || report.otherThreads)
        return 3;

    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setSource(QUrl::fromLocalFile(root + QStringLiteral("/game/scene.qml")));
    if (view.status() != QQuickView::Ready) {
        QStringList errors;
        for (const QQmlError& error : view.errors())
            errors << error.toString();
        return fail(QStringLiteral("scene not ready: ") + errors.join(u"; "));
    }
    view.show();
    const QImage frame = view.grabWindow();
    if (frame.isNull())
        return fail(QStringLiteral("no frame"));
    std::printf("frame %dx%d\n", frame.width(), frame.height());

    if (!near(frame.pixelColor(110, 70), QColor(0x20, 0x40, 0x80)))
        return fail(QStringLiteral("background %1").arg(frame.pixelColor(110, 70).name()));
    if (!near(frame.pixelColor(20, 20), QColor(Qt::red)))
        return fail(QStringLiteral("picture %1").arg(frame.pixelColor(20, 20).name()));
    // The text's glyphs: some pixels of its box are near white.
    int lightPixels = 0;
    for (int y = 10; y < 50; ++y) {
        for (int x = 50; x < 110; ++x)
            lightPixels += frame.pixelColor(x, y).lightness() > 200 ? 1 : 0;
    }
    if (lightPixels < 20)
        return fail(QStringLiteral("no text drawn (%1 light pixels)").arg(lightPixels));
    std::printf("frame right (%d light pixels of text)\n", lightPixels);

    // The private temporary folder takes what the game writes.
    QFile note(root + QStringLiteral("/temp/note.txt"));
    if (!note.open(QIODevice::WriteOnly) || note.write("ok") != 2)
        return fail(QStringLiteral("temporary folder not writable: ") + note.errorString());
    return 0;
}
