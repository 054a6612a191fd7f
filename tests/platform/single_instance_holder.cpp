// A second program for the single-copy tests: takes the lock for a title in a folder, listens,
// and reports on standard output ("primary" or "secondary", "listening", one "activated" per
// request), until it is killed.
//
//   single_instance_holder <title> <folder>
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    SingleInstance instance(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]));
    auto say = [](const char* line) {
        std::printf("%s\n", line);
        std::fflush(stdout);
    };
    if (!instance.tryBecomePrimary()) {
        say("secondary");
        return 1;
    }
    say("primary");
    QObject::connect(&instance, &SingleInstance::activationRequested, [&] { say("activated"); });
    instance.startListening();
    say(instance.isListening() ? "listening" : "not listening");
    return app.exec();
}
