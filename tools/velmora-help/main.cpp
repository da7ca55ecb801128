// Renders the help document (HTML) into merwast.pdf, the file F1 opens from the program folder.
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A missing or extra argument gives exit code 2; a source file that cannot be read gives 1.
    if (argc != 3) {
        std::fprintf(stderr, "użycie: velmora-help PLIK.html PLIK.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Nie można odczytać pliku %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    document.setHtml(QString::fromUtf8(source.readAll()));
    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(QStringLiteral("Velmora — pomoc"));
    document.print(&writer);
    // The exit code depends only on whether the PDF file exists after printing.
    return QFile::exists(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
