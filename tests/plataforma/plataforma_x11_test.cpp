// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "plataforma/x11/plataforma_x11.h"

#include "plataforma/coordenadas.h"
#include "plataforma/x11/conexao_x11.h"

#include "impressao.h"

#include <QColor>
#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QLoggingCategory>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tarvelo {
namespace {

using x11::AppDaFrenteX11;
using x11::CompositorX11;
using x11::ConexaoX11;
using x11::MonitorMouseX11;
using x11::NiveisX11;
using x11::PlataformaX11;

// Xvfb runs with one 1280x800 screen: core y = 800 - root y.
constexpr double alturaDaTela = 800;
constexpr int espera = 5000;  // ms, bound of every wait for the server

// Waits for the program to end and expects exit code 0; a program that cannot start gives a
// negative code and fails too. ASSERT only leaves this helper: the calling test is marked as
// failed but runs on.
void xdotool(const QStringList& argumentos) {
    ASSERT_EQ(QProcess::execute("xdotool", argumentos), 0) << argumentos.join(' ').toStdString();
}

// The log lines of the "tarvelo" category, collected while alive.
class CapturaDiario {
public:
    // The list is static and outlives each capture, so it is emptied here; a test then sees only
    // its own lines.
    CapturaDiario() {
        linhas().clear();
        // Qt takes a plain function pointer, so the lambda cannot capture this object and writes
        // to the static list. Messages of other categories are dropped while it is installed, not
        // handed to the earlier handler.
        anterior_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& contexto, const QString& texto) {
            if (contexto.category != nullptr && std::string(contexto.category) == "tarvelo") {
                linhas().push_back(texto.toStdString());
            }
        });
    }
    // Puts the earlier handler back, so two captures alive at once would have to end in reverse
    // order.
    ~CapturaDiario() { qInstallMessageHandler(anterior_); }
    static std::vector<std::string>& linhas() {
        static std::vector<std::string> l;
        return l;
    }

private:
    QtMessageHandler anterior_;
};

struct Registro {
    std::vector<Ponto> movimentos;
    std::vector<std::pair<Ponto, Botao>> cliques;

    // The callbacks hold a pointer to this Registro, so it must not move or go away while the
    // monitor can still report.
    void ligarA(MonitorMouse& mouse) {
        mouse.aoMexer = [this](Ponto p) { movimentos.push_back(p); };
        mouse.aoClicar = [this](Ponto p, Botao b) { cliques.emplace_back(p, b); };
    }
};

// Each test starts with the pointer at root (200, 300), which is (200, 500) in core points, and
// with both callbacks recording. The monitor is not switched on here, as several tests look at it
// before its first start.
class MonitorMouseNoX : public testing::Test {
protected:
    void SetUp() override {
        // A warp produces no raw motion, so the monitor starts from a known, quiet place.
        xdotool({"mousemove", "200", "300"});
        registro.ligarA(mouse);
    }
    // Listening (again), the monitor hears a click made now and no move before it: the
    // server keeps the order, so an old move would be in before the click. Then a move.
    void ouveSoOQueVemAgora() {
        // A click serves as the marker because it leaves the pointer in place: any move found once
        // it has arrived must be older.
        xdotool({"click", "1"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !registro.cliques.empty(); }, espera));
        EXPECT_TRUE(registro.movimentos.empty()) << testing::PrintToString(registro.movimentos);
        xdotool({"mousemove_relative", "1", "1"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !registro.movimentos.empty(); }, espera));
        // Counts on the caller having moved the pointer by (1, 1) since SetUp: 200 + 1 + 1 gives
        // 202, and 300 + 1 + 1 gives root y 302, which is 498 in the core. A caller that moved it
        // otherwise would fail here.
        EXPECT_EQ(registro.movimentos.back(), (Ponto{202, alturaDaTela - 302}));
    }
    MonitorMouseX11 mouse;
    Registro registro;
};

TEST_F(MonitorMouseNoX, ReportsAMoveAtTheCorePointOfThePointer) {
    ASSERT_TRUE(mouse.ligar());
    // The "--" ends xdotool's options, so that -2 is read as a distance.
    xdotool({"mousemove_relative", "--", "3", "-2"});
    // Root y falls from 300 to 298, so core y rises from 500 to 502: the two axes point in
    // opposite directions.
    const Ponto esperado{203, alturaDaTela - 298};
    // Only the last point is compared, which leaves the monitor free to report steps on the way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !registro.movimentos.empty() && registro.movimentos.back() == esperado; },
                                espera))
        << testing::PrintToString(registro.movimentos);
    EXPECT_TRUE(registro.cliques.empty());
}

TEST_F(MonitorMouseNoX, ABurstOfMovesEndsAtTheLastPoint) {
    ASSERT_TRUE(mouse.ligar());
    // Moves keep arriving while each batch waits for its pointer query; none may be
    // left in the connection's queue, unseen until the mouse moves again.
    QStringList rajada;
    // All sixty steps go into one xdotool run, so they follow each other closely instead of being
    // spaced out by the start of sixty processes.
    for (int i = 0; i < 60; ++i) rajada << "mousemove_relative" << "1" << "0";
    xdotool(rajada);
    // Sixty steps of 1 from x = 200 end at 260. The number of reports is left open, since several
    // moves may be merged into one.
    const Ponto esperado{260, alturaDaTela - 300};
    EXPECT_TRUE(QTest::qWaitFor([&] { return !registro.movimentos.empty() && registro.movimentos.back() == esperado; },
                                espera))
        << testing::PrintToString(registro.movimentos);
}

