// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/ponteiro_direto_x11.h"

#include "plataforma/x11/conexao_x11.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

using x11::PonteiroDiretoX11;
using x11::Resposta;

constexpr int espera = 5000;  // ms, bound of every wait for the server
const QRect geometria(100, 100, 300, 200);
// Where each script ends with a click, so a wait can tell that everything before it came.
const QPoint fim(290, 190);

struct Evento {
    QEvent::Type tipo;
    Qt::MouseButton botao;
    Qt::MouseButtons botoes;
    Qt::KeyboardModifiers modificadores;
    QPointF local;
    QPointF global;
    bool operator==(const Evento&) const = default;
};

void PrintTo(const Evento& e, std::ostream* os) {
    *os << "{type " << int(e.tipo) << ", button " << int(e.botao) << ", buttons " << int(e.botoes) << ", mods 0x"
        << std::hex << int(e.modificadores) << std::dec << ", at " << e.local.x() << "," << e.local.y() << ", global "
        << e.global.x() << "," << e.global.y() << "}";
}

// Every mouse event a window gets, moves without a button included.
class Gravador final : public QWidget {
public:
    Gravador() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::Tool) {
        setMouseTracking(true);
        setGeometry(geometria);
    }
    std::vector<Evento> eventos;

    bool terminou() const {
        return !eventos.empty() && eventos.back().tipo == QEvent::MouseButtonRelease && eventos.back().local == QPointF(fim);
    }

protected:
    bool event(QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const auto* m = static_cast<QMouseEvent*>(evento);
            eventos.push_back({m->type(), m->button(), m->buttons(), m->modifiers(), m->position(), m->globalPosition()});
            return true;
        }
        default: return QWidget::event(evento);
        }
    }
};

std::vector<Evento> rodar(Gravador& janela, const QStringList& roteiro) {
    janela.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // The pause between steps keeps Qt's own reader from merging two moves that wait together.
    QStringList argumentos{"mousemove", "50", "50"};
    for (const QString& passo : roteiro) {
        if (passo.startsWith(QLatin1String("mousemove"))) {
            const QStringList partes = passo.split(' ');
            argumentos << "sleep" << "0.05" << "mousemove" << QString::number(geometria.x() + partes[1].toInt())
                       << QString::number(geometria.y() + partes[2].toInt());
        } else {
            argumentos << "sleep" << "0.05" << passo.split(' ');
        }
    }
    argumentos << "sleep" << "0.05" << "mousemove" << QString::number(geometria.x() + fim.x())
               << QString::number(geometria.y() + fim.y()) << "sleep" << "0.05" << "click" << "1"
               << "mousemove" << "50" << "50";
    EXPECT_EQ(QProcess::execute("xdotool", argumentos), 0) << argumentos.join(' ').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela.terminou(); }, espera));
    // The double click of the end mark depends on what came before; it is not compared.
    return janela.eventos;
}

struct Caso {
    const char* nome;
    QStringList roteiro;
};

class PonteiroDiretoNoX : public testing::TestWithParam<Caso> {};

xcb_connection_t* conexaoDoQt() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Whether Qt's connection still selects presses, releases or moves on the window for any device.
bool qtSelecionaPonteiro(xcb_window_t janela) {
    xcb_connection_t* c = conexaoDoQt();
    Resposta<xcb_input_xi_get_selected_events_reply_t> r(
        xcb_input_xi_get_selected_events_reply(c, xcb_input_xi_get_selected_events(c, janela), nullptr));
    EXPECT_TRUE(r);
    if (!r) return false;
    constexpr std::uint32_t ponteiro = XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_BUTTON_RELEASE |
                                       XCB_INPUT_XI_EVENT_MASK_MOTION;
    for (auto it = xcb_input_xi_get_selected_events_masks_iterator(r.get()); it.rem > 0;
         xcb_input_event_mask_next(&it)) {
        if (it.data->mask_len > 0 && (*xcb_input_event_mask_mask(it.data) & ponteiro) != 0) return true;
    }
    return false;
}

// Moves without a button depend on when Qt handles the pointer entering the window, which
// its own connection reports: they are left out.
std::vector<Evento> comBotao(std::vector<Evento> eventos) {
    std::erase_if(eventos, [](const Evento& e) { return e.tipo == QEvent::MouseMove && e.botoes == Qt::NoButton; });
    return eventos;
}

