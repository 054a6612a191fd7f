// lang-coverage [--report-only] <program folder>
//
// Lists, one line each, the texts that a language lacks in a program folder: ids that a string
// library lacks against EN.dll (or whose placeholders it drops), games not named in a
// library's language, movie text tables without that language, help pages a language lacks in
// Help.chm and skin captions naming a string id a library lacks (coverage.h says what is
// checked). Exits with 1 when there is any gap (0 with --report-only), with 2 when called
// wrongly. Nothing in the folder is written.

#include "coverage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cstdio>

namespace {

void print(FILE* stream, const QString& line)
{
    std::fprintf(stream, "%s\n", line.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The program's own readers say what they open; only the gaps matter here.
    QLoggingCategory::setFilterRules(QStringLiteral("trellis.*.debug=false"));
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool reportOnly = args.removeAll(QStringLiteral("--report-only")) > 0;
    if (args.size() != 1 || args.first().startsWith(u'-')) {
        print(stderr, QStringLiteral("usage: lang-coverage [--report-only] <program folder>"));
        return 2;
    }
    const QFileInfo folder(args.first());
    if (!folder.isDir()) {
        print(stderr, QStringLiteral("lang-coverage: %1 is not a folder").arg(args.first()));
        return 2;
    }
    const QStringList gaps = LanguageGaps(folder.absoluteFilePath());
    for (const QString& gap : gaps)
        print(stdout, gap);
    print(stderr, QStringLiteral("lang-coverage: %1 gap(s) in %2 (languages: %3)")
                      .arg(gaps.size())
                      .arg(args.first(), LibraryLanguages(folder.absoluteFilePath()).join(u' ')));
    return gaps.isEmpty() || reportOnly ? 0 : 1;
}