// X numbers the buttons 1 left, 2 middle, 3 right, and 4 and 5 for the wheel. The sequence 2, 4,
// 1, 5, 3, 1 must therefore come out as left, right, left.
TEST_F(MonitorMouseNoX, ReportsLeftAndRightClicksInOrderButNeitherMiddleNorWheel) {
    ASSERT_TRUE(mouse.ligar());
    // The server keeps the order: once the last click is in, the ones before were handled.
    xdotool({"click", "2", "click", "4", "click", "1", "click", "5", "click", "3", "click", "1"});
    const Ponto aqui{200, alturaDaTela - 300};
    const std::vector<std::pair<Ponto, Botao>> esperados{
        {aqui, Botao::esquerdo}, {aqui, Botao::direito}, {aqui, Botao::esquerdo}};
    // Waits for at least three clicks, so that a surplus one shows up as a difference in the
    // comparison below and not as a timeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return registro.cliques.size() >= esperados.size(); }, espera));
    EXPECT_EQ(registro.cliques, esperados);
    EXPECT_TRUE(registro.movimentos.empty()) << testing::PrintToString(registro.movimentos);
}

TEST_F(MonitorMouseNoX, AMiddleButtonDragIsAMoveAndNoClick) {
    ASSERT_TRUE(mouse.ligar());
    // The pointer moves while the middle button is down, a state in which the monitor must go on
    // reporting moves.
    xdotool({"mousedown", "2", "mousemove_relative", "2", "2", "mouseup", "2"});
    const Ponto esperado{202, alturaDaTela - 302};
    EXPECT_TRUE(QTest::qWaitFor([&] { return !registro.movimentos.empty() && registro.movimentos.back() == esperado; },
                                espera));
    // The press came before the move, so a press wrongly taken for a click would already be in the
    // list by now.
    EXPECT_TRUE(registro.cliques.empty());
}

// The application's Mouse logs the start and stop lines; the backend stays quiet.
TEST_F(MonitorMouseNoX, RepeatedStartsAndStopsAreHarmlessAndSilent) {
    CapturaDiario diario;
    // Stopping a monitor that was never started has to be harmless as well; at this point it has
    // no connection yet.
    mouse.desligar();
    EXPECT_TRUE(mouse.ligar());
    EXPECT_TRUE(mouse.ligar());
    EXPECT_TRUE(mouse.ligado());
    mouse.desligar();
    mouse.desligar();
    EXPECT_FALSE(mouse.ligado());
    EXPECT_TRUE(CapturaDiario::linhas().empty());
}

TEST_F(MonitorMouseNoX, StoppedMonitorHearsNothingAndCanStartAgain) {
    ASSERT_TRUE(mouse.ligar());
    mouse.desligar();

    // A second monitor proves the move happened; the stopped one keeps its connection, but
    // with nothing selected on it.
    MonitorMouseX11 testemunha;
    Registro visto;
    visto.ligarA(testemunha);
    ASSERT_TRUE(testemunha.ligar());
    xdotool({"mousemove_relative", "1", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !visto.movimentos.empty(); }, espera));
    EXPECT_TRUE(registro.movimentos.empty());

    // Started again, it hears nothing of what happened while it rested.
    ASSERT_TRUE(mouse.ligar());
    // The witnessed move left the pointer at (201, 301), which is where this check expects to
    // start from.
    ouveSoOQueVemAgora();
}

TEST_F(MonitorMouseNoX, APreparedMonitorHearsNothingUntilSwitchedOn) {
    CapturaDiario diario;
    // preparar gets the connection ready without listening, so that ligar has less left to do.
    mouse.preparar();
    EXPECT_FALSE(mouse.ligado());
    // This move falls between preparing and starting. It must never be reported, and it also
    // brings the pointer to the (201, 301) that the final check counts on.
    xdotool({"mousemove_relative", "1", "1"});
    ASSERT_TRUE(mouse.ligar());
    ouveSoOQueVemAgora();
    EXPECT_TRUE(CapturaDiario::linhas().empty());
}

TEST_F(MonitorMouseNoX, AtRestItTellsWhereThePointerIsAsQtDoes) {
    // Without a connection there is nobody to ask, and the answer is no value rather than some
    // default point.
    EXPECT_EQ(mouse.ponteiroEmRepouso(), std::nullopt);  // no connection yet
    mouse.preparar();
    const Ponto aqui{200, alturaDaTela - 300};
    EXPECT_EQ(mouse.ponteiroEmRepouso(), aqui);
    // Qt's own cursor position, put through the conversion the application uses, must give the
    // same point, so the two sources can stand in for each other.
    EXPECT_EQ(coordenadas::paraCore(QCursor::pos()), aqui);
    // Listening, the reader owns the connection.
    ASSERT_TRUE(mouse.ligar());
    EXPECT_EQ(mouse.ponteiroEmRepouso(), std::nullopt);
    mouse.desligar();
    xdotool({"mousemove", "210", "320"});
    // Stopping makes the question possible again, and the answer is fresh: root (210, 320) is core
    // (210, 480), a move the stopped monitor never reported.
    EXPECT_EQ(mouse.ponteiroEmRepouso(), (Ponto{210, alturaDaTela - 320}));
}

TEST_F(MonitorMouseNoX, ACallbackMayStopTheMonitorInTheMiddleOfABatch) {
    // Replaces the callback set in SetUp. It stops the monitor from inside its own report, while
    // the clicks that follow may already have been read.
    mouse.aoClicar = [&](Ponto p, Botao b) {
        registro.cliques.emplace_back(p, b);
        mouse.desligar();
    };
    ASSERT_TRUE(mouse.ligar());
    // Three clicks in one run are likely to arrive together, so the last two would be delivered if
    // the reader did not check again after each callback.
    xdotool({"click", "1", "click", "3", "click", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !registro.cliques.empty(); }, espera));
    EXPECT_FALSE(mouse.ligado());
    EXPECT_EQ(registro.cliques.size(), 1U);
}

