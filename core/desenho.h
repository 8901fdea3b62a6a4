// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "enums.h"
#include "instante.h"
#include "ponto.h"
#include "traco.h"

#include <memory>
#include <optional>
#include <string>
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
    // A value of `tracos` whose strokes are shared with the other values that hold them, so
    // that an undo step costs a pointer per stroke rather than a copy of every point.
    using Versao = std::vector<std::shared_ptr<const Traco>>;

    // Earlier values of `tracos`, most recent last, without limit.
    std::vector<Versao> historico;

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
    // `tracos` as shared strokes, index for index: kept in step by the operations above and
    // checked against `tracos` before each undo step is saved.
    Versao versaoAtual;

    void apagar(Ponto ponto);
    void guardarPasso();
};

}  // namespace tarvelo
