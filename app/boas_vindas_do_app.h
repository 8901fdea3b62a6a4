// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pacote.h"
#include "kit/boas_vindas.h"
#include "plataforma/app_da_frente.h"

#include <QColor>
#include <QString>

#include <optional>
#include <string_view>

namespace tarvelo {

// Tarvelo's own welcome: its texts, its violet, its three hotkeys.
namespace BoasVindasDoApp {

inline constexpr std::string_view titulo = "Bem-vindo ao Tarvelo";
inline constexpr std::string_view frase = "Claranto o cursor, risque na tela e controle o tempo.";
QColor cor();

// "Versão %@ (%@)" with the version and the build number; "1.0" and "1" stand in for missing ones.
QString versao(const Pacote& pacote, const std::optional<QString>& curta, const std::optional<QString>& compilacao);
// The content in the language of `pacote`, with this build's version.
BoasVindas::Conteudo conteudo(const Pacote& pacote);
void mostrar(const Pacote& pacote, AppDaFrente& frente);

}  // namespace BoasVindasDoApp

}  // namespace tarvelo