// Guards a trap of xcb: reading a reply also takes any events in front of it off the socket. They
// then wait in memory, and a reader woken only by new traffic would not notice them.
TEST(ConexaoNoX, EventsPulledInWithAReplyAreReadWithoutNewTraffic) {
    QString erro;
    std::unique_ptr<ConexaoX11> conexao = ConexaoX11::abrir(erro);
    ASSERT_TRUE(conexao) << erro.toStdString();
    xcb_connection_t* c = conexao->xcb();
    const xcb_window_t janela = xcb_generate_id(c);
    const std::uint32_t mascara = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // An input-only window that is never mapped is enough, since property changes are reported for
    // it all the same. The mask is selected on creation, so no change can slip by before it.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, janela, conexao->raiz(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mascara);
    const auto mudar = [&] {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, janela, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 1, "x");
    };

    int leituras = 0;
    int avisos = 0;
    conexao->aoLer([&] {
        ++leituras;
        while (xcb_generic_event_t* evento = conexao->proximoEvento()) {
            // The top bit marks events sent by another client and is masked off before the type is
            // compared.
            if ((evento->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) ++avisos;
            // xcb hands over each event as allocated memory that the reader has to free.
            std::free(evento);
        }
        // Only on the first reading: a change made on every reading would bring another event each
        // time and never come to rest.
        if (leituras == 1) {
            // The notification precedes the reply on the wire, so waiting for the reply
            // moves it into xcb's queue and leaves the socket quiet.
            mudar();
            // The focus itself is of no interest; this is just a cheap request with a reply to
            // wait for.
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        }
    });
    mudar();
    // xcb keeps requests in a buffer. Without the flush the first change might never leave, and
    // the reading would not start.
    xcb_flush(c);
    // Two notices are due: one from the change made outside, and one from the change made during
    // the first reading, which comes only if the connection looks into its queue again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return avisos == 2; }, espera)) << avisos;
}

TEST(MonitorMouseSemServidor, LigarAnswersFalseWithAWarning) {
    const QByteArray display = qgetenv("DISPLAY");
    // Set before either object is built, as both look for the server through DISPLAY.
    qputenv("DISPLAY", ":65000");  // no server there
    CapturaDiario diario;
    MonitorMouseX11 mouse;
    const bool ligou = mouse.ligar();
    CompositorX11 compositor;  // and the compositor watch stays inactive
    // Put back before the first check, so that a failing ASSERT cannot leave later tests without
    // their server.
    qputenv("DISPLAY", display);

    EXPECT_FALSE(ligou);
    EXPECT_FALSE(mouse.ligado());
    EXPECT_FALSE(compositor.ativo());
    // One warning from each object. More would mean that a single failure is logged twice.
    ASSERT_EQ(CapturaDiario::linhas().size(), 2U);
    // rfind with position 0 finds the text only at the very start, so this reads as "begins with".
    EXPECT_EQ(CapturaDiario::linhas()[0].rfind("acompanhamento do mouse indisponível", 0), 0U);
}

// A compositing manager of our own for the test; killed with the test whatever happens.
class Picom {
public:
    Picom() {
        processo_.setProcessChannelMode(QProcess::ForwardedChannels);
        // An empty configuration keeps the settings of whoever runs the tests out of it, and
        // xrender needs no OpenGL.
        processo_.start("picom", {"--backend", "xrender", "--config", "/dev/null"});
    }
    ~Picom() { parar(); }
    // Says only that the process runs, not that it composites yet; the test still has to wait for
    // the watch to report it.
    bool comecou() { return processo_.waitForStarted(espera); }
    // May be called twice, by the test and again by the destructor; the second call finds the
    // process gone and returns. It asks politely first, then kills, and waits even after that, so
    // that no running process is left when the QProcess is destroyed.
    void parar() {
        if (processo_.state() == QProcess::NotRunning) return;
        processo_.terminate();
        if (!processo_.waitForFinished(espera)) {
            processo_.kill();
            processo_.waitForFinished(espera);
        }
    }

private:
    QProcess processo_;
};

TEST(CompositorNoX, SeesACompositorStartAndStop) {
    CompositorX11 compositor;
    std::vector<bool> mudancas;
    const auto observacao = compositor.observar([&](bool ativo) { mudancas.push_back(ativo); });
    // The test needs a server without a compositor; one already running would make the expected
    // changes meaningless.
    ASSERT_FALSE(compositor.ativo());

    auto picom = std::make_unique<Picom>();
    ASSERT_TRUE(picom->comecou());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mudancas.empty(); }, espera));
    EXPECT_EQ(mudancas, std::vector<bool>{true});
    EXPECT_TRUE(compositor.ativo());
    // One created while the compositor runs knows it from the start.
    EXPECT_TRUE(CompositorX11().ativo());

    picom->parar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return mudancas.size() >= 2; }, espera));
    // One start and one stop give exactly two reports, with no repeats of the same state in
    // between.
    EXPECT_EQ(mudancas, (std::vector<bool>{true, false}));
    EXPECT_FALSE(compositor.ativo());
}

// The root's children, bottom to top, as the server stacks them.
std::vector<xcb_window_t> pilha() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    std::vector<xcb_window_t> filhos;
    if (xcb_connection_has_error(c) == 0) {
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        if (xcb_query_tree_reply_t* arvore = xcb_query_tree_reply(c, xcb_query_tree(c, raiz), nullptr)) {
            const xcb_window_t* inicio = xcb_query_tree_children(arvore);
            // The children live inside the reply, so they are copied before it is freed.
            filhos.assign(inicio, inicio + xcb_query_tree_children_length(arvore));
            std::free(arvore);
        }
    }
    // Needed after a failed connect too, since xcb_connect returns an object even then.
    xcb_disconnect(c);
    return filhos;
}

