// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "cronometro.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarvelo {

void Cronometro::iniciar(ModoCronometro novoModo, std::int64_t minutos, Instante agora) {
    modo = novoModo;
    duracao = static_cast<double>(std::max<std::int64_t>(minutos, 1)) * 60;
    acumulado = 0;
    desde = agora;
    ativo = true;
}

void Cronometro::pausarOuContinuar(Instante agora) {
    if (!ativo) return;
    // The pause action on an expired count-down clears it.
    if (modo == ModoCronometro::regressivo && duracao <= decorrido(agora)) {
        parar();
        return;
    }
    if (!desde) {
        desde = agora;
    } else {
        // Banks the clamped stretch, so a clock that went back cannot make the total negative.
        acumulado = decorrido(agora);
        desde.reset();
    }
}

void Cronometro::parar() { *this = Cronometro{}; }

double Cronometro::decorrido(Instante agora) const {
    // A clock that went backwards must not produce negative time.
    return acumulado + (desde ? std::max(agora - *desde, 0.0) : 0.0);
}

double Cronometro::mostrado(Instante agora) const {
    if (modo == ModoCronometro::progressivo) return decorrido(agora);
    return std::max(duracao - decorrido(agora), 0.0);
}

bool Cronometro::esgotado(Instante agora) const {
    return ativo && modo == ModoCronometro::regressivo && duracao <= decorrido(agora);
}

FaseCronometro Cronometro::fase(Instante agora) const {
    if (!ativo) return FaseCronometro::normal;
    if (esgotado(agora)) return FaseCronometro::esgotado;
    if (!desde) return FaseCronometro::pausado;
    if (modo == ModoCronometro::progressivo) return FaseCronometro::normal;
    const double resta = mostrado(agora);
    const double limiteFim = duracao <= 300 ? 20 : 60;
    if (resta <= limiteFim) return FaseCronometro::fim;
    if (resta <= 0.2 * duracao) return FaseCronometro::aviso;
    return FaseCronometro::normal;
}

bool Cronometro::deveSumir(Instante agora) const {
    return esgotado(agora) && decorrido(agora) - duracao >= someDepoisDoFim;
}

std::int64_t Cronometro::segundosMostrados(Instante agora) const {
    const double m = mostrado(agora);
    return static_cast<std::int64_t>(modo == ModoCronometro::regressivo ? std::ceil(m) : std::floor(m));
}

std::string Cronometro::texto(Instante agora) const {
    const auto s = static_cast<long long>(segundosMostrados(agora));
    char buf[48];
    if (s < 3600) {
        std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
    }
    return buf;
}

}  // namespace tarvelo
