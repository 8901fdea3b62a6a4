// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a drag for bench/lado_a_lado.sh: a see-through Qt 6 window over the whole
// screen, made as the drawing window is, that takes every mouse move and paints nothing.
// What a drag costs it is what Qt's own way from the X server to a widget costs.
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace {

class Janela final : public QWidget {
public:
    Janela()
        : QWidget(nullptr,
                  Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint | Qt::Tool) {
        setAttribute(Qt::WA_TranslucentBackground);
        setCursor(Qt::CrossCursor);
    }

    int movimentos = 0;

protected:
    void mousePressEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent*) override { ++movimentos; }
    void mouseReleaseEvent(QMouseEvent*) override {}
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Janela janela;
    janela.setGeometry(QGuiApplication::primaryScreen()->geometry());
    janela.show();
    janela.activateWindow();
    return QApplication::exec();
}
