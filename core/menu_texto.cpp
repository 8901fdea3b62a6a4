// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_texto.h"

namespace tarvelo::MenuTexto {

// Chooses the menu's wording for the highlight, its settings, the drawing tools and the timer.
// Each function picks a Portuguese phrase and passes it to `localizado` with the caller's
// `pacote`. The switches name their cases without a default, and the empty string after them is
// reached only by a value outside those cases. `minutos` and `estadoCronometro` choose by count
// and by timer state instead.
std::string estado(bool ligado, Estilo estilo, const Pacote& pacote) {
    // While off, the style has no say in the text.
    if (!ligado) return localizado(pacote, "Desligado");
    switch (estilo) {
    case Estilo::anel: return localizado(pacote, "Ligado — anel no cursor");
    case Estilo::disco: return localizado(pacote, "Ligado — disco no cursor");
    case Estilo::holofote: return localizado(pacote, "Ligado — holofote");
    }
    return {};
}

// The `nome` overloads are told apart by the enum type of the first argument.
std::string nome(Estilo estilo, const Pacote& pacote) {
    switch (estilo) {
    case Estilo::anel: return localizado(pacote, "Anel");
    case Estilo::disco: return localizado(pacote, "Disco");
    case Estilo::holofote: return localizado(pacote, "Holofote");
    }
    return {};
}

std::string nome(Tamanho tamanho, const Pacote& pacote) {
    switch (tamanho) {
    case Tamanho::pequeno: return localizado(pacote, "Pequeno");
    case Tamanho::medio: return localizado(pacote, "Médio");
    case Tamanho::grande: return localizado(pacote, "Grande");
    }
    return {};
}

std::string nome(CorClaranto cor, const Pacote& pacote) {
    switch (cor) {
    case CorClaranto::amarelo: return localizado(pacote, "Amarelo");
    case CorClaranto::vermelho: return localizado(pacote, "Vermelho");
    case CorClaranto::azul: return localizado(pacote, "Azul");
    case CorClaranto::verde: return localizado(pacote, "Verde");
    case CorClaranto::rosa: return localizado(pacote, "Rosa");
    }
    return {};
}

std::string nome(Ferramenta ferramenta, const Pacote& pacote) {
    switch (ferramenta) {
    case Ferramenta::caneta: return localizado(pacote, "Caneta");
    case Ferramenta::marcaTexto: return localizado(pacote, "Marca-texto");
    case Ferramenta::seta: return localizado(pacote, "Seta");
    case Ferramenta::retangulo: return localizado(pacote, "Retângulo");
    case Ferramenta::elipse: return localizado(pacote, "Elipse");
    case Ferramenta::texto: return localizado(pacote, "Texto");
    case Ferramenta::borracha: return localizado(pacote, "Borracha");
    }
    return {};
}

// Having no board is a choice with its own label, not an empty string.
std::string nome(Quadro quadro, const Pacote& pacote) {
    switch (quadro) {
    case Quadro::nenhum: return localizado(pacote, "Sem quadro");
    case Quadro::branco: return localizado(pacote, "Quadro branco");
    case Quadro::negro: return localizado(pacote, "Quadro negro");
    }
    return {};
}

// Only exactly 1 takes the singular; 0 uses the plural phrase, as does any other count.
std::string minutos(std::int64_t n, const Pacote& pacote) {
    if (n == 1) return localizado(pacote, "1 minuto");
    return localizado(pacote, "%lld minutos", n);
}

// The order of the tests decides the wording: stopped, expired, paused, then running by direction.
// The same `agora` serves the expiry test and the time shown, so the two cannot disagree within
// one call.
std::string estadoCronometro(const Cronometro& cronometro, Instante agora, const Pacote& pacote) {
    if (!cronometro.ativo) return localizado(pacote, "Cronômetro parado");
    // An expired count-down reads as expired even when it was left paused.
    if (cronometro.esgotado(agora)) return localizado(pacote, "Tempo esgotado");
    // Tested before the mode, so a paused timer reads the same whether it counts up or down.
    if (cronometro.pausado()) return localizado(pacote, "Cronômetro pausado em %@", cronometro.texto(agora));
    if (cronometro.modo == ModoCronometro::progressivo) {
        return localizado(pacote, "Passaram %@", cronometro.texto(agora));
    }
    // Any mode other than `progressivo` is worded as time left.
    return localizado(pacote, "Faltam %@", cronometro.texto(agora));
}

}  // namespace tarvelo::MenuTexto