// Keeps the end of the list, where the topmost windows are: from {1, 2, 3, 4} topo(2) leaves {3,
// 4}. With fewer windows than asked for it returns them all. Unmapped windows count too, because
// the server keeps them in the tree.
std::vector<xcb_window_t> topo(std::size_t quantas) {
    std::vector<xcb_window_t> filhos = pilha();
    if (filhos.size() > quantas) filhos.erase(filhos.begin(), filhos.end() - static_cast<std::ptrdiff_t>(quantas));
    return filhos;
}

// Bypassing the window manager leaves the stacking to the test and the code under test alone. The
// windows differ only in x and are 100 by 100.
std::unique_ptr<QWidget> janelaDeTeste(int x) {
    auto janela = std::make_unique<QWidget>(
        nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint | Qt::Tool);
    janela->setAttribute(Qt::WA_ShowWithoutActivating);
    janela->setGeometry(x, 100, 100, 100);
    return janela;
}

// winId creates the native window when there is none yet, so asking for a window that was never
// shown would add it to the server's tree.
xcb_window_t x(const std::unique_ptr<QWidget>& janela) { return static_cast<xcb_window_t>(janela->winId()); }

TEST(NiveisNoX, RestacksOurShownWindowsInLevelOrderAboveTheRest) {
    NiveisX11 niveis;
    auto balao = janelaDeTeste(0);
    auto camada = janelaDeTeste(50);
    auto dica = janelaDeTeste(100);     // registered, never shown
    auto alheia = janelaDeTeste(150);   // not ours
    auto destruida = janelaDeTeste(200);
    niveis.registrar(balao.get(), Nivel::painel);
    niveis.registrar(camada.get(), Nivel::camada);
    niveis.registrar(dica.get(), Nivel::dica);
    niveis.registrar(destruida.get(), Nivel::dica);

    balao->show();
    camada->show();
    destruida->show();
    alheia->show();
    // Destroyed while registered and shown: restacking must neither name its id to the server nor
    // stumble over the gap in the order.
    destruida.reset();
    // The starting point has to be reached first, with the foreign window on top; otherwise the
    // order after the restack might be there by luck.
    ASSERT_TRUE(QTest::qWaitFor([&] { return topo(2) == std::vector{x(camada), x(alheia)}; }, espera));

    niveis.empilhar();
    // The painel window goes above the camada one although it was shown first, and the foreign
    // window sinks below both.
    EXPECT_TRUE(QTest::qWaitFor([&] { return topo(3) == std::vector{x(alheia), x(camada), x(balao)}; }, espera));
}

TEST(NiveisNoX, ALoneWindowOfOursGoesAboveWindowsShownAfterIt) {
    NiveisX11 niveis;
    auto camada = janelaDeTeste(0);
    auto alheia = janelaDeTeste(50);  // not ours
    auto dica = janelaDeTeste(100);   // ours, hidden
    niveis.registrar(camada.get(), Nivel::camada);
    niveis.registrar(dica.get(), Nivel::dica);
    camada->show();
    alheia->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topo(2) == std::vector{x(camada), x(alheia)}; }, espera));

    // With a single shown window there is no pair of ours to put in order, so this checks that it
    // is still raised above the foreign one.
    niveis.empilhar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return topo(2) == std::vector{x(alheia), x(camada)}; }, espera));
}

// Counts the pointer entering and leaving a widget.
class Passagens : public QObject {
public:
    explicit Passagens(QWidget& alvo) { alvo.installEventFilter(this); }
    int entradas = 0;
    int saidas = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::Enter) ++entradas;
        if (evento->type() == QEvent::Leave) ++saidas;
        // False lets the event go on to the widget; the filter only counts.
        return false;
    }
};

// The server sends a leave when a window under the pointer is covered or taken away, even for a
// moment. Restacking must therefore move only what is out of place, and the counts of enters and
// leaves tell whether it did.
TEST(NiveisNoX, RestackingLeavesThePointerOnAWindowThatStaysInPlace) {
    // The toolbar over the canvas with the pointer resting on it, as when hovering a button:
    // showing the tip (and any number of restacks) must not make the pointer leave the bar.
    NiveisX11 niveis;
    auto canvas = janelaDeTeste(0);
    canvas->setGeometry(0, 0, 600, 600);
    auto barra = janelaDeTeste(0);
    barra->setGeometry(100, 100, 200, 40);
    auto dica = janelaDeTeste(0);
    dica->setGeometry(150, 150, 80, 20);
    niveis.registrar(canvas.get(), Nivel::desenho);
    niveis.registrar(barra.get(), Nivel::painel);
    niveis.registrar(dica.get(), Nivel::dica);
    canvas->show();
    niveis.empilhar();
    barra->show();
    niveis.empilhar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topo(2) == std::vector{x(canvas), x(barra)}; }, espera));

    Passagens passagens(*barra);
    // The point (150, 120) lies inside the bar, which covers x from 100 to 299 and y from 100 to
    // 139, and above the tip, which begins at y = 150.
    xdotool({"mousemove", "150", "120"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return passagens.entradas == 1; }, espera));

    for (int i = 0; i < 5; ++i) {
        dica->show();
        niveis.empilhar();
        // The second restack finds everything in order and must be without any effect the pointer
        // could notice.
        niveis.empilhar();
        dica->hide();
    }
    dica->show();
    niveis.empilhar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return topo(3) == std::vector{x(canvas), x(barra), x(dica)}; }, espera));
    // The one leave the pointer makes by moving away marks the end: events come in order.
    xdotool({"mousemove", "150", "300"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return passagens.saidas >= 1; }, espera));
    // Lets events still waiting in the queue be counted, so that a second leave cannot go unseen.
    QCoreApplication::processEvents();
    // Exactly one leave, the one just provoked. A restack that had lifted the bar for a moment
    // would have added pairs of leave and enter.
    EXPECT_EQ(passagens.saidas, 1);
    EXPECT_EQ(passagens.entradas, 1);
}