std::vector<Evento> semMovimentos(std::vector<Evento> eventos) {
    std::erase_if(eventos, [](const Evento& e) { return e.tipo == QEvent::MouseMove; });
    return eventos;
}

bool contidos(const std::vector<Evento>& parte, const std::vector<Evento>& todos) {
    auto it = todos.begin();
    for (const Evento& e : parte) {
        it = std::find(it, todos.end(), e);
        if (it == todos.end()) return false;
        ++it;
    }
    return true;
}

// What the window gets through the private connection is what Qt's own would have given:
// the same presses, releases and double clicks, with the same buttons, modifiers and
// positions, and every move Qt gave in between. Qt's own reader sometimes drops the first
// move after a press; the direct way keeps it.
TEST_P(PonteiroDiretoNoX, GivesTheWindowTheEventsQtWouldHaveGiven) {
    std::vector<Evento> peloQt;
    {
        Gravador janela;
        peloQt = comBotao(rodar(janela, GetParam().roteiro));
    }
    PonteiroDiretoX11 ponteiro;
    Gravador janela;
    ponteiro.assumir(&janela);
    ASSERT_FALSE(qtSelecionaPonteiro(xcb_window_t(janela.winId())));
    const std::vector<Evento> direto = comBotao(rodar(janela, GetParam().roteiro));
    EXPECT_EQ(semMovimentos(direto), semMovimentos(peloQt));
    EXPECT_TRUE(contidos(peloQt, direto)) << testing::PrintToString(direto) << "\nlacks some of\n"
                                          << testing::PrintToString(peloQt);
}

INSTANTIATE_TEST_SUITE_P(
    Roteiros, PonteiroDiretoNoX,
    testing::Values(
        Caso{"LeftDrag", {"mousemove 20 20", "mousedown 1", "mousemove 40 25", "mousemove 60 31", "mouseup 1"}},
        Caso{"RightMiddleBackAndForwardClicks", {"mousemove 30 30", "click 3", "click 2", "click 8", "click 9"}},
        Caso{"WheelIsNoPress", {"mousemove 30 30", "click 4", "click 5", "click 6", "click 7"}},
        Caso{"ShiftAndControlHeld", {"mousemove 30 30", "keydown shift", "click 1", "keydown ctrl",
                                     "mousedown 1", "mousemove 50 50", "mouseup 1", "keyup ctrl", "keyup shift"}},
        Caso{"SecondButtonDuringADrag", {"mousemove 20 20", "mousedown 1", "mousemove 30 30", "mousedown 3",
                                         "mousemove 40 40", "mouseup 3", "mousemove 50 50", "mouseup 1"}},
        Caso{"DoubleClick", {"mousemove 30 30", "click --repeat 2 --delay 40 1"}},
        Caso{"DragOutOfTheWindowStaysWithIt", {"mousemove 250 150", "mousedown 1", "mousemove 350 260",
                                               "mousemove 320 100", "mouseup 1"}}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST(PonteiroDiretoTomada, QtStopsReadingThePointerOfHandedOverWindowsOnly) {
    PonteiroDiretoX11 ponteiro;
    Gravador tomada;
    Gravador outra;
    const auto id = [](QWidget& j) { return xcb_window_t(j.winId()); };
    ASSERT_TRUE(qtSelecionaPonteiro(id(tomada)));
    ponteiro.assumir(&tomada);
    // Twice is once.
    ponteiro.assumir(&tomada);
    EXPECT_FALSE(qtSelecionaPonteiro(id(tomada)));
    EXPECT_TRUE(qtSelecionaPonteiro(id(outra)));
}

TEST(PonteiroDiretoTomada, EachNewWindowIsTakenAfterTheLastWentAway) {
    // As drawing mode does: a new canvas each time it opens, on the same connection.
    PonteiroDiretoX11 ponteiro;
    for (int vez = 0; vez < 2; ++vez) {
        Gravador janela;
        ponteiro.assumir(&janela);
        EXPECT_FALSE(qtSelecionaPonteiro(xcb_window_t(janela.winId()))) << "opening " << vez;
        const std::vector<Evento> eventos = rodar(janela, {"mousemove 20 20", "mousedown 1", "mousemove 30 30",
                                                           "mouseup 1"});
        EXPECT_TRUE(std::any_of(eventos.begin(), eventos.end(), [](const Evento& e) {
            return e.tipo == QEvent::MouseMove && e.botoes == Qt::LeftButton && e.local == QPointF(30, 30);
        })) << "opening " << vez;
    }
}

}  // namespace
}  // namespace tarvelo
