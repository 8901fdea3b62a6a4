// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#include "cronometro.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tarvelo {

// Runs a timer that counts down from a length or counts up, with pauses. Elapsed time is the
// banked seconds in acumulado plus the running stretch since desde; an empty desde on an active
// timer means paused. Nothing ticks by itself: the time queries take the caller's agora and derive
// their answers through decorrido, so the instants must all come from one clock. The phase and the
// text build on that value, while paraTexto and deTexto carry the stored fields as one
// comma-separated line.
void Cronometro::iniciar(ModoCronometro novoModo, std::int64_t minutos, Instante agora) {
    modo = novoModo;
    // Zero or negative minutes become 1, so duracao is at least 60 seconds, the same floor deTexto
    // enforces.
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
        // Must come after the banking, because decorrido reads desde to add the running stretch.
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
    // Lengths up to 300 s close with their last 20 s, longer ones with their last 60. At 600 s the
    // warning starts with 120 s left; at 60 s the 20% mark is 12 s, already inside the closing 20,
    // so aviso never shows.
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
    // A count-down reads 0 only once it has expired (0.3 s left shows 1), while a count-up reads 0
    // through its first second.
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

namespace {

std::string numero(double valor) {
    // Enough digits for the same double to come back.
    char buf[40];
    // to_chars ignores the locale, so the decimal mark is a point and cannot clash with the comma
    // between fields.
    const auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, valor);
    return erro == std::errc{} ? std::string(buf, fim) : std::string();
}

std::optional<double> lerNumero(std::string_view texto) {
    double valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // Trailing characters are refused, and so are inf and nan, which from_chars accepts; a nan
    // would slip past the range comparisons in deTexto.
    if (erro != std::errc{} || fim != texto.data() + texto.size() || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

std::vector<std::string_view> partes(std::string_view texto) {
    std::vector<std::string_view> lista;
    for (std::size_t inicio = 0;;) {
        const std::size_t fim = texto.find(',', inicio);
        // For the last piece fim is npos, and substr cuts the oversized count at the end of the
        // text. Empty pieces are kept, so "a,,b" gives three.
        lista.push_back(texto.substr(inicio, fim - inicio));
        if (fim == std::string_view::npos) return lista;
        inicio = fim + 1;
    }
}

}  // namespace

std::optional<std::string> Cronometro::paraTexto() const {
    if (!ativo) return std::nullopt;
    return std::string(rawValue(modo)) + ',' + numero(duracao) + ',' + numero(acumulado) + ',' +
           (desde ? numero(desde->segundos) : std::string("-"));
}

std::optional<Cronometro> Cronometro::deTexto(std::string_view texto, double duracaoMaxima) {
    const std::vector<std::string_view> p = partes(texto);
    if (p.size() != 4) return std::nullopt;
    const std::optional<ModoCronometro> modo = deRawValue<ModoCronometro>(p[0]);
    const std::optional<double> duracao = lerNumero(p[1]);
    const std::optional<double> acumulado = lerNumero(p[2]);
    if (!modo || !duracao || !acumulado) return std::nullopt;
    // What iniciar() can make: at least a minute, and no negative time banked.
    if (*duracao < 60 || *duracao > duracaoMaxima || *acumulado < 0) return std::nullopt;
    Cronometro c;
    c.modo = *modo;
    c.duracao = *duracao;
    c.acumulado = *acumulado;
    c.ativo = true;
    if (p[3] != "-") {
        const std::optional<double> desde = lerNumero(p[3]);
        if (!desde) return std::nullopt;
        c.desde = Instante{*desde};
    }
    return c;
}

}  // namespace tarvelo
