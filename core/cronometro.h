// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "enums.h"
#include "instante.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelo {

enum class FaseCronometro { normal, aviso, fim, esgotado, pausado };

// The presentation timer: a count-down from `duracao`, or a count-up, that can pause.
struct Cronometro {
    // The ready-made count-down lengths, in minutes, in menu order.
    static constexpr std::array<std::int64_t, 8> duracoesProntas{1, 5, 10, 15, 20, 30, 45, 60};
    // How long an expired count-down stays visible.
    static constexpr double someDepoisDoFim = 10;

    ModoCronometro modo = ModoCronometro::regressivo;
    double duracao = 600;
    std::optional<Instante> desde;
    double acumulado = 0;
    bool ativo = false;

    friend bool operator==(const Cronometro&, const Cronometro&) = default;

    bool rodando() const { return desde.has_value(); }
    bool pausado() const { return ativo && !desde; }

    void iniciar(ModoCronometro modo, std::int64_t minutos, Instante agora);
    void pausarOuContinuar(Instante agora);
    void parar();

    double decorrido(Instante agora) const;
    double mostrado(Instante agora) const;
    bool esgotado(Instante agora) const;
    FaseCronometro fase(Instante agora) const;
    bool deveSumir(Instante agora) const;
    // The whole seconds texto() shows: the text changes exactly when this does.
    std::int64_t segundosMostrados(Instante agora) const;
    std::string texto(Instante agora) const;

    // The whole value as one line of text, for handing an active timer to a new copy of the
    // program: mode, length, banked seconds and the start of the running stretch ("-" while
    // paused), the instants on whatever clock `agora` reads. A stopped timer has no text.
    std::optional<std::string> paraTexto() const;
    // The value back; none for anything that is not such a line of an active timer with a
    // length of at most `duracaoMaxima` seconds.
    static std::optional<Cronometro> deTexto(std::string_view texto, double duracaoMaxima);
};

}  // namespace tarvelo
