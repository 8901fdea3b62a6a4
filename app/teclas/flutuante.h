// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/pintura_sem_espera.h"
#include "plataforma/compositor.h"
#include "core/pacote.h"
#include "core/posicao_balao.h"
#include "plataforma/app_da_frente.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QPushButton;
class QRegion;
class QScreen;
class QTimer;
class QVariantAnimation;

namespace tarvelo {

class AtalhoGlobal;
class BalaoNoDesktop;
class Plataforma;
class SuperficieSobreposta;

// What the floating window shows.
class ConteudoFlutuante {
public:
    virtual ~ConteudoFlutuante() = default;
    virtual QSizeF tamanho() const = 0;
    virtual void desenhar(QPainter& painter, const QRectF& em, bool comSombra) const = 0;
};

// The floating window's content: the balloon and, while adjusting, the hint with its
// "Pronto" button. Qt coordinates (y down).
class VistaFlutuante final : public QWidget {
public:
    explicit VistaFlutuante(const Pacote& pacote, QWidget* pai);

    ConteudoFlutuante* conteudo = nullptr;
    bool ajustando = false;
    // While adjusting, the hint sits above the balloon instead of below it.
    bool dicaEmCima = false;
    bool comSombra = true;
    // Where the balloon's middle lies across the view; the view's middle when none.
    std::optional<double> centro;
    std::function<void()> aoPressionarPronto;

    // The balloon and, in adjust mode, the hint, in the view's coordinates.
    void desenhar(QPainter& painter) const;
    // Where the balloon is drawn inside the view.
    QRectF quadroConteudo() const;
    // The band of the hint (adjust mode only).
    QRectF faixaDaDica() const;
    // What is drawn on the view: the capsule and, in adjust mode, the hint with its button.
    QRegion regiaoDesenhada() const;
    // Adds the button in adjust mode, removes it otherwise.
    void atualizarBotao();
    QPushButton* botao() const { return botao_; }
    // Lays the button out in the band.
    void posicionarBotao();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    const Pacote& pacote_;
    QPushButton* botao_ = nullptr;
    // Where the drag grabbed the window, from its top-left corner.
    std::optional<QPoint> arrasto_;
};

// The floating window: never takes a click or the focus while it shows keys; in adjust
// mode it takes both, so it can be dragged and Escape ends the adjustment.
class JanelaFlutuante final : public QWidget {
public:
    explicit JanelaFlutuante(const Pacote& pacote);

    VistaFlutuante& vista() { return *vista_; }
    const VistaFlutuante& vista() const { return *vista_; }
    bool podeSerChave() const { return podeSerChave_; }
    // Passive (click-through, never focused) or interactive. Changing it recreates the
    // native window, which leaves it hidden.
    void definirInterativa(bool interativa);
    std::function<void()> aoApertarEsc;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    VistaFlutuante* vista_;
    bool podeSerChave_ = false;
};

// Shows a content on the screen under the pointer at a position, hides it at once or with
// a 0.2 s fade, and runs the adjust mode. A generation counter, raised by every show, hide
// and adjust, keeps a late fade from hiding a newer show.
class Flutuante {
public:
    // `plataforma` must outlive it.
    Flutuante(Plataforma& plataforma, const Pacote& pacote);
    ~Flutuante();
    Flutuante(const Flutuante&) = delete;
    Flutuante& operator=(const Flutuante&) = delete;

    void mostrar(ConteudoFlutuante& conteudo, PosicaoBalao posicao);
    // The same on a screen already looked up (asking where the pointer is costs a round trip).
    void mostrar(ConteudoFlutuante& conteudo, PosicaoBalao posicao, QScreen* tela);
    // Runs `mudar`, a change that shows something, now when a frame is due, else at the next
    // frame, where a later change replaces it; hiding or adjusting drops it.
    void aoQuadro(std::function<void()> mudar);
    // Whether a change waits for its frame.
    bool mudancaPendente() const { return bool(mudanca_); }
    void esconder(bool imediato);
    // While it lasts, Escape ends it whichever window has the keyboard.
    void ajustar(ConteudoFlutuante& conteudo, PosicaoBalao posicao, std::function<void(PosicaoBalao)> aoTerminar);
    // Ends the adjustment and reports the position (Escape, "Pronto", or a command); nothing
    // when not adjusting.
    void terminarAjuste();
    bool ajustando() const { return ajustando_; }

    JanelaFlutuante& janela() { return *janela_; }
    const JanelaFlutuante& janela() const { return *janela_; }
    int geracao() const { return geracao_; }
    // Whether the balloon (or the sample) is on the screen, in its window or on a surface.
    bool visivel() const;
    // Whether a fade-out is running.
    bool sumindo() const;

    // The screen under the pointer, else the primary one; none without screens.
    QScreen* telaAtual() const;
    // Whole-screen frames in core points of the screen's visible area.
    static Retangulo areaVisivel(const QScreen& tela);
    // The balloon moved as little as it takes for it and its shadow to lie inside `area`, so
    // its window never reaches onto the next screen.
    static Retangulo naArea(Retangulo balao, Retangulo area);

    static constexpr int duracaoDoSumico = 200;  // ms
    // Shows come as fast as keys; the window is painted at most once per display frame.
    static constexpr int msPorQuadro = 16;
    static constexpr double larguraMinimaDoAjuste = 220;
    static constexpr double alturaDaDica = 78;

private:
    void compositorMudou(bool ativo);
    void ajustarMascara();
    // While adjusting: the window takes the pointer exactly where something is drawn.
    void ajustarEntrada();
    void aparecer();
    // Repaints the area now when the last paint was a frame ago or more, else a frame after
    // the first change that waits, unless a later change finds a frame due first; the timer
    // runs only while something waits.
    void pintar(const QRect& area);
    void pintarPendente();
    // Whether a frame has passed since the last paint.
    bool quadroVencido() const;
    // Where the display server gives overlays of its own, the balloon paints into the one of
    // `tela` instead of its window, which there would take the clicks over it.
    void escolherSuperficie(QScreen& tela);
    // The window's top-left corner on the surface's screen.
    QPoint naSuperficie() const;
    void definirOpacidade(double opacidade);
    void ocultar();
    // The balloon with its shadow, in the view.
    QRect desenhado() const;
    // Where the desktop shows the balloon itself: it gets the balloon as the view has it now.
    void enviarAoDesktop(BalaoNoDesktop& desktop);

    Plataforma& plataforma_;
    std::unique_ptr<JanelaFlutuante> janela_;
    PinturaSemEspera semEspera_;
    int geracao_ = 0;
    QPointer<QScreen> tela_;
    std::function<void(PosicaoBalao)> aoTerminar_;
    bool ajustando_ = false;
    bool comCompositor_ = true;
    QVariantAnimation* sumico_ = nullptr;
    QTimer* quadro_ = nullptr;
    QRect pendente_;
    std::function<void()> mudanca_;
    QElapsedTimer desdeAPintura_;
    // What the last show painted, in the view.
    QRect ultimoDesenhado_;
    std::optional<AppAtiva> appAnterior_;
    Compositor::Observacao observacao_;
    // Escape taken from everyone while adjusting: made at the first adjustment.
    std::unique_ptr<AtalhoGlobal> esc_;
    // Paints the window's view: destroyed before it.
    std::unique_ptr<SuperficieSobreposta> superficie_;
    QPointer<QScreen> telaDaSuperficie_;
    bool naSuperficieVisivel_ = false;
    bool noDesktopVisivel_ = false;
};

}  // namespace tarvelo
