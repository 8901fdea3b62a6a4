// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/desenho.h"
#include "core/enums.h"
#include "core/instante.h"
#include "core/ponto.h"
#include "app/desenho/grade_de_segmentos.h"
#include "app/desenho/pintor_de_tracos.h"

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLineEdit;

namespace tarvelo {

// The drawing surface: mouse drags become strokes, the text tool opens a box to type in,
// the drawing keys pick tools, colours and boards, and the drawing is painted over a
// transparent or board background. Points are canvas-local: origin at the bottom-left,
// y up.
//
// The finished strokes are kept painted in a layer that is redone only when they change,
// so a drag repaints the few pixels its new segment touches. That is why the document is
// read-only from outside: every change goes through the methods below, which know what to
// repaint. A drag records every point at once but repaints at most once a display frame:
// what it dirties in between waits and goes out as one repaint.
//
// A freehand stroke being drawn is kept painted in an image of its own, area by area as the
// drag dirties them; at the release that image is laid into the layer as it is, so ending a
// stroke costs the same however long it is.
class TelaDeDesenho final : public QWidget {
public:
    // macOS virtual key codes, the ones the drawing keys are defined by.
    static constexpr std::uint16_t teclaApagar = 51;
    static constexpr std::uint16_t teclaApagarAFrente = 117;
    static constexpr std::uint16_t teclaEscape = 53;
    // Any key without a code of its own in the table.
    static constexpr std::uint16_t teclaSemCodigo = 0xFFFF;

    explicit TelaDeDesenho(QWidget* pai = nullptr);
    ~TelaDeDesenho() override;

    const Desenho& desenho() const { return desenho_; }

    Ferramenta ferramenta() const { return ferramenta_; }
    // Any tool but text commits an open text box.
    void definirFerramenta(Ferramenta ferramenta);

    CorClaranto cor() const { return cor_; }
    // Recolours an open text box, then calls aoMudar.
    void definirCor(CorClaranto cor);

    // The open text box, if any.
    QLineEdit* caixa() const { return caixa_; }

    // Escape: asked to leave drawing mode. Called from inside a key event: delete the
    // canvas later (deleteLater), not from here.
    std::function<void()> aoSair = [] {};
    // The canvas itself changed the tool, the colour or the board.
    std::function<void()> aoMudar = [] {};
    // Ctrl+S and Ctrl+C: keep the screen as shown, in a file or on the clipboard.
    std::function<void()> aoSalvar = [] {};
    std::function<void()> aoCopiar = [] {};
    std::function<Instante()> agora;

    void abrirTexto(Ponto ponto);
    void terminarTexto();
    void cancelarTexto();

    // One drawing key: the characters it types ignoring modifiers other than Shift, its
    // macOS key code and whether Command (Control or Super here) is held. True when handled.
    bool tratarTecla(const QString& texto, std::uint16_t codigo, bool comando);

    // The owner's changes to the document.
    void desfazer();
    void apagarTudo();
    // Back to an empty drawing that cannot be undone; the board stays.
    void limpar();
    void definirQuadro(Quadro quadro);
    // That board, or none when it is already showing; then aoMudar.
    void alternarQuadro(Quadro quadro);

    static AtributosDeTexto atributos(CorClaranto cor) { return atributosDeTexto(cor); }

    // Fills of the white and black boards.
    static QColor corDoQuadro(Quadro quadro);

    // A picture shown where no board is, in place of the live screen: without a
    // compositor the window cannot be see-through, so it shows the screen as it was.
    // Scaled to the canvas; a null picture lets the screen through again.
    void definirFundo(const QImage& fundo);
    const QImage& fundo() const { return fundo_; }

    // Asks now for the repaint a drag left waiting for the next frame, if any.
    void repintarPendente();

    // Called after every change to the document that may start, postpone or end its erasing
    // by itself: a stroke begun or finished, a text box opened or closed, strokes removed.
    std::function<void()> aoAlterarDesenho = [] {};

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Ponto local(const QMouseEvent& evento) const;
    void comecar(Ponto ponto, bool reto);
    void continuar(Ponto ponto, bool reto);
    void terminar(Ponto ponto, bool reto);
    void alargarCaixa();
    void fecharCaixa();
    // The drawing was emptied: what painted it goes, and the memory with it.
    void esvaziar();
    // The finished strokes changed in a way other than gaining strokes at the end.
    void tracosMudaram();
    // Dirties an area of a drag: repainted with the rest at the next frame.
    void sujar(const QRect& area);
    void atualizarCamada();
    void pintarCamadaInteira();
    bool camadaEmDia() const;

    // The stroke being drawn is freehand with a segment at least: its pixels are in
    // imagemDoAtual_.
    bool atualNaImagem() const;
    void indexarSegmento(std::size_t indice);
    void indexarAtual();
    // Paints into imagemDoAtual_ what the drag dirtied since it last did.
    void atualizarImagemDoAtual();
    void pintarAtualNaImagem(const QRect& area);
    void limparImagemDoAtual();
    // The stroke being drawn is gone: its pixels and segments go too.
    void esquecerAtual();
    // The stroke just committed joins the layer as the drag painted it; false when the
    // layer cannot take it so.
    bool assentarAtual();

    // Rectangles dirtied since they were last dealt with: a drag dirties a chain of small
    // overlapping boxes, merged here into a few rectangles so that a drag event allocates
    // nothing.
    struct Areas {
        std::array<QRect, 8> rects;
        int quantas = 0;
        void somar(const QRect& area);
        bool vazia() const { return quantas == 0; }
        void limpar() { quantas = 0; }
        const QRect* begin() const { return rects.data(); }
        const QRect* end() const { return rects.data() + quantas; }
    };

    Desenho desenho_;
    Ferramenta ferramenta_ = Ferramenta::caneta;
    CorClaranto cor_ = CorClaranto::vermelho;
    QLineEdit* caixa_ = nullptr;

    PintorDeTracos pintor_;
    QImage fundo_;
    // Background or board, and finished strokes, at the screen's pixel scale.
    QImage camada_;
    // Bumped by every change to the finished strokes but a commit at the end.
    std::uint64_t revisao_ = 0;
    std::uint64_t revisaoDaCamada_ = UINT64_MAX;
    // How many of the finished strokes the layer holds.
    std::size_t tracosNaCamada_ = 0;
    // What the stroke being drawn covers on screen.
    QRect limitesDoAtual_;
    // The segments of the stroke being drawn by square, and its pixels when it is freehand,
    // at the screen's pixel scale, transparent everywhere else.
    GradeDeSegmentos grade_;
    QImage imagemDoAtual_;
    // Scratch for the segments of an area, kept for its memory.
    std::vector<std::uint32_t> segmentos_;
    // Dirtied by the drag and not yet asked to repaint; the timer runs only while it is not
    // empty.
    Areas pendentes_;
    // Dirtied and not yet painted into imagemDoAtual_.
    Areas pendentesDaImagem_;
    QTimer quadro_;
};

}  // namespace tarvelo
