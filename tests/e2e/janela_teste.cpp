// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
// A plain window of a solid colour for the end-to-end tests: it sits below the highlight to
// show what the overlays do to the screen, and reports every button press and key press it
// receives on standard output, so a test can tell that a click went through the overlay or
// that a global hotkey never reached the focused window.
//
//   tarvelo_janela_teste --cor 255,0,0 --quadro 100,100,400,300 [--entradas] [--outra-cor 0,0,255]
//
// With --entradas it also reports the pointer entering it ("entrou"): a native Wayland window
// knows no global position, and a desktop that lets the pointer through must still say so.
// With --outra-cor, SIGUSR1 switches it between its two colours: what lies under an overlay
// changes without the overlay losing the keyboard or the pointer.

#include <QApplication>
#include <QColor>
#include <QEnterEvent>
#include <QCommandLineParser>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <utility>

#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

class Janela : public QWidget {
public:
    Janela(QColor cor, bool entradas) : QWidget(nullptr, Qt::FramelessWindowHint), cor_(cor), entradas_(entradas) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), cor_);
        // Each colour switch is said once painted: what shows over it is judged after that.
        if (outra_.isValid()) {
            std::printf("pintada %d,%d,%d\n", cor_.red(), cor_.green(), cor_.blue());
            std::fflush(stdout);
        }
        if (!pronta_) {
            pronta_ = true;
            std::printf("pronta\n");
            std::fflush(stdout);
        }
    }

    void enterEvent(QEnterEvent*) override {
        if (!entradas_) return;
        std::printf("entrou\n");
        std::fflush(stdout);
    }

    void mousePressEvent(QMouseEvent* evento) override {
        const char* botao = evento->button() == Qt::LeftButton    ? "esquerdo"
                            : evento->button() == Qt::RightButton ? "direito"
                                                                  : "outro";
        const QPoint p = evento->globalPosition().toPoint();
        std::printf("clique %s %d %d\n", botao, p.x(), p.y());
        std::fflush(stdout);
    }

    void keyPressEvent(QKeyEvent* evento) override {
        switch (evento->key()) {
        // Modifiers and lock keys alone are no key of a combination.
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_Shift:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_NumLock:
        case Qt::Key_CapsLock: return;
        default: break;
        }
        const QString tecla = QKeySequence(evento->keyCombination()).toString(QKeySequence::PortableText);
        std::printf("tecla %s\n", qPrintable(tecla));
        std::fflush(stdout);
    }

public:
    void trocarCor() {
        std::swap(cor_, outra_);
        update();
    }
    void definirOutraCor(QColor outra) { outra_ = outra; }

private:
    QColor cor_;
    QColor outra_;
    bool entradas_ = false;
    bool pronta_ = false;
};

QList<int> numeros(const QString& texto) {
    QList<int> lista;
    for (const QString& parte : texto.split(',')) lista << parte.toInt();
    return lista;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken through a descriptor, never by a handler: blocked before Qt starts its threads,
    // which would otherwise inherit it unblocked and die of it.
    sigset_t conjunto;
    sigemptyset(&conjunto);
    sigaddset(&conjunto, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &conjunto, nullptr);
    QApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addOption({"cor", "R,G,B", "cor", "255,0,0"});
    opcoes.addOption({"quadro", "X,Y,L,A", "quadro", "100,100,400,300"});
    opcoes.addOption({"entradas", "report the pointer entering the window"});
    opcoes.addOption({"outra-cor", "R,G,B", "outra-cor"});
    opcoes.process(app);

    const QList<int> cor = numeros(opcoes.value("cor"));
    const QList<int> quadro = numeros(opcoes.value("quadro"));
    if (cor.size() != 3 || quadro.size() != 4) return 2;

    Janela janela(QColor(cor[0], cor[1], cor[2]), opcoes.isSet("entradas"));
    janela.setGeometry(QRect(quadro[0], quadro[1], quadro[2], quadro[3]));
    janela.show();

    std::unique_ptr<QSocketNotifier> sinal;
    if (opcoes.isSet("outra-cor")) {
        const QList<int> outra = numeros(opcoes.value("outra-cor"));
        if (outra.size() != 3) return 2;
        janela.definirOutraCor(QColor(outra[0], outra[1], outra[2]));
        const int fd = signalfd(-1, &conjunto, SFD_CLOEXEC);
        if (fd < 0) return 2;
        sinal = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(sinal.get(), &QSocketNotifier::activated, [fd, &janela] {
            signalfd_siginfo info;
            if (read(fd, &info, sizeof info) == sizeof info) janela.trocarCor();
        });
    }
    return app.exec();
}
