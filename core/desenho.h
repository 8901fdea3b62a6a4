// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "enums.h"
#include "instante.h"
#include "ponto.h"
#include "traco.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo {

// The drawing on the screen: finished strokes, the stroke under the mouse, the board,
// the undo history and the idle time that erases it.
struct Desenho {
    // Seconds after the last finished stroke at which an idle drawing erases itself.
    static constexpr double tempoParaApagar = 3;
    // Radius of the eraser around the pointer, in points.
    static constexpr double raioBorracha = 12;

    // Painting order: later strokes lie on top.
    std::vector<Traco> tracos;
    std::optional<Traco> atual;
    // Not part of the undo history.
    Quadro quadro = Quadro::nenhum;
    std::optional<Instante> ultimoFim;

private:
    // A value of `tracos` whose strokes are shared with the undo steps that hold them.
    using Versao = std::vector<std::shared_ptr<const Traco>>;

    // One undo step: what takes the strokes back from their value right after a change to
    // the value before it. It holds only what the change took away, so a committed stroke
    // costs the step nothing and an erased stroke is kept once, not once per later step.
    struct Passo {
        // Strokes the change appended.
        std::size_t acrescentados = 0;
        // Strokes the change removed, each with its index before the change, ascending.
        std::vector<std::pair<std::size_t, std::shared_ptr<const Traco>>> removidos;
        // The whole earlier value, where it cannot be had from the later one.
        std::optional<Versao> inteira;
    };
    static Passo acrescimo();
    static Passo inteiro(Versao versao);

    // Undo steps, most recent last, without limit.
    std::vector<Passo> historico;

public:
    bool escrevendo = false;

    // Field by field; the history compares stroke values, not who shares them.
    friend bool operator==(const Desenho& a, const Desenho& b);

    bool vazio() const { return tracos.empty() && !atual; }

    void comecar(Ponto ponto, Ferramenta ferramenta, CorClaranto cor, bool reto);
    void continuar(Ponto ponto, bool reto);
    void terminar(Instante agora);
    // Blank text (only white space and line breaks) commits nothing; other text is kept as typed.
    void escrever(std::string texto, CorClaranto cor, Retangulo caixa, Instante agora);
    // Refused while a stroke is being drawn.
    void desfazer();
    void apagarTudo();
    // Back to an empty drawing that cannot be undone; the board stays.
    void limpar();
    bool deveApagarSozinho(Instante agora) const;
    // Seconds from `agora` until deveApagarSozinho turns true if nothing changes (0 once
    // due); none while nothing waits: no strokes, or one being drawn, or text being typed.
    std::optional<double> esperaParaApagar(Instante agora) const;

private:
    // `tracos` as shared strokes, index for index, as of the last change made here: the
    // value the latest undo step goes back from.
    Versao versaoAtual;

    void apagar(Ponto ponto);
    // Brings versaoAtual in step with `tracos` before a new undo step is taken.
    void acompanharTracos();
    static Versao anterior(const Passo& passo, Versao depois);
    // Every earlier value the history can go back to, most recent last.
    std::vector<Versao> versoes() const;
};

}  // namespace tarvelo