TEST(NiveisNoX, AWindowOutOfPlaceMovesUpPastOthersIntoItsLevel) {
    NiveisX11 niveis;
    auto camada = janelaDeTeste(0);
    auto canvas = janelaDeTeste(50);
    auto barra = janelaDeTeste(100);
    auto alheia = janelaDeTeste(150);  // not ours
    niveis.registrar(camada.get(), Nivel::camada);
    niveis.registrar(canvas.get(), Nivel::desenho);
    niveis.registrar(barra.get(), Nivel::painel);
    // Created in this order, the toolbar lies under the other application's window and the
    // overlay, shown last, over everything.
    barra->show();
    canvas->show();
    alheia->show();
    camada->show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return topo(4) == std::vector{x(barra), x(canvas), x(alheia), x(camada)}; }, espera));

    // The overlay was on top and has the lowest level of ours, so it ends directly above the
    // foreign window, with the canvas and the toolbar passing it.
    niveis.empilhar();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return topo(4) == std::vector{x(alheia), x(camada), x(canvas), x(barra)}; }, espera));

    // Within a level, the one shown last goes on top.
    auto balao = janelaDeTeste(200);
    niveis.registrar(balao.get(), Nivel::painel);
    balao->show();
    barra->hide();
    // Shown after the balloon, the toolbar is now the newer of the two in their level.
    barra->show();
    niveis.empilhar();
    // Four of our windows are shown now, so they fill topo(4) and the foreign window drops out of
    // the list.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return topo(4) == std::vector{x(camada), x(canvas), x(balao), x(barra)}; }, espera));
}

// Whether another client sees the window mapped, asked without waiting for anything else.
bool mapeadaParaOutros(xcb_window_t janela) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool mapeada = false;
    if (auto* atributos = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, janela), nullptr)) {
        // A window can be mapped yet not viewable because of its parent; that still counts as
        // mapped here.
        mapeada = atributos->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(atributos);
    }
    xcb_disconnect(c);
    return mapeada;
}

// The window's bounding shape as another client sees it.
std::vector<xcb_rectangle_t> formaPara(xcb_window_t janela) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    std::vector<xcb_rectangle_t> forma;
    if (auto* r = xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, janela, XCB_SHAPE_SK_BOUNDING), nullptr)) {
        const xcb_rectangle_t* inicio = xcb_shape_get_rectangles_rectangles(r);
        forma.assign(inicio, inicio + xcb_shape_get_rectangles_rectangles_length(r));
        std::free(r);
    }
    xcb_disconnect(c);
    return forma;
}

TEST(NiveisNoX, AWithdrawnWindowStaysMappedWithNothingOfItShownAndComesBackWhole) {
    NiveisX11 niveis;
    auto janela = janelaDeTeste(0);
    // The answer is false when there is nothing to do, and the test goes on to show the window
    // before trying again.
    EXPECT_FALSE(niveis.recolher(*janela, true));  // not shown: nothing to withdraw
    janela->show();
    niveis.sincronizar();
    ASSERT_TRUE(niveis.recolher(*janela, true));
    niveis.sincronizar();
    // Checked before the shape: it proves that the window is still there, so the empty list that
    // follows really means an empty shape.
    EXPECT_TRUE(mapeadaParaOutros(x(janela)));
    EXPECT_TRUE(formaPara(x(janela)).empty());

    ASSERT_TRUE(niveis.recolher(*janela, false));
    niveis.sincronizar();
    const std::vector<xcb_rectangle_t> forma = formaPara(x(janela));
    ASSERT_EQ(forma.size(), 1u);
    // The rectangle is relative to the window itself, so it begins at (0, 0) although the window
    // stands at y = 100, and it covers the full 100 by 100 again.
    EXPECT_EQ(std::make_tuple(forma[0].x, forma[0].y, forma[0].width, forma[0].height),
              std::make_tuple(std::int16_t(0), std::int16_t(0), std::uint16_t(100), std::uint16_t(100)));
}

// The checks use no qWaitFor on purpose. Another connection asks at once, and a request still
// sitting in a buffer would show. Three rounds give a race more chances to appear.
TEST(NiveisNoX, SynchronisingWaitsUntilTheServerHasCarriedOutOurRequests) {
    NiveisX11 niveis;
    auto janela = janelaDeTeste(0);
    for (int i = 0; i < 3; ++i) {
        janela->show();
        niveis.sincronizar();
        EXPECT_TRUE(mapeadaParaOutros(x(janela)));
        janela->hide();
        niveis.sincronizar();
        EXPECT_FALSE(mapeadaParaOutros(x(janela)));
    }
}

TEST(PlataformaNoX, CursorIsThePointerInCorePoints) {
    xdotool({"mousemove", "640", "100"});
    // Root (640, 100) becomes core (640, 700), as 800 - 100 = 700.
    EXPECT_EQ(PlataformaX11().cursor(), (Ponto{640, alturaDaTela - 100}));
}

TEST(PlataformaNoX, TheFactoryPicksX11OnXcbUnlessTheEnvironmentSaysOtherwise) {
    qunsetenv("TARVELO_PLATAFORMA");
    EXPECT_EQ(criarPlataforma()->nome(), "x11");
    qputenv("TARVELO_PLATAFORMA", "falsa");
    EXPECT_EQ(criarPlataforma()->nome(), "falsa");
    // Later tests in this process must find the variable unset, as it was at the start of this
    // one.
    qunsetenv("TARVELO_PLATAFORMA");
}


