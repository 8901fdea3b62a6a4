// Tarvelo — SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The status menu as values: a snapshot of the live state in, the rows out, in order,
// with their titles, check marks, enabled flags, indentation, key equivalents and
// actions. The menu is rebuilt from a fresh snapshot at every opening, so nothing has to
// keep an open menu up to date. Turning the rows into widgets is menu_de_status.h's.

#include "core/cronometro.h"
#include "core/enums.h"
#include "core/instante.h"
#include "core/pacote.h"
#include "core/preferencias.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelo::Menu {

// What a row does when chosen; each is one method of Menu::Alvo. Those marked with an
// argument read the row's `objeto`.
enum class Acao {
    nenhuma,
    alternar,
    desenhar,
    ampliar,
    pausaRapida,
    alternarTeclas,
    ajustarTeclas,
    mudarModoTeclas,  // argument
    pausarCronometro,
    pararCronometro,
    iniciarProgressivo,
    alternarCronometroNaTela,
    iniciarCronometro,  // argument
    alternarApagarSozinho,
    mudarEstilo,  // argument
    mudarTamanho,  // argument
    mudarCor,  // argument
    alternarCliques,
    alternarSumir,
    alternarAbrirAoIniciar,
    ajudaDaExtensaoGnome,
    sair,
};

struct Linha {
    enum class Tipo {
        // The header plate: `titulo` is the name, `marca` the highlight's state, `detalhe`
        // the state line, `rotulo` the switch's spoken label and `dica` its tooltip.
        topo,
        item,
        separador,
        submenu,
        // Where the kit's services rows and the footer plate go: the language, problem report
        // and update rows and the plate with "Sobre" and "Sair".
        servicos,
        // Hidden, answers Ctrl+Q while the menu is open.
        sairOculto,
    };
    Tipo tipo = Tipo::item;
    std::string titulo;
    Acao acao = Acao::nenhuma;
    // The represented object: the raw value an action with an argument reads.
    std::string objeto;
    // The check mark; none for a row that has no on/off state at all.
    std::optional<bool> marca;
    bool habilitado = true;
    int recuo = 0;
    // A letter shown as Ctrl+Alt+Super+letter, the same as the global hotkey's.
    std::optional<char> tecla;
    std::optional<CorClaranto> bolinha;
    std::string detalhe;
    std::string rotulo;
    std::string dica;
    std::vector<Linha> filhas;

    friend bool operator==(const Linha&, const Linha&) = default;
};

std::ostream& operator<<(std::ostream& os, const Linha& linha);

// The live state the menu shows, read once at the opening.
struct Retrato {
    bool ligado = false;
    Preferencias prefs;
    bool pausa = false;
    bool desenhando = false;
    // Whether the zoom is open; absent while the zoom is not part of the program.
    std::optional<bool> ampliando;
    // The display name of the highlight's hotkey, for the switch's tooltip.
    std::string atalhoDoClaranto;

    struct Teclas {
        bool ligado = false;
        bool senhaEmUso = false;
        // The sibling keystroke application runs (both would show the keys).
        bool irmaoAberto = false;
        // Password fields cannot be recognised, so what is typed is not shown.
        bool semCamposDeSenha = false;
        // Only keys typed into X windows reach us (a Wayland session).
        bool soJanelasX = false;
    };
    // Absent while the keystroke display is not part of the program.
    std::optional<Teclas> teclas;

    struct Relogio {
        Cronometro cronometro;
        // The one instant every line of the timer's submenu is judged at.
        Instante agora;
    };
    // Absent while the timer is not part of the program.
    std::optional<Relogio> cronometro;

    // The program opens when the user logs in.
    bool abrirAoIniciar = false;
    // GNOME's Wayland session without our Shell extension: a row opens the steps to enable it.
    bool extensaoGnomeEmFalta = false;
};

// The header's state line while a quick pause hides everything (also said by the tray's
// tooltip).
inline constexpr std::string_view pausaLigada = "Pausa rápida ligada";

// Every row, in order; the texts looked up in `pacote`.
std::vector<Linha> linhas(const Retrato& retrato, const Pacote& pacote);

// The "Cronômetro" row with its submenu, following the timer's value at `agora`.
Linha itemCronometro(const Cronometro& cronometro, Instante agora, const Preferencias& prefs, const Pacote& pacote);

}  // namespace tarvelo::Menu
