// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The floor of start-up for bench/lado_a_lado.sh: a Qt 6 program that does nothing but show
// an icon in the tray, as quickly as Qt can.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QPixmap imagem(22, 22);
    imagem.fill(Qt::darkGray);
    QSystemTrayIcon icone{QIcon(imagem)};
    icone.show();
    return QApplication::exec();
}