// Another X client, as an application (or a window manager) of its own would be.
class OutroCliente {
public:
    // When the connection fails raiz_ stays at none; callers have to ask ok() first.
    OutroCliente() : c_(xcb_connect(nullptr, nullptr)) {
        if (ok()) raiz_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~OutroCliente() { xcb_disconnect(c_); }
    // Copies would both disconnect the same connection.
    OutroCliente(const OutroCliente&) = delete;
    OutroCliente& operator=(const OutroCliente&) = delete;

    bool ok() const { return xcb_connection_has_error(c_) == 0; }
    xcb_connection_t* xcb() const { return c_; }
    xcb_window_t raiz() const { return raiz_; }

    // Without a parent the window becomes a child of the root, and without a pid the property is
    // left out altogether, as some applications do. The pid is written before mapping, and the
    // call returns only once the server has done it all, so other connections can see the window.
    xcb_window_t janela(std::optional<std::uint32_t> pid, xcb_window_t pai = XCB_WINDOW_NONE, bool mapear = true) {
        const xcb_window_t j = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, j, pai == XCB_WINDOW_NONE ? raiz_ : pai, 10, 10, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (pid) definir(j, "_NET_WM_PID", XCB_ATOM_CARDINAL, {*pid});
        if (mapear) xcb_map_window(c_, j);
        sincronizar();
        return j;
    }
    xcb_atom_t atomo(const char* nome) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(nome)), nome), nullptr);
        const xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(r);
        return a;
    }
    // Each value is one 32-bit item of the property, and the new list replaces the old one. The
    // closing round trip lets another connection read it right after the call.
    void definir(xcb_window_t j, const char* nome, xcb_atom_t tipo, const std::vector<std::uint32_t>& valores) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, j, atomo(nome), tipo, 32,
                            static_cast<std::uint32_t>(valores.size()), valores.data());
        sincronizar();
    }
    void apagar(xcb_window_t j, const char* nome) {
        xcb_delete_property(c_, j, atomo(nome));
        sincronizar();
    }
    void focar(xcb_window_t j) {
        // Should the window go away later, the focus falls back to the pointer root and not to
        // some other window. The server refuses windows that are not viewable.
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, j, XCB_CURRENT_TIME);
        sincronizar();
    }
    xcb_window_t foco() {
        // Doubles as the round trip: the reply cannot arrive before the server has dealt with what
        // this connection sent earlier.
        xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const xcb_window_t f = r != nullptr ? r->focus : xcb_window_t{XCB_WINDOW_NONE};
        std::free(r);
        return f;
    }
    void destruir(xcb_window_t j) {
        xcb_destroy_window(c_, j);
        sincronizar();
    }
    // One round trip: everything sent before is done when it returns.
    void sincronizar() { foco(); }

private:
    xcb_connection_t* c_;
    xcb_window_t raiz_ = XCB_WINDOW_NONE;
};

// No window manager runs on the test server: the focus is the server's input focus.
class AppDaFrenteNoX : public testing::Test {
protected:
    static constexpr std::uint32_t pidDoEditor = 1;  // never this process

    // Builds the two kinds of application the tests need: one window that names its pid, and one
    // that does not and holds the focus in an inner window.
    void SetUp() override {
        ASSERT_TRUE(cliente.ok());
        editor = cliente.janela(pidDoEditor);
        terminal = cliente.janela(std::nullopt);
        campo = cliente.janela(std::nullopt, terminal);
    }
    void TearDown() override {
        // Root properties outlive their client: a simulated manager must leave none behind.
        for (const char* nome : {"_NET_ACTIVE_WINDOW", "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK"}) {
            // Properties set on the root stay after the client that wrote them is gone, and the
            // next test would take them for a running manager.
            cliente.apagar(cliente.raiz(), nome);
        }
        // Leaves no window of this test with the focus, so the next test starts from a neutral
        // state.
        cliente.focar(XCB_INPUT_FOCUS_POINTER_ROOT);
    }

    OutroCliente cliente;
    xcb_window_t editor = XCB_WINDOW_NONE;
    xcb_window_t terminal = XCB_WINDOW_NONE;
    xcb_window_t campo = XCB_WINDOW_NONE;  // a child of the terminal's window
    AppDaFrenteX11 frente;
};

struct FocoNoX {
    std::string nome;
    enum class Alvo { editor, campoDoTerminal, raiz, pointerRoot, nenhum } foco;
    enum class App { editor, terminal, nenhum } esperado;
};

void PrintTo(const FocoNoX& caso, std::ostream* os) { *os << caso.nome; }

class FrenteSemGerente : public AppDaFrenteNoX, public testing::WithParamInterface<FocoNoX> {};

