// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "enums.h"
#include "instante.h"
#include "preferencias.h"

#include <iosfwd>
#include <optional>
#include <variant>
#include <vector>

namespace tarvelo {

// The cursor highlight. While `ligado` is false, `visivel` is false and there is no
// `ultimoMovimento`.
struct Estado {
    bool ligado = false;
    // False while the highlight is hidden because the cursor stands still.
    bool visivel = false;
    // When the cursor last moved or clicked while the highlight was on.
    std::optional<Instante> ultimoMovimento;

    friend bool operator==(const Estado&, const Estado&) = default;
};

// Events, with the cursor position in global coordinates at the moment of the event.
struct Alternar {
    double x = 0;
    double y = 0;
    friend bool operator==(const Alternar&, const Alternar&) = default;
};
struct Mexeu {
    double x = 0;
    double y = 0;
    friend bool operator==(const Mexeu&, const Mexeu&) = default;
};
struct Clicou {
    double x = 0;
    double y = 0;
    Botao botao = Botao::esquerdo;
    friend bool operator==(const Clicou&, const Clicou&) = default;
};
// A highlight setting changed, or drawing mode ended.
struct MudouAjuste {
    double x = 0;
    double y = 0;
    friend bool operator==(const MudouAjuste&, const MudouAjuste&) = default;
};
struct MudaramTelas {
    double x = 0;
    double y = 0;
    friend bool operator==(const MudaramTelas&, const MudaramTelas&) = default;
};
struct Tique {
    friend bool operator==(const Tique&, const Tique&) = default;
};

using Evento = std::variant<Alternar, Mexeu, Clicou, MudouAjuste, MudaramTelas, Tique>;

// Commands for the executor, carried out in the order given.
struct Desenhar {
    double x = 0;
    double y = 0;
    friend bool operator==(const Desenhar&, const Desenhar&) = default;
};
struct MostrarClique {
    double x = 0;
    double y = 0;
    CorClaranto cor = CorClaranto::amarelo;
    friend bool operator==(const MostrarClique&, const MostrarClique&) = default;
};
struct EscutarMouse {
    friend bool operator==(const EscutarMouse&, const EscutarMouse&) = default;
};
struct PararDeEscutar {
    friend bool operator==(const PararDeEscutar&, const PararDeEscutar&) = default;
};
struct MontarCamadas {
    friend bool operator==(const MontarCamadas&, const MontarCamadas&) = default;
};
struct RemoverCamadas {
    friend bool operator==(const RemoverCamadas&, const RemoverCamadas&) = default;
};
// Hides the layers on every screen at once, without animation; the windows stay.
struct Esconder {
    friend bool operator==(const Esconder&, const Esconder&) = default;
};

using Ordem = std::variant<Desenhar, MostrarClique, EscutarMouse, PararDeEscutar, MontarCamadas,
                           RemoverCamadas, Esconder>;

// Readable forms such as "mexeu(10, 20)" or "mostrarClique(1, 2, azul)", for logs and
// test failures (GoogleTest prints a variant through its alternative's operator<<).
std::ostream& operator<<(std::ostream& os, const Alternar& e);
std::ostream& operator<<(std::ostream& os, const Mexeu& e);
std::ostream& operator<<(std::ostream& os, const Clicou& e);
std::ostream& operator<<(std::ostream& os, const MudouAjuste& e);
std::ostream& operator<<(std::ostream& os, const MudaramTelas& e);
std::ostream& operator<<(std::ostream& os, const Tique& e);
std::ostream& operator<<(std::ostream& os, const Desenhar& o);
std::ostream& operator<<(std::ostream& os, const MostrarClique& o);
std::ostream& operator<<(std::ostream& os, const EscutarMouse& o);
std::ostream& operator<<(std::ostream& os, const PararDeEscutar& o);
std::ostream& operator<<(std::ostream& os, const MontarCamadas& o);
std::ostream& operator<<(std::ostream& os, const RemoverCamadas& o);
std::ostream& operator<<(std::ostream& os, const Esconder& o);
std::ostream& operator<<(std::ostream& os, const Estado& e);

// The highlight's reducer: pure, never reads a clock.
namespace Juiz {

// Seconds the cursor must stand still before the highlight hides.
inline constexpr double tempoParado = 1.5;

struct Resultado {
    Estado estado;
    std::vector<Ordem> ordens;
    friend bool operator==(const Resultado&, const Resultado&) = default;
};

Resultado aplicar(const Evento& evento, const Estado& estado, const Preferencias& prefs, Instante agora);

// Whether the delegate's clock (which sends `Tique`) has to run.
bool precisaRelogio(const Estado& estado, const Preferencias& prefs);

}  // namespace Juiz

}  // namespace tarvelo
