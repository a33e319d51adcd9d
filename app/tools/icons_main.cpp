// Build-time tool: renders the application icon's SVG into the PNG sizes of the freedesktop
// icon theme: autelia-icons SVG OUTDIR writes OUTDIR/<n>x<n>/apps/<name>.png.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: autelia-icons SVG OUTDIR NAME\n");
        return 2;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImageReader reader(args.at(1));
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        if (image.isNull() || !QDir().mkpath(dir) ||
            !image.save(QStringLiteral("%1/%2.png").arg(dir, args.at(3)))) {
            std::fprintf(stderr, "autelia-icons: %s at %d: %s\n", qPrintable(args.at(1)), size,
                         qPrintable(reader.errorString()));
            return 1;
        }
    }
    return 0;
}
