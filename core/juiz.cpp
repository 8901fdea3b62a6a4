// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "juiz.h"

#include <ostream>

namespace tarvelo {

namespace {

// Computes the next state and the commands to carry out from one event, the current state, the
// preferences and the time. `aplicar` chooses a handler by the event's type and returns a new
// state, leaving the one it was given untouched. Moves, clicks and setting changes renew the time
// of last movement, and ticks measure the idle time from it. `precisaRelogio` tells from the
// resulting state whether ticks can still matter. The template here merges the handler lambdas
// into one overloaded visitor, and the stream operators print the values.
template <typename... F>
struct Sobrecarga : F... {
    using F::operator()...;
};
// Deduces the bases from the lambdas, whose types have no name to write out.
template <typename... F>
Sobrecarga(F...) -> Sobrecarga<F...>;

// Works on its own copy. Setting `visivel` brings back a highlight that had hidden while idle.
Estado marcarMovimento(Estado estado, Instante agora) {
    estado.visivel = true;
    estado.ultimoMovimento = agora;
    return estado;
}

// Numbers take the stream's format; with the default six significant digits 1234.567 prints as
// 1234.57.
std::ostream& ponto(std::ostream& os, const char* nome, double x, double y) {
    return os << nome << '(' << x << ", " << y << ')';
}

}  // namespace

namespace Juiz {

Resultado aplicar(const Evento& evento, const Estado& estado, const Preferencias& prefs, Instante agora) {
    // Dropping everything but the toggle keeps the off state empty: a move that arrives after
    // switching off cannot make the highlight visible again.
    if (!estado.ligado && !std::holds_alternative<Alternar>(evento)) return {estado, {}};

    // `std::visit` needs a handler for each alternative, so a new event type without one does not
    // compile.
    return std::visit(
        Sobrecarga{
            [&](const Alternar& e) -> Resultado {
                if (!estado.ligado) {
                    // Windows exist before the monitor starts, so the first move always finds one.
                    return {{true, true, agora}, {MontarCamadas{}, EscutarMouse{}, Desenhar{e.x, e.y}}};
                }
                // A fresh `Estado` clears the last movement as well, so nothing carries over to
                // the next switch-on.
                return {Estado{}, {Esconder{}, RemoverCamadas{}, PararDeEscutar{}}};
            },
            [&](const Mexeu& e) -> Resultado {
                return {marcarMovimento(estado, agora), {Desenhar{e.x, e.y}}};
            },
            [&](const MudouAjuste& e) -> Resultado {
                return {marcarMovimento(estado, agora), {Desenhar{e.x, e.y}}};
            },
            [&](const Clicou& e) -> Resultado {
                Resultado r{marcarMovimento(estado, agora), {Desenhar{e.x, e.y}}};
                // The ripple follows the highlight to the click point.
                if (prefs.mostrarCliques) {
                    r.ordens.push_back(MostrarClique{e.x, e.y, corDoClique(prefs.cor, e.botao)});
                }
                return r;
            },
            [&](const MudaramTelas& e) -> Resultado {
                // Not movement: a hidden highlight stays hidden and the idle time keeps running.
                if (!estado.visivel) return {estado, {MontarCamadas{}}};
                // Layers are mounted before drawing, so the highlight is drawn on the new set.
                return {estado, {MontarCamadas{}, Desenhar{e.x, e.y}}};
            },
            [&](const Tique&) -> Resultado {
                // A clock that went back gives a negative idle time, which never hides.
                if (estado.visivel && prefs.sumirParado && estado.ultimoMovimento &&
                    agora - *estado.ultimoMovimento >= tempoParado) {
                    // With the last movement at 100, a tick at 101.4 changes nothing and one at
                    // 101.5 hides. Later ticks find `visivel` false, so `Esconder` is not
                    // repeated.
                    Estado novo = estado;
                    novo.visivel = false;
                    return {novo, {Esconder{}}};
                }
                return {estado, {}};
            },
        },
        evento);
}

// Once hidden, a tick has nothing left to do; the next move makes this true again. The answer can
// change with any event or preference change, so it has to be asked anew after them.
bool precisaRelogio(const Estado& estado, const Preferencias& prefs) {
    return estado.ligado && estado.visivel && prefs.sumirParado;
}

}  // namespace Juiz

std::ostream& operator<<(std::ostream& os, const Alternar& e) { return ponto(os, "alternar", e.x, e.y); }
std::ostream& operator<<(std::ostream& os, const Mexeu& e) { return ponto(os, "mexeu", e.x, e.y); }
std::ostream& operator<<(std::ostream& os, const Clicou& e) {
    return os << "clicou(" << e.x << ", " << e.y << ", " << rawValue(e.botao) << ')';
}
std::ostream& operator<<(std::ostream& os, const MudouAjuste& e) { return ponto(os, "mudouAjuste", e.x, e.y); }
std::ostream& operator<<(std::ostream& os, const MudaramTelas& e) { return ponto(os, "mudaramTelas", e.x, e.y); }
std::ostream& operator<<(std::ostream& os, const Tique&) { return os << "tique"; }
std::ostream& operator<<(std::ostream& os, const Desenhar& o) { return ponto(os, "desenhar", o.x, o.y); }
std::ostream& operator<<(std::ostream& os, const MostrarClique& o) {
    return os << "mostrarClique(" << o.x << ", " << o.y << ", " << rawValue(o.cor) << ')';
}
std::ostream& operator<<(std::ostream& os, const EscutarMouse&) { return os << "escutarMouse"; }
std::ostream& operator<<(std::ostream& os, const PararDeEscutar&) { return os << "pararDeEscutar"; }
std::ostream& operator<<(std::ostream& os, const MontarCamadas&) { return os << "montarCamadas"; }
std::ostream& operator<<(std::ostream& os, const RemoverCamadas&) { return os << "removerCamadas"; }
std::ostream& operator<<(std::ostream& os, const Esconder&) { return os << "esconder"; }

std::ostream& operator<<(std::ostream& os, const Estado& e) {
    os << "Estado(ligado: " << (e.ligado ? "true" : "false") << ", visivel: " << (e.visivel ? "true" : "false")
       << ", ultimoMovimento: ";
    if (e.ultimoMovimento) {
        os << e.ultimoMovimento->segundos;
    } else {
        os << "nenhum";
    }
    return os << ')';
}

}  // namespace tarvelo