// Without a manager the answer is derived from the input focus: climb from the focused window to
// the child of the root, and read the pid there.
TEST_P(FrenteSemGerente, IsTheTopLevelWindowHoldingTheFocus) {
    using Alvo = FocoNoX::Alvo;
    using App = FocoNoX::App;
    const FocoNoX& caso = GetParam();
    switch (caso.foco) {
        case Alvo::editor: cliente.focar(editor); break;
        case Alvo::campoDoTerminal: cliente.focar(campo); break;
        case Alvo::raiz: cliente.focar(cliente.raiz()); break;
        // This value and the none below are markers in the protocol and not windows, so a climb to
        // the top-level window must not be tried on them.
        case Alvo::pointerRoot: cliente.focar(XCB_INPUT_FOCUS_POINTER_ROOT); break;
        case Alvo::nenhum: cliente.focar(XCB_WINDOW_NONE); break;
    }
    std::optional<AppAtiva> esperado;
    if (caso.esperado == App::editor) esperado = AppAtiva{editor, pidDoEditor};
    // The focus is in campo but the expected window is its parent, terminal; its missing pid is
    // reported as 0.
    if (caso.esperado == App::terminal) esperado = AppAtiva{terminal, 0};
    EXPECT_EQ(frente.frente(), esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Foco, FrenteSemGerente,
    testing::Values(FocoNoX{"windowWithItsPid", FocoNoX::Alvo::editor, FocoNoX::App::editor},
                    FocoNoX{"childGivesItsTopLevelWithoutPid", FocoNoX::Alvo::campoDoTerminal, FocoNoX::App::terminal},
                    FocoNoX{"rootIsNoApp", FocoNoX::Alvo::raiz, FocoNoX::App::nenhum},
                    FocoNoX{"pointerRootIsNoApp", FocoNoX::Alvo::pointerRoot, FocoNoX::App::nenhum},
                    FocoNoX{"noFocusIsNoApp", FocoNoX::Alvo::nenhum, FocoNoX::App::nenhum}),
    [](const testing::TestParamInfo<FocoNoX>& info) { return info.param.nome; });

TEST_F(AppDaFrenteNoX, ActivatingGivesTheFocusBack) {
    cliente.focar(editor);
    // With a pid of 0 there is no process to look at, so the answer has to come from the window
    // still being there.
    EXPECT_FALSE(frente.terminou(AppAtiva{terminal, 0}));
    EXPECT_TRUE(frente.ativar(AppAtiva{terminal, 0}));
    // Read at once on another connection, without waiting: ativar has to return only when the
    // server has really moved the focus.
    EXPECT_EQ(cliente.foco(), terminal);
    EXPECT_EQ(frente.frente(), (AppAtiva{terminal, 0}));
}

TEST_F(AppDaFrenteNoX, AGoneOrHiddenWindowCannotBeActivated) {
    cliente.focar(terminal);
    // Kept from before the window goes, as the application would remember the app it wants to
    // return to.
    const AppAtiva foiEmbora{editor, pidDoEditor};
    cliente.destruir(editor);
    EXPECT_TRUE(frente.terminou(foiEmbora));
    EXPECT_FALSE(frente.ativar(foiEmbora));

    // Created but never mapped: it exists, so it has not ended, yet it cannot take the focus and
    // activating must say so.
    const AppAtiva escondida{cliente.janela(std::nullopt, XCB_WINDOW_NONE, false), 0};
    EXPECT_FALSE(frente.terminou(escondida));
    EXPECT_FALSE(frente.ativar(escondida));

    EXPECT_TRUE(frente.terminou(AppAtiva{}));
    EXPECT_FALSE(frente.ativar(AppAtiva{}));
    // None of the refused attempts may have disturbed the focus on its way to failing.
    EXPECT_EQ(cliente.foco(), terminal);
}

TEST_F(AppDaFrenteNoX, OurOwnQtWindowIsThisApplicationEvenWithoutItsPid) {
    auto nossa = janelaDeTeste(300);
    nossa->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(nossa.get()));
    // Without the property only the id range of Qt's connection tells it is ours.
    cliente.apagar(x(nossa), "_NET_WM_PID");
    // Set from the other client, because a window that bypasses the manager and shows without
    // activating is not given the focus here.
    cliente.focar(x(nossa));
    const std::optional<AppAtiva> app = frente.frente();
    ASSERT_TRUE(app.has_value());
    EXPECT_EQ(app->janela, x(nossa));
    // ehEstaAplicacao compares pids, so frente must have filled in ours in place of the missing
    // one.
    EXPECT_TRUE(ehEstaAplicacao(*app));
}

