// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the menu's services rows and of the language switch's question: localization
// keys (the Portuguese text) unless marked otherwise.

#include <array>
#include <string_view>

namespace tarvelo::TextosDosServicos {

inline constexpr std::string_view abrirAoIniciar = "Abrir ao iniciar a sessão";
inline constexpr std::string_view idioma = "Idioma";
inline constexpr std::string_view automatico = "Automático (segue o sistema)";
// The footer plate: its brand line (not localized) and its two links, each a label and a phrase.
inline constexpr std::string_view marca = "SORVANTA · MZ-40";
inline constexpr std::string_view sobre = "Sobre";
inline constexpr std::string_view sobreFrase = "Sobre o Tarvelo";
inline constexpr std::string_view sair = "Sair";
inline constexpr std::string_view sairFrase = "Sair do Tarvelo";

// Asked before a language switch while something is presenting: one line for each thing
// that is on.
inline constexpr std::string_view trocaMensagem = "Para trocar o idioma, o Tarvelo vai abrir de novo.";
inline constexpr std::string_view trocaInformacao = "O claranto some até você ligar de novo.";
inline constexpr std::string_view trocaDesenho = "O desenho na tela se perde.";
inline constexpr std::string_view trocaTeclas = "As teclas deixam de aparecer até você ligar de novo.";
inline constexpr std::string_view trocaCronometro = "O cronômetro continua de onde está.";
inline constexpr std::string_view trocaConfirmar = "Trocar idioma";
inline constexpr std::string_view trocaCancelar = "Cancelar";

// When the new copy of a relaunch did not come up.
inline constexpr std::string_view reabrirFalhou = "O Tarvelo não conseguiu abrir de novo e continua aberto como estava.";
// When the preferences file could not be read at start (%@: where it was put).
inline constexpr std::string_view preferenciasIlegiveis =
    "Não foi possível ler as preferências, por isso valem as de fábrica. O arquivo foi guardado em %@.";

inline constexpr std::array chaves{abrirAoIniciar,  idioma,         automatico,      sobre,
                                   sobreFrase,      sair,           sairFrase,       trocaMensagem,
                                   trocaInformacao, trocaDesenho,   trocaTeclas,     trocaCronometro,
                                   trocaConfirmar,  trocaCancelar,  reabrirFalhou,   preferenciasIlegiveis};

}  // namespace tarvelo::TextosDosServicos
