// Writes the synthetic sample of daily bars the workbench ships:
// make_bar_sample samples/随机游走样例-日线.csv

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "core/files/TextFile.h"
#include "core/prices/RandomWalk.h"

// Generates the sample bars and writes them to the one path given, exiting with 2 on a wrong
// argument count and 1, with the reason on stderr, when writing fails.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program name counts, so 2 means one path.
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: make_bar_sample <file.csv>\n");
        return 2;
    }
    QString reason;
    if (!writeFileAtomically(arguments[1], prices::randomWalkSampleFile(), &reason)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[1]), qPrintable(reason));
        return 1;
    }
    return 0;
}
