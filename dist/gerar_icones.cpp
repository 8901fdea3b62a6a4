// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// Renders the application icon's SVG into the PNG sizes of the hicolor theme, at build time:
//   tarvelo_icones <arte.svg> <pasta> <tamanho>…  →  <pasta>/<N>x<N>/apps/tarvelo.png

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    // No display is needed to paint into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: tarvelo_icones ARTE.svg PASTA TAMANHO...\n");
        return 2;
    }
    QSvgRenderer arte{QString::fromLocal8Bit(argv[1])};
    if (!arte.isValid()) {
        std::fprintf(stderr, "tarvelo_icones: %s is not a valid SVG\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int lado = QString::fromLocal8Bit(argv[i]).toInt();
        if (lado <= 0) return 2;
        QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        QPainter pintor(&imagem);
        pintor.setRenderHint(QPainter::Antialiasing);
        arte.render(&pintor, QRectF(0, 0, lado, lado));
        pintor.end();
        const QString pasta = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(lado);
        if (!QDir().mkpath(pasta) || !imagem.save(pasta + QStringLiteral("/tarvelo.png"))) {
            std::fprintf(stderr, "tarvelo_icones: cannot write %s\n", qPrintable(pasta));
            return 1;
        }
    }
    return 0;
}