// A stand-in for an EWMH window manager: owns the root's redirection, names itself through
// the check window and announces _NET_ACTIVE_WINDOW, as openbox or xfwm4 would.
class GerenteSimulado {
public:
    explicit GerenteSimulado(xcb_window_t ativa) {
        const std::uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        // Only one client at a time may hold this redirection. The checked form returns the error
        // here, so ok() can tell that another manager is running.
        xcb_generic_error_t* erro = xcb_request_check(
            c_.xcb(), xcb_change_window_attributes_checked(c_.xcb(), c_.raiz(), XCB_CW_EVENT_MASK, &mascara));
        redireciona_ = erro == nullptr;
        std::free(erro);
        // The check window names itself and the root names the window. EWMH asks for both, so that
        // a reader can tell a living manager from a leftover root property.
        const xcb_window_t verificacao = c_.janela(std::nullopt, XCB_WINDOW_NONE, false);
        c_.definir(verificacao, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {verificacao});
        c_.definir(c_.raiz(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {verificacao});
        c_.definir(c_.raiz(), "_NET_SUPPORTED", XCB_ATOM_ATOM,
                   {c_.atomo("_NET_SUPPORTING_WM_CHECK"), c_.atomo("_NET_ACTIVE_WINDOW")});
        anunciar(ativa);
    }
    bool ok() const { return c_.ok() && redireciona_; }
    // Writes the property without touching the input focus, so a test can make the two disagree
    // and see which one is believed.
    void anunciar(xcb_window_t ativa) { c_.definir(c_.raiz(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, {ativa}); }

    // The first client message that reaches the manager, none when nothing came in time.
    std::optional<xcb_client_message_event_t> pedido() {
        std::optional<xcb_client_message_event_t> visto;
        const bool veio = QTest::qWaitFor(
            [&] {
                while (xcb_generic_event_t* e = xcb_poll_for_event(c_.xcb())) {
                    // The mask matters here: a client message comes from another client through
                    // the server, which sets the top bit of its type.
                    if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE && !visto) {
                        visto = *reinterpret_cast<xcb_client_message_event_t*>(e);
                    }
                    std::free(e);
                }
                return visto.has_value();
            },
            espera);
        return veio ? visto : std::nullopt;
    }

private:
    OutroCliente c_;
    bool redireciona_ = false;
};

TEST_F(AppDaFrenteNoX, WithAWindowManagerAsksItAndNeverMovesTheFocusItself) {
    cliente.focar(terminal);
    // Held by pointer so that the manager can quit halfway through the test. It announces editor
    // while the focus is on terminal, so the two sources disagree from the start.
    auto gerente = std::make_unique<GerenteSimulado>(editor);
    ASSERT_TRUE(gerente->ok());

    // The manager's word counts over the server's focus.
    EXPECT_EQ(frente.frente(), (AppAtiva{editor, pidDoEditor}));
    EXPECT_TRUE(frente.ativar(AppAtiva{editor, pidDoEditor}));
    const std::optional<xcb_client_message_event_t> pedido = gerente->pedido();
    ASSERT_TRUE(pedido.has_value());
    EXPECT_EQ(pedido->window, editor);
    // An atom has the same number for all clients of a server, so the one asked for on this
    // connection can be compared with the one in the message.
    EXPECT_EQ(pedido->type, cliente.atomo("_NET_ACTIVE_WINDOW"));
    EXPECT_EQ(pedido->format, 32);
    EXPECT_EQ(pedido->data.data32[0], 2U);  // as a pager: no focus-stealing prevention
    EXPECT_EQ(pedido->data.data32[1], 0U);
    // The simulated manager did not act on the request, so a focus that had moved would prove that
    // ativar moved it directly.
    EXPECT_EQ(cliente.foco(), terminal);

    // An active window that is gone is no answer: the focus is.
    const xcb_window_t fechada = cliente.janela(std::nullopt);
    // The id is kept and announced after its window is destroyed, which gives a manager whose word
    // is out of date.
    cliente.destruir(fechada);
    gerente->anunciar(fechada);
    EXPECT_EQ(frente.frente(), (AppAtiva{terminal, 0}));

    // A manager that quit leaves its root properties behind; its check window is gone.
    gerente->anunciar(editor);
    // Closing its connection destroys the check window, while _NET_ACTIVE_WINDOW on the root still
    // names editor. The reader has to notice the difference and fall back to the focus.
    gerente.reset();
    EXPECT_EQ(frente.frente(), (AppAtiva{terminal, 0}));
    EXPECT_TRUE(frente.ativar(AppAtiva{editor, pidDoEditor}));
    // With no manager left to ask, the same call now sets the input focus itself.
    EXPECT_EQ(cliente.foco(), editor);
}

// An XEmbed tray as another client runs it: a panel window owning the tray selection,
// with an icon window reparented into it.
TEST(BandejaNoX, ReadsTheColourTheTrayAsksForAndThePanelAroundAnEmbeddedIcon) {
    OutroCliente bandeja;
    ASSERT_TRUE(bandeja.ok());
    xcb_connection_t* c = bandeja.xcb();
    x11::BandejaX11 leitor;
    EXPECT_EQ(leitor.corDosIcones(), std::nullopt) << "no tray runs";

    const xcb_window_t painel = xcb_generate_id(c);
    // A plain colour with three different channels, so that swapped red and blue would show in the
    // pixels read back.
    const std::uint32_t corDoPainel = 0xd0c0b0;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, painel, bandeja.raiz(), 400, 300, 200, 30, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &corDoPainel);
    xcb_map_window(c, painel);
    // The tray for screen 0 is whoever owns this selection, and the reader finds the panel through
    // it.
    xcb_set_selection_owner(c, painel, bandeja.atomo("_NET_SYSTEM_TRAY_S0"), XCB_CURRENT_TIME);
    bandeja.sincronizar();
    // A tray may run without publishing colours; that has to look the same to the caller as no
    // tray at all.
    EXPECT_EQ(leitor.corDosIcones(), std::nullopt) << "the tray publishes no colours";
    // Foreground, error, warning, success: 16 bits a channel.
    bandeja.definir(painel, "_NET_SYSTEM_TRAY_COLORS", XCB_ATOM_CARDINAL,
                    {0x1111, 0x2222, 0x3333, 0xffff, 0, 0, 0xffff, 0xffff, 0, 0, 0xffff, 0});
    // Only the first three of the twelve numbers are the foreground, and they are compared with
    // their full 16 bits.
    EXPECT_EQ(leitor.corDosIcones(), QColor::fromRgba64(0x1111, 0x2222, 0x3333));

    // The icon shows the panel through itself, as a tray's icon does where it draws nothing.
    const xcb_window_t icone = xcb_generate_id(c);
    // Parent-relative makes the server fill the window with its parent's background, here the
    // panel's colour. It needs the same depth as the parent, which both windows take from the
    // root.
    const std::uint32_t transparente = XCB_BACK_PIXMAP_PARENT_RELATIVE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, icone, bandeja.raiz(), 0, 0, 22, 22, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXMAP, &transparente);
    bandeja.sincronizar();
    // Its parent is still the root, and the background there is not a panel's.
    EXPECT_EQ(leitor.fundoDoIcone(icone), std::nullopt) << "not in a tray yet";
    xcb_reparent_window(c, icone, painel, 30, 4);
    bandeja.sincronizar();
    EXPECT_EQ(leitor.fundoDoIcone(icone), std::nullopt) << "in the tray, not shown yet";
    xcb_map_window(c, icone);
    // Zero width and height mean up to the window's edges, so the whole icon is painted with the
    // background before it is read.
    xcb_clear_area(c, 0, icone, 0, 0, 0, 0);
    bandeja.sincronizar();
    const std::optional<QImage> fundo = leitor.fundoDoIcone(icone);
    ASSERT_TRUE(fundo.has_value());
    EXPECT_EQ(fundo->size(), QSize(22, 22));
    EXPECT_EQ(QColor(fundo->pixel(0, 0)), QColor(0xd0, 0xc0, 0xb0));
    // The icon is 22 pixels wide and high, so (21, 21) is its far corner. Together with (0, 0) it
    // shows that the image covers all of it.
    EXPECT_EQ(QColor(fundo->pixel(21, 21)), QColor(0xd0, 0xc0, 0xb0));

    // Destroying the panel takes its child, the icon, with it, and the selection loses its owner.
    // Both questions must then go back to having no answer, without failing on ids that no longer
    // exist.
    bandeja.destruir(painel);
    EXPECT_EQ(leitor.corDosIcones(), std::nullopt) << "the tray went away";
    EXPECT_EQ(leitor.fundoDoIcone(icone), std::nullopt) << "and the icon with it";
}

}  // namespace
}  // namespace tarvelo
