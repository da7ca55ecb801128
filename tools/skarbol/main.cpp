// Skarbol: the archiver program the "skarbol" action starts with the data-source name.
#include "platform/archive/ArchiverProgram.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    return archive::RunArchiverProgram(QCoreApplication::arguments().mid(1));
}
