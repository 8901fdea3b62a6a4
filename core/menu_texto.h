// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Display texts of the status menu and of the toolbar's tooltips. Every text is the
// lookup of its Portuguese key in `pacote`, with placeholders filled after the lookup.

#include "cronometro.h"
#include "enums.h"
#include "instante.h"
#include "pacote.h"

#include <cstdint>
#include <string>

namespace tarvelo::MenuTexto {

// The header's state line: whether the highlight is on and, if so, which style.
std::string estado(bool ligado, Estilo estilo, const Pacote& pacote);

std::string nome(Estilo estilo, const Pacote& pacote);
std::string nome(Tamanho tamanho, const Pacote& pacote);
std::string nome(CorClaranto cor, const Pacote& pacote);
std::string nome(Ferramenta ferramenta, const Pacote& pacote);
std::string nome(Quadro quadro, const Pacote& pacote);

// A whole number of minutes: the singular only for exactly one.
std::string minutos(std::int64_t n, const Pacote& pacote);

// The timer's state line, with the timer's own display text for `agora`.
std::string estadoCronometro(const Cronometro& cronometro, Instante agora, const Pacote& pacote);

}  // namespace tarvelo::MenuTexto
